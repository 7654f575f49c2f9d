/*
 * Works out which parts of a morph are trivial, tells a reflection from a rotation and prints a
 * morph. The matrix and the translation are reached through virtual accessors, so fixMorphFlags
 * can run only once the derived constructor has built both.
 */
#include "TOVRMorph.h"

#include "Gk_Def.h"
#include "Gk_ErrMgr.h"
#include "Gk_Func.h"
#include "TOVRAffine.h"
#include "TOVRPoint.h"
#include "TOVRStreamFormatter.h"

#include <cmath>

void TOVRMorph::fixMorphFlags() {
    // Compared exactly, unlike the other two parts: a scale a rounding step away from 1 is still
    // multiplied in.
    _unitScale = _scale == 1.0;
    // Every entry, not the row sums of TOVRAffine::IsIdentity: a morph whose matrix passed that
    // test (a shear such as the row (1, 0.5, -0.5)) would skip its matrix.
    TOVRAffine const& a = GetAffine();
    int const n = a.GetDimension();
    _identityMatrix = true;
    for (int i = 0; i < n && _identityMatrix; ++i)
        for (int j = 0; j < n; ++j)
            if (!Gk_Func::equal(a.GetElement(i, j), i == j ? 1.0 : 0.0, Gk_Def::FuzzReal)) {
                _identityMatrix = false;
                // Leaves the inner loop only; the outer one stops on the cleared flag.
                break;
            }
    _zeroTranslation = Gk_Func::equal(GetTranslation().Length(), 0.0, Gk_Def::FuzzPos);
}

bool TOVRMorph::isMirror() const {
    Gk_ErrMgr::checkAbort();
    double const d = GetAffine().Determinant();
    if (!Gk_Func::equal(std::fabs(d), 1.0, Gk_Def::FuzzReal))
        Gk_ErrMgr::doAssert(__FILE__, __LINE__);
    return d < 0.0;
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRMorph const& m) {
    f.margin->incr();
    f << f.margin << "{ " << f.endline;
    f.margin->incr();
    f << f.margin << "Affine:" << f.endline;
    f << m.GetAffine() << f.endline;
    f << f.margin << "Translation: " << f.endline;
    f << m.GetTranslation() << f.endline;
    f << f.margin << "Scale: " << m.scaleFactor() << f.endline;
    f.margin->decr();
    f << f.margin << "}" << f.endline;
    // Undoes the second margin step, so the caller's margin is back where it was.
    f.margin->decr();
    return f;
}
