/*
 * Pins down the shared numeric constants and the small scalar helpers: tolerant comparison, angle,
 * binomial coefficient, rounding, ratio and string comparison. Table-driven parts work in three
 * steps: a case struct holds the arguments and the result, a TEST_P body makes the one call, and
 * the instantiation lists the cases and names them from their arguments. Results that must match
 * to the last bit are checked with EXPECT_EQ, and those that need only be accurate with
 * EXPECT_NEAR. Not-a-number and limit values appear beside ordinary ones because the helpers give
 * them defined answers.
 */
#include "Gk_Func.h"
#include "Gk_Def.h"
#include "MathTestSupport.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using mathtest::kInf;
using mathtest::kNaN;

TEST(GkDef, ValuesAtLoad) {
    EXPECT_EQ(Gk_Def::FuzzReal, 1e-10);
    EXPECT_EQ(Gk_Def::FuzzPos, 1e-6);
    EXPECT_EQ(Gk_Def::FuzzSnap, 1e-3);
    EXPECT_EQ(Gk_Def::FuzzKnot, 1e-10);
    EXPECT_EQ(Gk_Def::TOVRPI, 3.141592653589793);
    EXPECT_EQ(Gk_Def::errorLevel, 1);
    EXPECT_EQ(Gk_Def::TOVR_SQRT_MAX_DBL, 1.3407807929942596e154);
    // Kept as translators read it: two units in the last place above the double nearest pi/2.
    EXPECT_EQ(Gk_Def::TOVRPIBYTWO, std::nextafter(std::nextafter(TOVRPIBY2, 2.0), 2.0));
}

// Doubling changes only the exponent, so 2 pi can be compared exactly. The degree and radian
// factors get 1e-16, which is less than the gap between 1.0 and the next double on either side, so
// in effect their product must be exactly 1.0.
TEST(GkDef, FloatTwinsAreTheDoublesRounded) {
    EXPECT_EQ(TOVRPIf, static_cast<float>(TOVRPI));
    EXPECT_EQ(TOVR2PI, 2.0 * TOVRPI);
    EXPECT_NEAR(TOVRDegreeToRadian * TOVRRadianToDegree, 1.0, 1e-16);
}

TEST(GkFunc, EqualIsInclusiveAndRefusesNaN) {
    // 0.5, 0.75 and 0.25 are exact in binary, so this hits the tolerance itself and shows that the
    // bound belongs to the accepted range.
    EXPECT_TRUE(Gk_Func::equal(0.5, 0.75, 0.25));
    EXPECT_FALSE(Gk_Func::equal(0.5, 0.7500001, 0.25));
    EXPECT_TRUE(Gk_Func::equal(0.5f, 0.75f, 0.25f));
    // Even an infinite tolerance must not make two NaNs equal.
    EXPECT_FALSE(Gk_Func::equal(kNaN, kNaN, kInf));
    EXPECT_FALSE(Gk_Func::equal(1.0, kNaN, 1.0));
    EXPECT_FALSE(Gk_Func::equal(kInf, kInf, 1.0)) << "inf - inf is not a number";
    // In doubles 1.1 - 1.0 is slightly more than 0.1, while 1.0 + 0.1 is exactly the double 1.1.
    // Rewriting the test as a - b <= tolerance would therefore fail here.
    EXPECT_TRUE(Gk_Func::lesseq(1.1, 1.0, 0.1));
    EXPECT_FALSE(Gk_Func::lesseq(1.2, 1.0, 0.1));
    EXPECT_FALSE(Gk_Func::lesseq(kNaN, 1.0, 0.1));
}

// Arguments stand in the order of std::atan2, y first.
struct Atan2Case {
    double y, x, expected;
};
void PrintTo(Atan2Case const& c, std::ostream* os) {
    *os << "atan2(" << c.y << "," << c.x << ")";
}
class GkFuncAtan2 : public testing::TestWithParam<Atan2Case> {};
// Compared bit for bit, so the expected values repeat the arithmetic: std::atan2, then pi + pi
// added to a negative angle.
TEST_P(GkFuncAtan2, IntoZeroToTwoPi) {
    EXPECT_EQ(Gk_Func::atan2(GetParam().y, GetParam().x), GetParam().expected);
}
// The snap to 0 works from both sides and its limit lies between 1e-12 and 1e-9: -1e-12 becomes 0,
// whereas -1e-9 is still shifted to just under 2 pi.
INSTANTIATE_TEST_SUITE_P(
    Cases, GkFuncAtan2,
    testing::Values(Atan2Case{0.0, -1.0, std::atan2(0.0, -1.0)},
                    Atan2Case{-1.0, 0.0, std::atan2(-1.0, 0.0) + (Gk_Def::TOVRPI + Gk_Def::TOVRPI)},
                    // Snapped to exactly 0, never just below 2 pi.
                    Atan2Case{-1e-12, 1.0, 0.0}, Atan2Case{1e-12, 1.0, 0.0},
                    Atan2Case{-1e-9, 1.0, -1e-9 + (Gk_Def::TOVRPI + Gk_Def::TOVRPI)},
                    Atan2Case{1.0, 1.0, std::atan2(1.0, 1.0)}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.y, c.x); }));

TEST(GkFunc, Atan2OfPiIsPi) {
    EXPECT_NEAR(Gk_Func::atan2(0.0, -1.0), TOVRPI, 1e-15);
    EXPECT_NEAR(Gk_Func::atan2(-1.0, 0.0), 3.0 * TOVRPIBY2, 1e-15);
    // NaN has to come through, neither snapped to 0 nor shifted.
    EXPECT_TRUE(std::isnan(Gk_Func::atan2(kNaN, 1.0)));
}

struct BinCase {
    int n, k;
    double expected;
};
void PrintTo(BinCase const& c, std::ostream* os) {
    *os << "n" << c.n << "k" << c.k;
}
class GkFuncBinCoeff : public testing::TestWithParam<BinCase> {};
TEST_P(GkFuncBinCoeff, ProductOfQuotients) {
    EXPECT_EQ(Gk_Func::binCoeff(GetParam().n, GetParam().k), GetParam().expected);
}
// For 5 over 3 the product is 5/3 * 4/2 * 3/1 = 10. With k = 0 it is empty and gives 1, and k
// above n gives 0. The smallest int is written -2147483647 - 1 because the literal 2147483648 does
// not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, GkFuncBinCoeff,
    testing::Values(BinCase{5, 3, 10.0}, BinCase{5, 0, 1.0}, BinCase{5, 5, 1.0}, BinCase{3, 5, 0.0},
                    BinCase{6, 3, 20.0},
                    // No coefficient for a negative k.
                    BinCase{5, -1, 0.0},
                    // n - k would overflow an int.
                    BinCase{2147483647, -2147483647 - 1, 0.0}, BinCase{-2147483647 - 1, 1, 0.0}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.n, c.k); }));

TEST(GkFunc, BinCoeffIsNotRounded) {
    // The running product of (n - i)/(k - i) carries its rounding.
    double expected = 1.0;
    // The factors must run from 49/7 to 43/1 in this order, since another order may round
    // differently and break the exact comparison below.
    for (int i = 0; i < 7; ++i)
        expected *= static_cast<double>(49 - i) / static_cast<double>(7 - i);
    EXPECT_EQ(Gk_Func::binCoeff(49, 7), expected);
    EXPECT_NEAR(Gk_Func::binCoeff(49, 7), 85900584.0, 1e-6);
}

// Rounds to the nearest multiple of the second argument: 2.37 / 0.25 = 9.48, so 9 steps, 2.25.
// Halves go towards plus infinity, hence -0.5 to 0 and 2.5 to 3, unlike std::round, which takes
// -0.5 to -1.
TEST(GkFunc, RoundTheFraction) {
    EXPECT_EQ(Gk_Func::round(2.37, 0.25), 2.25);
    EXPECT_EQ(Gk_Func::round(-0.5, 1.0), 0.0);
    EXPECT_EQ(Gk_Func::round(2.5, 1.0), 3.0);
    EXPECT_EQ(Gk_Func::round(7.1, 0.5), 7.0);
}

// Go by the calls, not the name: they fit a test of the middle argument against the outer two,
// bounds included. 3 is outside 5 to 7 but within 1 to 7 and 3 to 7.
TEST(GkFunc, NotInRange) {
    EXPECT_TRUE(Gk_Func::notInRange(5, 3, 7));
    EXPECT_FALSE(Gk_Func::notInRange(1, 3, 7));
    EXPECT_FALSE(Gk_Func::notInRange(3, 3, 7));
}

TEST(GkFunc, ProjectConvexRatio) {
    // Fits t a / ((1 - t) b + t a): 0.5 / (1.5 + 0.5) = 0.25.
    EXPECT_EQ(Gk_Func::projectConvexRatio(0.5, 1.0, 3.0), 0.25);
    // This close to either end the ratio is returned untouched; the formula would give about
    // 1.7e-11 here.
    EXPECT_EQ(Gk_Func::projectConvexRatio(5e-11, 1.0, 3.0), 5e-11);
    EXPECT_EQ(Gk_Func::projectConvexRatio(1.0 - 5e-11, 1.0, 3.0), 1.0 - 5e-11);
    EXPECT_EQ(Gk_Func::projectConvexRatio(1.0, 2.0, 7.0), 1.0);
}

struct CompareCase {
    char const* a;
    char const* b;
    char stop;
    bool expected;
};
// Streaming a null char pointer is undefined, so null is spelled out. The stop is written as a
// number because it may be the zero character.
void PrintTo(CompareCase const& c, std::ostream* os) {
    *os << (c.a ? c.a : "null") << "~" << (c.b ? c.b : "null") << "~" << static_cast<int>(c.stop);
}
class GkFuncCompare : public testing::TestWithParam<CompareCase> {};
TEST_P(GkFuncCompare, UpToStopCharacter) {
    EXPECT_EQ(Gk_Func::compare(GetParam().a, GetParam().b, GetParam().stop), GetParam().expected);
}
// The end of a string counts as a stop, so "ab" matches "ab:", but "abc" still has a character to
// compare and fails against "ab". Text behind the stop is ignored, as in "ab:x" and "ab:y". A null
// on one side gives false.
INSTANTIATE_TEST_SUITE_P(
    Cases, GkFuncCompare,
    testing::Values(CompareCase{"ab:x", "ab:y", ':', true}, CompareCase{"ab", "abc", ':', false},
                    CompareCase{"ab", "ab:", ':', true}, CompareCase{"ab:", "ab", ':', true},
                    CompareCase{"ab", "ab", ':', true}, CompareCase{"ab", "ac", ':', false},
                    CompareCase{"", "", ':', true},
                    // Stop 0: a prefix test, either way round.
                    CompareCase{"ab", "abc", '\0', true}, CompareCase{"abc", "ab", '\0', true},
                    CompareCase{"abd", "abc", '\0', false}, CompareCase{nullptr, "ab", ':', false},
                    CompareCase{"ab", nullptr, ':', false}),
    tovrtest::NameBy([](auto const& c) {
        // The stop belongs in the name: "ab" with "abc" occurs with both stops, and GoogleTest
        // rejects duplicate test names.
        return tovrtest::ParamNames(c.a, c.b, std::string(1, c.stop));
    }));

} // namespace
