#include "TOVRFloatUtil.h"

#include "TOVRCommaLocale.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

struct DecimalCase {
    char const* text;
    double value;
    int end; // bytes read
};

double const kInf = std::numeric_limits<double>::infinity();

} // namespace

class Decimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(Decimal, ValueAndEnd) {
    DecimalCase const& c = GetParam();
    char* end = nullptr;
    double const value = TOVRFloatUtil::tovrstrtod(c.text, &end);
    EXPECT_EQ(end - c.text, c.end);
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    EXPECT_EQ(TOVRFloatUtil::tovratof(c.text), value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Decimal,
    testing::Values(DecimalCase{"1.5", 1.5, 3}, DecimalCase{"12abc", 12, 2},
                    DecimalCase{"1e400", kInf, 5}, DecimalCase{"-1e400", -kInf, 6},
                    DecimalCase{"1e-400", 0, 6}, DecimalCase{"1e2.5", 100, 3},
                    DecimalCase{"1e2-1", 1e-21, 5}, DecimalCase{"1e-2", 0.01, 4},
                    DecimalCase{"  -2.5", -2.5, 6}, DecimalCase{"\t+7", 7, 3},
                    DecimalCase{"1d3", 1000, 3}, DecimalCase{"2D-1", 0.2, 4},
                    DecimalCase{"1e", 1, 2}, DecimalCase{"1e+", 1, 3}, DecimalCase{".5", 0.5, 2},
                    DecimalCase{"5.", 5, 2}, DecimalCase{"1.2.3", 1.2, 3},
                    DecimalCase{"1e2e3", 100, 3}, DecimalCase{"1e+-2", 1, 3},
                    DecimalCase{" #5", 5, 3}, DecimalCase{"0.000001", 1e-6, 8},
                    DecimalCase{"123456789012345678901234567890", 1.2345678901234568e29, 30},
                    DecimalCase{"12345678901234567890e2", 1.234567890123456789e21, 22},
                    DecimalCase{"0.1234567890123456789012345", 0.12345678901234568, 27},
                    DecimalCase{"1e308", 1e308, 5}, DecimalCase{"2.5e-308", 2.5e-308, 8},
                    DecimalCase{"4.9e-324", 4.9e-324, 8}, DecimalCase{"1e-320", 1e-320, 6},
                    // No digit: nothing read, the end at the start.
                    DecimalCase{"-x", -0.0, 0}, DecimalCase{"x", 0, 0}, DecimalCase{"", 0, 0},
                    DecimalCase{".", 0, 0}, DecimalCase{"-", -0.0, 0}, DecimalCase{"+", 0, 0},
                    DecimalCase{"   ", 0, 0}, DecimalCase{"#5", 0, 0}, DecimalCase{"e5", 0, 0},
                    DecimalCase{"-.e1", -0.0, 0},
                    DecimalCase{"\xA0"
                                "1",
                                0, 0}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

TEST(Decimal, HugeExponentsSaturate) {
    std::string big = "1e";
    big.append(40, '9');
    char* end = nullptr;
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod(big.c_str(), &end), kInf);
    EXPECT_EQ(end, big.c_str() + big.size());
    std::string tiny = "1e-";
    tiny.append(40, '9');
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod(tiny.c_str(), &end), 0.0);
    EXPECT_EQ(end, tiny.c_str() + tiny.size());
    // A long mantissa makes up for a long exponent: 0.(1000 zeros)1e+1001 is 1.
    std::string balanced = "0.";
    balanced.append(1000, '0');
    balanced += "1e+1001";
    EXPECT_DOUBLE_EQ(TOVRFloatUtil::tovrstrtod(balanced.c_str(), &end), 1.0);
    std::string zeros = "0e";
    zeros.append(30, '9');
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod(zeros.c_str(), &end), 0.0);
}

TEST(Decimal, VeryLongMantissas) {
    std::string digits(200000, '3');
    char* end = nullptr;
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod(digits.c_str(), &end), kInf);
    EXPECT_EQ(end, digits.c_str() + digits.size());
    std::string fraction = "0." + std::string(200000, '0') + "5";
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod(fraction.c_str(), &end), 0.0);
    EXPECT_EQ(end, fraction.c_str() + fraction.size());
}

TEST(Decimal, NullTextLeavesTheEndAlone) {
    char marker = 'm';
    char* end = &marker;
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod(nullptr, &end), 0.0);
    EXPECT_EQ(end, &marker);
    EXPECT_EQ(TOVRFloatUtil::tovratof(nullptr), 0.0);
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod("3", nullptr), 3.0);
}

TEST(Decimal, AgreesWithStrtodWithinTheDoublePrecision) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::uniform_int_distribution<int> precision(1, 17);
    for (int i = 0; i < 20000; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", precision(random), mantissa(random));
        std::string decimal = text;
        decimal = decimal.substr(0, decimal.find('e')) + "e" + std::to_string(exponent(random));
        double const expected = std::strtod(decimal.c_str(), nullptr);
        double const value = TOVRFloatUtil::tovrstrtod(decimal.c_str(), nullptr);
        ASSERT_NEAR(value, expected, std::fabs(expected) * 4e-15) << decimal;
    }
}

TEST(Decimal, ShortDecimalsAreExact) {
    // Up to 15 digits and powers of ten up to 22 the division is the one rounding.
    std::mt19937_64 random(5);
    std::uniform_int_distribution<long long> integer(0, 999999999999999LL);
    std::uniform_int_distribution<int> scale(0, 15);
    for (int i = 0; i < 20000; ++i) {
        std::string text = std::to_string(integer(random));
        int const point = scale(random);
        if (point < static_cast<int>(text.size()))
            text.insert(text.size() - static_cast<std::size_t>(point), ".");
        ASSERT_EQ(TOVRFloatUtil::tovrstrtod(text.c_str(), nullptr),
                  std::strtod(text.c_str(), nullptr))
            << text;
    }
}

TEST(Decimal, IgnoresTheProcessLocale) {
    TOVRCommaLocale const comma;
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma";
    char* end = nullptr;
    char const* text = "1.5";
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod(text, &end), 1.5);
    EXPECT_EQ(end, text + 3);
    char const* comma_text = "1,5";
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod(comma_text, &end), 1.0);
    EXPECT_EQ(end, comma_text + 1);
    // The values beyond the fast range go to strtod, in the "C" locale too.
    char const* huge = "1.5e400";
    EXPECT_EQ(TOVRFloatUtil::tovrstrtod(huge, &end), kInf);
    EXPECT_EQ(end, huge + 7);
    std::string precise = "1." + std::string(400, '5') + "e-10";
    EXPECT_DOUBLE_EQ(TOVRFloatUtil::tovrstrtod(precise.c_str(), &end), 1.5555555555555556e-10);
    EXPECT_EQ(end, precise.c_str() + precise.size());
    // The process locale is what it was.
    EXPECT_EQ(std::localeconv()->decimal_point[0], ',');
}

TEST(Decimal, CheckSign) {
    unsigned char const plus[] = "+1", minus[] = "-1", digit[] = "1", empty[] = "";
    EXPECT_EQ(TOVRFloatUtil::checkSign(nullptr), 1);
    EXPECT_EQ(TOVRFloatUtil::checkSign(plus), 1);
    EXPECT_EQ(TOVRFloatUtil::checkSign(minus), -1);
    EXPECT_EQ(TOVRFloatUtil::checkSign(digit), 0);
    EXPECT_EQ(TOVRFloatUtil::checkSign(empty), 0);
}
