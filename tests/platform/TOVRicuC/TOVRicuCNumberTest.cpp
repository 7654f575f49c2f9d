// The exponent grammar that every number reading of the unicode services shares: where an
// exponent ends, its sign, its digits, and a magnitude that stops growing far beyond any double's.
#include "TOVRicuCNumber.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TOVRicuCNumber, ScanExponentReadsTheExponentAtItsStart) {
    struct Case {
        char const* text;
        std::size_t at;
        std::size_t end;
        std::size_t digits;
        std::int64_t value;
    };
    Case const cases[] = {
        {"1.5", 3, 3, 0, 0}, // at the end: no exponent
        {"15x", 2, 2, 0, 0}, // no 'e' there
        {"1e5", 1, 3, 1, 5},
        {"1E+12", 1, 5, 2, 12}, // either case, a plus sign
        {"2e-07", 1, 5, 2, -7}, // leading zeros
        {"1e", 1, 2, 0, 0},     // an 'e' alone
        {"1e-", 1, 3, 0, 0},    // a sign without digits
        {"1e+x", 1, 3, 0, 0},   // stops at what is no digit
        {"1e12x3", 1, 4, 2, 12},
        {"1e--1", 1, 3, 0, 0}, // one sign only
        {"1e999999999", 1, 11, 9, 999999999},
        {"1e1000000000", 1, 12, 10, 1000000000}, // stops growing once at 10^9 or more
        {"1e-12345678901234567890", 1, 23, 20, -1234567890},
    };
    for (Case const& c : cases) {
        tovricuc::ExponentText const e = tovricuc::ScanExponent(c.text, c.at, std::strlen(c.text));
        EXPECT_EQ(e.end, c.end) << c.text;
        EXPECT_EQ(e.digits, c.digits) << c.text;
        EXPECT_EQ(e.value(), c.value) << c.text;
    }
}

TEST(TOVRicuCNumber, ScanExponentReadsNoUnitBeyondTheCount) {
    // The digits after the count are not the exponent's.
    tovricuc::ExponentText const e = tovricuc::ScanExponent("1e2345", 1, 4);
    EXPECT_EQ(e.end, 4u);
    EXPECT_EQ(e.value(), 23);
}
