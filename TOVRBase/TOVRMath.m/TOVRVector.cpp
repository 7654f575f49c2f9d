/*
 * Compares, measures and normalizes double vectors, built on the inline operators of the header.
 * AngleTo and Normalize share one threshold for vectors too short to have a direction, and both
 * turn to the scaling helpers only when a product or length has overflowed to infinity.
 */
#include "TOVRVector.h"

#include "Gk_Def.h"
#include "Gk_Func.h"
#include "TOVRMathScaling.h"

#include <cmath>

namespace {

// The smallness threshold of the vector operations: the float 1e-14f, widened.
constexpr double kSmall = static_cast<double>(1e-14f);

} // namespace

// The cross product is zero whenever either vector is zero, so the magnitudes must be compared as
// well.
bool TOVRVector::operator==(TOVRVector const& b) const {
    TOVRVector const cross = *this ^ b;
    double const tol = Gk_Def::FuzzPos;
    return Gk_Func::equal(cross.x, 0.0, tol) && Gk_Func::equal(cross.y, 0.0, tol) &&
           Gk_Func::equal(cross.z, 0.0, tol) && Gk_Func::equal(Magnitude(), b.Magnitude(), tol);
}

double TOVRVector::AngleTo(TOVRVector const& b) const {
    double la = Magnitude();
    double lb = b.Magnitude();
    // Past this test the product of the lengths is above about 1e-28, so the division below never
    // meets 0.
    if (la <= kSmall || lb <= kSmall) return 0.0;
    double dot = *this * b;
    double product = la * lb;
    // With components of 1e200 the squares overflow, and infinity over infinity would be
    // not-a-number.
    if (std::isinf(dot) || std::isinf(product)) {
        // Finite components whose products overflow: the angle of the vectors scaled down.
        double u[3] = {x, y, z};
        double v[3] = {b.x, b.y, b.z};
        if (TOVRScaleIntoUnitRange(u, 3) && TOVRScaleIntoUnitRange(v, 3)) {
            la = TOVRPlainLength(u, 3);
            lb = TOVRPlainLength(v, 3);
            dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
            product = la * lb;
        }
    }
    // Rounding can leave c just above 1, where acos has no value, hence the clamping.
    double c = dot / product;
    if (Gk_Func::lesseq(1.0, c, Gk_Def::FuzzReal))
        c = 1.0;
    else if (Gk_Func::lesseq(c, -1.0, Gk_Def::FuzzReal))
        c = -1.0;
    return std::acos(c);
}

void TOVRVector::Normalize() {
    double v[3] = {x, y, z};
    double length = TOVRPlainLength(v, 3);
    // Written as "not above" so that not-a-number takes the fallback too.
    if (!(length > kSmall)) {
        *this = TOVRVector(1.0, 0.0, 0.0);
        return;
    }
    // Dividing finite components by an infinite length would give the zero vector.
    if (std::isinf(length)) {
        if (!TOVRScaleIntoUnitRange(v, 3)) {
            *this = TOVRVector(1.0, 0.0, 0.0);
            return;
        }
        length = TOVRPlainLength(v, 3);
    }
    *this = TOVRVector(v[0] / length, v[1] / length, v[2] / length);
}
