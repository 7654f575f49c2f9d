/*
 * Finds unit and perpendicular directions and moves plane points by matrices and morphs. The
 * direction methods return new points, while the Transform overloads overwrite the coordinates.
 */
#include "TOVRPoint2D.h"

#include "Gk_Def.h"
#include "Gk_Func.h"
#include "TOVRAffine2D.h"
#include "TOVRMathScaling.h"
#include "TOVRMorph2D.h"

#include <cmath>

TOVRPoint2D TOVRPoint2D::Normalize() const {
    double const length = Length();
    if (length == 0.0 || std::isnan(length)) return Copy();
    if (std::isinf(length)) {
        // Finite coordinates whose squares overflow still have a direction.
        double v[2] = {_coords[0], _coords[1]};
        // For (3e200, 4e200) the squares overflow, but the scaled copy still gives (0.6, 0.8).
        if (TOVRScaleIntoUnitRange(v, 2)) {
            double const scaled = TOVRPlainLength(v, 2);
            return TOVRPoint2D(v[0] / scaled, v[1] / scaled);
        }
    }
    return TOVRPoint2D(_coords[0] / length, _coords[1] / length);
}

TOVRPoint2D TOVRPoint2D::Orthogonalize() const {
    double const x = _coords[0], y = _coords[1];
    bool const swapped = y > x;
    // (3, 1) gives t = (1, -3), returned in that order; (1, 3) gives the same t, returned as (-3,
    // 1).
    double t[2] = {swapped ? x : y, swapped ? -y : -x};
    double length = TOVRPlainLength(t, 2);
    if (Gk_Func::equal(length, 0.0, Gk_Def::FuzzReal)) {
        // The other component keeps its tiny value.
        t[0] = 1.0;
        length = 1.0;
    }
    if (swapped) return TOVRPoint2D(t[1] / length, t[0] / length);
    return TOVRPoint2D(t[0] / length, t[1] / length);
}

void TOVRPoint2D::Transform(TOVRAffine2D const& a) {
    a.MapCoordinates(_coords);
}

void TOVRPoint2D::Transform(TOVRMorph2D const& m, bool withoutTranslation) {
    // The matrix step calls the virtual overload, so a derived class's override is used; weight 1
    // adds the translation unchanged.
    TOVRApplyMorph<2>(_coords, 1.0, m, withoutTranslation,
                      [this](TOVRAffine2D const& a) { Transform(a); });
}
