/*
 * Stateless numeric helpers, where special values such as near-zero angles, end ratios and empty
 * products are settled before the general formula runs.
 */
#include "Gk_Func.h"

#include "Gk_Def.h"

#include <algorithm>

double Gk_Func::atan2(double y, double x) {
    double const angle = std::atan2(y, x);
    // Tested before the wrap below, so -1e-11 gives 0 and not a value just under 2 pi.
    if (std::fabs(angle) < Gk_Def::FuzzReal) return 0.0;
    if (angle < 0.0) return angle + (Gk_Def::TOVRPI + Gk_Def::TOVRPI);
    return angle;
}

double Gk_Func::binCoeff(int n, int k) {
    // A negative k has no coefficient; the product rule alone would answer 1.
    if (k < 0) return 0.0;
    // In 64 bits: n - k overflows an int for n near its limits.
    long long const rest = static_cast<long long>(n) - k;
    if (rest < 0) return 0.0;
    long long const kk = std::min<long long>(k, rest);
    if (kk == 0) return 1.0;
    double value = 1.0;
    // The smaller of k and n - k sets the number of turns: C(5, 3) runs with kk = 2, as 5/2 * 4/1
    // = 10.
    for (long long i = 0; i < kk; ++i)
        value *= static_cast<double>(n - i) / static_cast<double>(kk - i);
    return value;
}

double Gk_Func::round(double x, double step) {
    double const whole = std::floor(x);
    return std::floor((x - whole) / step + 0.5) * step + whole;
}

double Gk_Func::projectConvexRatio(double t, double a, double b) {
    if (std::fabs(t) <= Gk_Def::FuzzReal || std::fabs(t - 1.0) <= Gk_Def::FuzzReal) return t;
    return t * a / (b - (b - a) * t);
}

bool Gk_Func::compare(char const* s1, char const* s2, char stop) {
    if (s1 == nullptr || s2 == nullptr) return false;
    for (;; ++s1, ++s2) {
        // The stop is tested before the terminator: with stop '.', "ab.x" matches "abcd", but "ab"
        // does not.
        if (*s1 == stop || *s2 == stop) return true;
        if (*s1 == '\0' || *s2 == '\0') return *s1 == *s2;
        if (*s1 != *s2) return false;
    }
}
