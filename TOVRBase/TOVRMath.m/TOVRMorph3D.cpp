/*
 * Builds, inverts and composes space morphs, with the common steps left to TOVRMorphOps. The
 * constructors for rotations and component transforms write the matrix entry by entry and compute
 * the flags last, since applying a morph trusts them.
 */
#include "TOVRMorph3D.h"

#include "TOVRAssemblyComponentTransform.h"
#include "TOVRMorphOps.h"

#include <cmath>

TOVRMorph3D::TOVRMorph3D() {
    TOVRMorphOps::SetIdentity(*this, 1.0);
}

TOVRMorph3D::TOVRMorph3D(TOVRAffine3D const& a, TOVRPoint3D const& translation, double scale) {
    TOVRMorphOps::Set(*this, a, translation, scale);
}

TOVRMorph3D::TOVRMorph3D(double scale) : TOVRMorph(scale) {
    TOVRMorphOps::SetIdentity(*this, scale);
    fixMorphFlags();
}

TOVRMorph3D::TOVRMorph3D(TOVRPoint3D const& translation) {
    TOVRMorphOps::SetTranslation(*this, translation);
}

TOVRMorph3D::TOVRMorph3D(TOVRPoint3D const& axis, double angle) {
    // A zero axis stays zero.
    TOVRPoint3D const n = axis.Normalize();
    double const c = std::cos(angle);
    double const s = std::sin(angle);
    // The matrix is built as (1 - c) n nT + c I, with the sine terms added below. Axis (0, 0, 2)
    // gives n = (0, 0, 1), and a quarter turn then sends the x axis to the y axis.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            _affine.SetElement(i, j, n[i] * (1.0 - c) * n[j]);
        _affine.SetElement(i, i, _affine.GetElement(i, i) + c);
    }
    auto add = [this](int i, int j, double v) {
        _affine.SetElement(i, j, _affine.GetElement(i, j) + v);
    };
    // The sine terms are s times the cross product with n; their signs give the right-hand rule,
    // and swapping a pair would reverse the turn.
    add(0, 1, -(s * n[2]));
    add(1, 0, s * n[2]);
    add(0, 2, s * n[1]);
    add(2, 0, -(s * n[1]));
    add(1, 2, -(s * n[0]));
    add(2, 1, s * n[0]);
    fixMorphFlags();
}

TOVRMorph3D::TOVRMorph3D(TOVRAssemblyComponentTransform const& transform) {
    double values[12] = {};
    transform.Get(values);
    transform.GetScale(_scale);
    // The values run column by column, so values[5] is row 2 of column 1; the translation follows
    // in 9 to 11.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            _affine.SetElement(r, c, values[3 * c + r]);
    _translation = TOVRPoint3D(values[9], values[10], values[11]);
    fixMorphFlags();
}

TOVRMorph3D TOVRMorph3D::inverse() const {
    TOVRMorph3D result;
    Inverse(result);
    return result;
}

TOVRMorph3D TOVRMorph3D::multiply(TOVRMorph3D const& other) const {
    return TOVRMorphOps::Composed(*this, other);
}

void TOVRMorph3D::SetToIdentity() {
    TOVRMorphOps::SetIdentity(*this, 1.0);
    fixMorphFlags();
}

void TOVRMorph3D::setScale(double factor) {
    // The translation stays, unlike in the plane morph: 2 A p + (1, 0, 0) times 3 becomes 6 A p +
    // (1, 0, 0).
    TOVRMorphOps::MultiplyScale(*this, factor);
}

void TOVRMorph3D::Inverse(TOVRMorph& result) const {
    TOVRMorphOps::Inverse(*this, result);
}

void TOVRMorph3D::Multiply(TOVRMorph const& other, TOVRMorph& result) const {
    TOVRMorph3D const* o = TOVRMorphOps::Same<TOVRMorph3D>(other);
    TOVRMorph3D* target = dynamic_cast<TOVRMorph3D*>(&result);
    if (o == nullptr) return;
    if (target == nullptr) {
        Gk_ErrMgr::doAssert(__FILE__, __LINE__);
        return;
    }
    // This morph first, then the other.
    *target = TOVRMorphOps::Composed(*this, *o);
}

bool TOVRMorph3D::isEqual(TOVRMorph const& other) const {
    return TOVRMorphOps::IsEqual(*this, other);
}

void TOVRMorph3D::FixScaleFactor() {
    // The flag decides, not the value: after setScale, a scale within FuzzReal of 1 counts as unit
    // and is left in place.
    if (_unitScale) return;
    _translation *= _scale;
    _scale = 1.0;
    _unitScale = true;
}
