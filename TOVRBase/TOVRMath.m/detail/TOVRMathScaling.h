// Helpers of the normalising operations for components read from broken files.
#ifndef TOVRMATHSCALING_H
#define TOVRMATHSCALING_H

#include <cmath>

// Scales the n values by one power of two so that the largest magnitude lies in [0.5, 1). The
// scaling is exact, so the direction stays, and the sum of the squares no longer overflows: the
// normalisation of (1e308, 1e308, 0) is then (0.7071..., 0.7071..., 0), not (0, 0, 0). Nothing
// changes, and the answer is false, when a value is not finite or every value is 0.
template <class T>
bool TOVRScaleIntoUnitRange(T* values, int n) {
    T largest = 0;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(values[i])) return false;
        T const magnitude = std::fabs(values[i]);
        if (magnitude > largest) largest = magnitude;
    }
    if (largest == 0) return false;
    int exponent = 0;
    std::frexp(largest, &exponent);
    for (int i = 0; i < n; ++i)
        values[i] = std::ldexp(values[i], -exponent);
    return true;
}

// The Euclidean length of n values, summed from the first.
template <class T>
T TOVRPlainLength(T const* values, int n) {
    T sum = 0;
    for (int i = 0; i < n; ++i)
        sum += values[i] * values[i];
    return std::sqrt(sum);
}

// The float normalisation of the display side: a squared length of at most 1e-14f gives
// (1, 0, 0), not-a-number too; otherwise the components times the reciprocal of the length,
// formed once. Finite components whose squares overflow are scaled down first.
inline void TOVRNormalizeFloat3(float& x, float& y, float& z) {
    float v[3] = {x, y, z};
    float squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    bool fallback = !(squared > 1e-14f);
    if (!fallback && std::isinf(squared)) {
        fallback = !TOVRScaleIntoUnitRange(v, 3);
        squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    }
    if (fallback) {
        x = 1.0f;
        y = z = 0.0f;
        return;
    }
    float const inverse = 1.0f / std::sqrt(squared);
    x = v[0] * inverse;
    y = v[1] * inverse;
    z = v[2] * inverse;
}

#endif
