/*
 * Keeps a plane box as two tolerant intervals and hands the work on them to TOVRBoxOps<2>. The
 * constructor, Set and apply rebuild the intervals with FuzzKnot, while ExtendTo and expand change
 * those already there. low() and high() read the corners back, and diagonal() and the box form of
 * ExtendTo are built on them.
 */
#include "TOVRBox2D.h"

#include "TOVRBoxOps.h"
#include "TOVRMorph2D.h"

namespace {

using Ops = TOVRBoxOps<2>;

} // namespace

TOVRBox2D::TOVRBox2D(TOVRPoint2D const& a, TOVRPoint2D const& b) {
    Ops::FromCorners(_axes, a, b, Gk_Def::FuzzKnot);
}

TOVRBox2D::~TOVRBox2D() = default;

TOVRResult TOVRBox2D::Reset() {
    Ops::Reset(_axes);
    return TOVR_S_SUCCESS;
}

bool TOVRBox2D::expand(double d) {
    Ops::Expand(_axes, d);
    return true;
}

TOVRResult TOVRBox2D::Set(TOVRPoint2D const& a, TOVRPoint2D const& b) {
    Ops::FromCorners(_axes, a, b, Gk_Def::FuzzKnot);
    return TOVR_S_SUCCESS;
}

bool TOVRBox2D::ExtendTo(TOVRPoint2D const& p) {
    return Ops::Extend(_axes, p);
}

bool TOVRBox2D::ExtendTo(TOVRBox2D const& other) {
    // Both calls are made before the or, which would otherwise skip low once high had changed the
    // box.
    bool const byHigh = ExtendTo(other.high());
    bool const byLow = ExtendTo(other.low());
    return byHigh || byLow;
}

TOVRPoint2D TOVRBox2D::low() const {
    return Ops::Corner<TOVRPoint2D>(_axes, false);
}

TOVRPoint2D TOVRBox2D::high() const {
    return Ops::Corner<TOVRPoint2D>(_axes, true);
}

double TOVRBox2D::diagonal() const {
    return (high() - low()).Length();
}

void TOVRBox2D::apply(TOVRMorph2D const& m) {
    Ops::Apply<TOVRPoint2D>(_axes, m, Gk_Def::FuzzKnot);
}

bool TOVRBox2D::isContained(TOVRBox2D const& other) const {
    return Ops::Contains(_axes, other._axes);
}

bool TOVRBox2D::isEqual(TOVRBox2D const& other) const {
    return Ops::Same(_axes, other._axes);
}
