// One implementation of what the plane and the space morph share.
#ifndef TOVRMORPHOPS_H
#define TOVRMORPHOPS_H

#include "Gk_Def.h"
#include "Gk_ErrMgr.h"
#include "Gk_Func.h"
#include "TOVRMorph.h"

struct TOVRMorphOps {
    template <class M>
    static void SetIdentity(M& m, double scale) {
        m._scale = scale;
        m._affine.MakeIdentity();
        m._translation = decltype(m._translation)();
    }

    template <class M, class A, class P>
    static void Set(M& m, A const& a, P const& translation, double scale) {
        m._affine = a;
        m._translation = translation;
        m._scale = scale;
        m.fixMorphFlags();
    }

    // The translation's flag alone; the two others stay set.
    template <class M, class P>
    static void SetTranslation(M& m, P const& translation) {
        SetIdentity(m, 1.0);
        m._translation = translation;
        m._zeroTranslation = Gk_Func::equal(translation.Length(), 0.0, Gk_Def::FuzzPos);
    }

    template <class M>
    static void MultiplyScale(M& m, double factor) {
        m._scale *= factor;
        m._unitScale = Gk_Func::equal(m._scale, 1.0, Gk_Def::FuzzReal);
    }

    // Built in a local first: result may be m itself.
    template <class M>
    static void Inverse(M const& m, TOVRMorph& result) {
        M* target = dynamic_cast<M*>(&result);
        if (target == nullptr) {
            Gk_ErrMgr::doAssert(__FILE__, __LINE__);
            return;
        }
        M inverse;
        m._affine.GetTranspose(inverse._affine);
        inverse._translation = m._translation;
        // Divide leaves the point alone for a scale of exactly 0.
        inverse._translation.Divide(-m._scale);
        inverse._translation.Transform(inverse._affine);
        inverse._scale = 1.0 / m._scale;
        inverse.fixMorphFlags();
        *target = inverse;
    }

    // p -> second(first(p)).
    template <class M>
    static M Composed(M const& first, M const& second) {
        M result;
        second._affine.Multiply(first._affine, result._affine);
        result._scale = first._scale * second._scale;
        result._translation = first._translation;
        result._translation.Transform(second, false);
        result.fixMorphFlags();
        return result;
    }

    // Of other, the morph of m's class; null after telling the assertion hook.
    template <class M>
    static M const* Same(TOVRMorph const& other) {
        M const* same = dynamic_cast<M const*>(&other);
        if (same == nullptr) Gk_ErrMgr::doAssert(__FILE__, __LINE__);
        return same;
    }

    template <class M>
    static bool IsEqual(M const& m, TOVRMorph const& other) {
        M const* o = Same<M>(other);
        return o != nullptr && Gk_Func::equal(m._scale, o->_scale, Gk_Def::FuzzReal) &&
               m._translation.IsWithinTolerance(o->_translation, Gk_Def::FuzzPos) &&
               m._affine == o->_affine;
    }
};

#endif
