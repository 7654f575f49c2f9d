#include "TOVRFloatUtil.h"

#include "TOVRCLocale.h"

#include <cmath>
#include <cstdlib>

namespace {

// The "C" classes, whatever locale the process runs in.
bool IsSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsPunct(unsigned char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// Digits taken into the mantissa stop at 2^53: beyond it a double no longer holds every integer.
constexpr double kMantissaLimit = 9007199254740992.0;
// An exponent stops growing here rather than overflowing: anything near it is far outside the
// double range and goes to strtod, which sees the whole text.
constexpr long long kExponentLimit = 1000000000LL;
// ldexp takes an int; its results are 0 or infinite long before these.
constexpr long long kShiftLimit = 100000;

// 5^n by repeated squaring: the odd bit first, then 5, 25, 625, ... for every further bit set.
double PowerOfFive(unsigned long long n) {
    double power = (n & 1) != 0 ? 5.0 : 1.0;
    double square = 5.0;
    for (n >>= 1; n != 0; n >>= 1) {
        square *= square;
        if ((n & 1) != 0) power *= square;
    }
    return power;
}

} // namespace

int TOVRFloatUtil::checkSign(unsigned char const* text) {
    if (text == nullptr || *text == '+') return 1;
    return *text == '-' ? -1 : 0;
}

double TOVRFloatUtil::tovrstrtod(char const* text, char** end) {
    if (text == nullptr) return 0.0;
    if (end != nullptr) *end = const_cast<char*>(text);
    auto const* p = reinterpret_cast<unsigned char const*>(text);
    if (!(IsSpace(*p) || IsDigit(*p) || *p == '+' || *p == '-' || *p == '.')) return 0.0;
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (IsPunct(*p)) {
        negative = *p == '-';
        if (*p != '.') ++p;
    }

    double mantissa = 0.0;
    long long digits = 0;        // N: mantissa digits
    long long fraction = 0;      // F: fraction digits taken into the mantissa
    long long integerExcess = 0; // K: integer digits left out of the mantissa
    long long exponent = 0;      // E
    bool point = false, inExponent = false, exponentSign = false, negativeExponent = false;
    bool digitSeen = false;
    for (;; ++p) {
        unsigned char const c = *p;
        if (IsDigit(c)) {
            int const d = c - '0';
            if (inExponent) {
                if (exponent < kExponentLimit) exponent = exponent * 10 + d;
                continue;
            }
            digitSeen = true;
            if (!point && mantissa >= kMantissaLimit) {
                ++integerExcess;
                continue;
            }
            ++digits;
            if (mantissa < kMantissaLimit) {
                mantissa = 10.0 * mantissa + d;
                if (point) ++fraction;
            }
            continue;
        }
        if (c == '.') {
            if (point || inExponent) break;
            point = true;
            continue;
        }
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            if (!digitSeen || inExponent) break;
            inExponent = true;
            continue;
        }
        if (c == '+' || c == '-') {
            if (!inExponent || exponentSign) break;
            exponentSign = true;
            negativeExponent = c == '-';
            continue;
        }
        break;
    }
    // Without a digit nothing was read, and the end says so.
    if (!digitSeen) return negative ? -0.0 : 0.0;
    if (end != nullptr) *end = reinterpret_cast<char*>(const_cast<unsigned char*>(p));

    long long const e = (negativeExponent ? -exponent : exponent) + integerExcess - fraction;
    if (digits + e >= -308 && digits + e <= 308) {
        unsigned long long const magnitude = static_cast<unsigned long long>(e < 0 ? -e : e);
        double const power = PowerOfFive(magnitude);
        int const shift = static_cast<int>(e < -kShiftLimit ? -kShiftLimit : e);
        double const value =
            e >= 0 ? std::ldexp(mantissa * power, shift) : std::ldexp(mantissa / power, shift);
        return negative ? -value : value;
    }
    return strtod_l(text, end, TOVRCLocale());
}

double TOVRFloatUtil::tovratof(char const* text) {
    return tovrstrtod(text, nullptr);
}
