#include "TOVRVectorf.h"

#include "Gk_Def.h"
#include "Gk_Func.h"
#include "TOVRMathScaling.h"

#include <cmath>

namespace {

constexpr float kSmall = 1e-14f;

} // namespace

bool TOVRVectorf::operator==(TOVRVectorf const& v) const {
    TOVRVectorf const cross = *this ^ v;
    float const tol = static_cast<float>(Gk_Def::FuzzPos);
    return Gk_Func::equal(cross.x, 0.0f, tol) && Gk_Func::equal(cross.y, 0.0f, tol) &&
           Gk_Func::equal(cross.z, 0.0f, tol) && Gk_Func::equal(Norm(), v.Norm(), tol);
}

namespace {

// The arc tangent of |a x b| and a . b, with the normal a x b. Components whose products
// overflow are scaled down first (the normal then too): neither the angle nor the sense of the
// normal depends on the lengths.
float AngleAndNormal(TOVRVectorf a, TOVRVectorf b, TOVRVectorf& normal) {
    normal = a ^ b;
    float sine = normal.Norm();
    float cosine = a * b;
    if (std::isinf(sine) || std::isinf(cosine)) {
        float u[3] = {a.x, a.y, a.z};
        float v[3] = {b.x, b.y, b.z};
        if (TOVRScaleIntoUnitRange(u, 3) && TOVRScaleIntoUnitRange(v, 3)) {
            TOVRVectorf const su(u), sv(v);
            normal = su ^ sv;
            sine = normal.Norm();
            cosine = su * sv;
        }
    }
    return std::atan2(sine, cosine);
}

} // namespace

float TOVRVectorf::AngleTo(TOVRVectorf const& v) const {
    if (Norm() <= kSmall || v.Norm() <= kSmall) return 0.0f;
    TOVRVectorf normal;
    return AngleAndNormal(*this, v, normal);
}

float TOVRVectorf::AngleTo(TOVRVectorf const& v, TOVRVectorf const& reference) const {
    if (Norm() <= kSmall || v.Norm() <= kSmall) return 0.0f;
    TOVRVectorf normal;
    float const angle = AngleAndNormal(*this, v, normal);
    if (reference * normal > 0.0f) return angle;
    return static_cast<float>(TOVR2PI - static_cast<double>(angle));
}

void TOVRVectorf::Normalize() {
    TOVRNormalizeFloat3(x, y, z);
}
