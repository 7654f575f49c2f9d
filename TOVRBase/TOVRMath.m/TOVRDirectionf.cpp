/*
 * Builds single-precision unit directions. The vector, copy and two-point constructors delegate to
 * the three-float one, which ends in Normalize, as the array constructor does. Products return a
 * plain vector, because a direction would be brought back to unit length and lose the factor.
 */
#include "TOVRDirectionf.h"

#include "TOVRMathScaling.h"

TOVRDirectionf::TOVRDirectionf(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {
    Normalize();
}

TOVRDirectionf::TOVRDirectionf(float const* xyz) {
    // The member initialisers have already set (1, 0, 0), so leaving here still gives a unit
    // direction.
    if (xyz == nullptr) return;
    x = xyz[0];
    y = xyz[1];
    z = xyz[2];
    Normalize();
}

TOVRDirectionf::TOVRDirectionf(TOVRVectorf const& v) : TOVRDirectionf(v.x, v.y, v.z) {}

TOVRDirectionf::TOVRDirectionf(TOVRDirectionf const& other)
    : TOVRDirectionf(other.x, other.y, other.z) {}

TOVRDirectionf::TOVRDirectionf(TOVRPointf const& from, TOVRPointf const& to)
    : TOVRDirectionf(to.x - from.x, to.y - from.y, to.z - from.z) {}

void TOVRDirectionf::Normalize() {
    TOVRNormalizeFloat3(x, y, z);
}

TOVRDirectionf TOVRDirectionf::operator-() const {
    return TOVRDirectionf(-x, -y, -z);
}

TOVRVectorf TOVRDirectionf::operator^(TOVRDirectionf const& o) const {
    // The vector overload does the work; for two unit directions the result's length is the sine
    // of their angle.
    return *this ^ TOVRVectorf(o);
}

TOVRVectorf TOVRDirectionf::operator^(TOVRVectorf const& o) const {
    return TOVRVectorf(y * o.z - o.y * z, z * o.x - o.z * x, x * o.y - o.x * y);
}

TOVRVectorf operator*(float s, TOVRDirectionf const& d) {
    return TOVRVectorf(d.x * s, d.y * s, d.z * s);
}

TOVRVectorf operator*(TOVRDirectionf const& d, float s) {
    return TOVRVectorf(d.x * s, d.y * s, d.z * s);
}

// Declared with the vector type, which the direction type builds on.
TOVRVectorf::TOVRVectorf(TOVRDirectionf const& d) : x(d.x), y(d.y), z(d.z) {}
