/*
 * Builds, inverts and composes plane morphs, with the common steps left to TOVRMorphOps. A
 * constructor that writes the matrix itself computes the flags last, because points skip whatever
 * part the flags call trivial.
 */
#include "TOVRMorph2D.h"

#include "TOVRMorphOps.h"

#include <cmath>

TOVRMorph2D::TOVRMorph2D() {
    TOVRMorphOps::SetIdentity(*this, 1.0);
}

TOVRMorph2D::TOVRMorph2D(TOVRAffine2D const& a, TOVRPoint2D const& translation, double scale) {
    TOVRMorphOps::Set(*this, a, translation, scale);
}

TOVRMorph2D::TOVRMorph2D(double scale) : TOVRMorph(scale) {
    TOVRMorphOps::SetIdentity(*this, scale);
    // The base constructor stored only the scale. A scale of exactly 1 makes this morph an
    // identity; any other is multiplied in.
    fixMorphFlags();
}

TOVRMorph2D::TOVRMorph2D(TOVRPoint2D const& translation) {
    TOVRMorphOps::SetTranslation(*this, translation);
}

TOVRMorph2D::TOVRMorph2D(TOVRPoint2D const& centre, double angle) {
    // p -> R (p - c) + c: the matrix R and the translation c - R c.
    double const c = std::cos(angle);
    double const s = std::sin(angle);
    _affine.SetElement(0, 0, c);
    _affine.SetElement(0, 1, -s);
    _affine.SetElement(1, 0, s);
    _affine.SetElement(1, 1, c);
    // The centre must stay fixed. With centre (1, 0) and a quarter turn, R c is (0, 1) and the
    // translation (1, -1), which brings (0, 1) back to (1, 0).
    TOVRPoint2D turned(centre);
    turned.Transform(_affine);
    _translation = centre - turned;
    fixMorphFlags();
}

TOVRMorph2D TOVRMorph2D::inverse() const {
    TOVRMorph2D result;
    Inverse(result);
    return result;
}

TOVRMorph2D TOVRMorph2D::multiply(TOVRMorph2D const& other) const {
    return TOVRMorphOps::Composed(other, *this);
}

void TOVRMorph2D::SetToIdentity() {
    TOVRMorphOps::SetIdentity(*this, 1.0);
    fixMorphFlags();
}

void TOVRMorph2D::setScale(double factor) {
    // The translation grows with the scale: 2 A p + (1, 0) times 3 becomes 6 A p + (3, 0).
    _translation *= factor;
    TOVRMorphOps::MultiplyScale(*this, factor);
}

void TOVRMorph2D::Inverse(TOVRMorph& result) const {
    TOVRMorphOps::Inverse(*this, result);
}

void TOVRMorph2D::Multiply(TOVRMorph const& other, TOVRMorph& result) const {
    TOVRMorph2D const* o = TOVRMorphOps::Same<TOVRMorph2D>(other);
    TOVRMorph2D* target = dynamic_cast<TOVRMorph2D*>(&result);
    // Same has already told the assertion hook, so this return is silent and result keeps its
    // value.
    if (o == nullptr) return;
    if (target == nullptr) {
        Gk_ErrMgr::doAssert(__FILE__, __LINE__);
        return;
    }
    // The other morph first, then this one.
    *target = TOVRMorphOps::Composed(*o, *this);
}

bool TOVRMorph2D::isEqual(TOVRMorph const& other) const {
    return TOVRMorphOps::IsEqual(*this, other);
}
