/*
 * Runs the three-axis box on TOVRBoxOps<3>, with a box tolerance stored beside the intervals. The
 * corner constructor and Set store that tolerance and also pass it to the intervals. Reset clears
 * the intervals alone, so a later apply still uses the last tolerance given.
 */
#include "TOVRBox3D.h"

#include "TOVRBoxOps.h"
#include "TOVRMorph3D.h"

namespace {

using Ops = TOVRBoxOps<3>;

} // namespace

TOVRBox3D::TOVRBox3D() : _tolerance(0.0) {}

TOVRBox3D::TOVRBox3D(TOVRPoint3D const& a, TOVRPoint3D const& b, double tolerance)
    : _tolerance(tolerance) {
    Ops::FromCorners(_axes, a, b, tolerance);
}

TOVRBox3D::~TOVRBox3D() = default;

TOVRResult TOVRBox3D::Reset() {
    Ops::Reset(_axes);
    return TOVR_S_SUCCESS;
}

bool TOVRBox3D::expand(double d) {
    Ops::Expand(_axes, d);
    return true;
}

TOVRResult TOVRBox3D::Set(TOVRPoint3D const& a, TOVRPoint3D const& b, double tolerance) {
    // Kept for apply, which hands it on when it rebuilds the intervals.
    _tolerance = tolerance;
    Ops::FromCorners(_axes, a, b, tolerance);
    return TOVR_S_SUCCESS;
}

bool TOVRBox3D::ExtendTo(TOVRPoint3D const& p) {
    return Ops::Extend(_axes, p);
}

bool TOVRBox3D::ExtendTo(TOVRBox3D const& other) {
    // Both results are held first; a direct or would stop after a change by high.
    bool const byHigh = ExtendTo(other.high());
    bool const byLow = ExtendTo(other.low());
    return byHigh || byLow;
}

TOVRPoint3D TOVRBox3D::low() const {
    return Ops::Corner<TOVRPoint3D>(_axes, false);
}

TOVRPoint3D TOVRBox3D::Mid() const {
    TOVRPoint3D mid;
    // Halfway between the stored ends: 2 and 6 give (2 + 6) * 0.5 = 4.
    for (int i = 0; i < 3; ++i)
        mid[i] = (_axes[i].low() + _axes[i].high()) * 0.5;
    return mid;
}

TOVRPoint3D TOVRBox3D::high() const {
    return Ops::Corner<TOVRPoint3D>(_axes, true);
}

double TOVRBox3D::diagonal() const {
    return (high() - low()).Length();
}

void TOVRBox3D::apply(TOVRMorph3D const& m) {
    Ops::Apply<TOVRPoint3D>(_axes, m, _tolerance);
}

bool TOVRBox3D::isContained(TOVRBox3D const& other) const {
    return Ops::Contains(_axes, other._axes);
}

bool TOVRBox3D::isEqual(TOVRBox3D const& other) const {
    return Ops::Same(_axes, other._axes);
}
