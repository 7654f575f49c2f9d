/*
 * Exercises a linear map of one variable, factor * x + offset, with its two flags, its inverse and
 * its composition. The flags let the map take short cuts: a map within tolerance of x or -x is
 * applied exactly, without using its stored factor. The tests therefore look at results on both
 * sides of the tolerance, and check that the flags still fit after compose has changed a map in
 * place.
 */
#include "Gk_LinMap.h"
#include "MathTestSupport.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using mathtest::Dumped;
using mathtest::kNaN;

TEST(GkLinMap, FlagsFollowFactorAndOffset) {
    EXPECT_TRUE(Gk_LinMap(1.0, 0.0).isTrivial());
    // Trivial covers -x as well as x, so a caller must also ask isReversing before treating the
    // map as the identity.
    EXPECT_TRUE(Gk_LinMap(-1.0, 0.0).isTrivial());
    EXPECT_TRUE(Gk_LinMap(-1.0, 0.0).isReversing());
    EXPECT_TRUE(Gk_LinMap(1.0 + 1e-11, -1e-11).isTrivial());
    EXPECT_FALSE(Gk_LinMap(1.0 + 1e-9, 0.0).isTrivial());
    EXPECT_FALSE(Gk_LinMap(1.0, 1e-9).isTrivial());
    EXPECT_FALSE(Gk_LinMap(0.0, 0.0).isReversing());
    EXPECT_FALSE(Gk_LinMap(kNaN, 0.0).isTrivial());
    EXPECT_FALSE(Gk_LinMap(kNaN, 0.0).isReversing());
}

// Factor and offset may each be off by a little, here 5e-11. Such an equality is not transitive,
// and a NaN factor makes a map unequal even to its like.
TEST(GkLinMap, EqualityWithinFuzzReal) {
    EXPECT_TRUE(Gk_LinMap(2.0, 1.0) == Gk_LinMap(2.0 + 5e-11, 1.0 - 5e-11));
    EXPECT_FALSE(Gk_LinMap(2.0, 1.0) == Gk_LinMap(2.0 + 2e-10, 1.0));
    EXPECT_FALSE(Gk_LinMap(kNaN, 1.0) == Gk_LinMap(kNaN, 1.0));
}

TEST(GkLinMap, Invert) {
    EXPECT_EQ(Gk_LinMap(-1.0, 0.0).invert(3.0), -3.0);
    // Dividing by the stored factor would give about 2.99999999997.
    EXPECT_EQ(Gk_LinMap(1.0 + 1e-11, 0.0).invert(3.0), 3.0) << "applied exactly";
    // Solves 2x + 1 = 5, so (5 - 1) / 2 = 2.
    EXPECT_EQ(Gk_LinMap(2.0, 1.0).invert(5.0), 2.0);
    EXPECT_EQ(Gk_LinMap(5e-11, 1.0).invert(5.0), 0.0) << "zero factor guarded";
}

TEST(GkLinMap, Inverse) {
    // x = (y - 1) / 2, that is 0.5 y - 0.5.
    Gk_LinMap const inverse = Gk_LinMap(2.0, 1.0).inverse();
    EXPECT_EQ(inverse.factor(), 0.5);
    EXPECT_EQ(inverse.offset(), -0.5);
    EXPECT_TRUE(Gk_LinMap(-1.0, 0.0).inverse().isReversing());
    // Unlike invert, which answers 0 for a factor near zero, inverse does not guard the division
    // and hands back an infinite factor.
    EXPECT_TRUE(std::isinf(Gk_LinMap(0.0, 1.0).inverse().factor()));
}

// With after true, other is applied to the result of self; with false, other comes first. Factor
// and offset are those expected of self afterwards.
struct ComposeCase {
    Gk_LinMap self;
    Gk_LinMap other;
    bool after;
    double factor, offset;
};
void PrintTo(ComposeCase const& c, std::ostream* os) {
    *os << c.self.factor() << "x+" << c.self.offset() << (c.after ? "_then_" : "_after_")
        << c.other.factor() << "x+" << c.other.offset();
}
class GkLinMapCompose : public testing::TestWithParam<ComposeCase> {};
TEST_P(GkLinMapCompose, Result) {
    // Compose writes into its object, so it needs a copy of the constant parameter. The returned
    // reference must be that same object for calls to be chained.
    Gk_LinMap map = GetParam().self;
    Gk_LinMap& result = map.compose(GetParam().other, GetParam().after);
    EXPECT_EQ(&result, &map);
    EXPECT_EQ(map.factor(), GetParam().factor);
    EXPECT_EQ(map.offset(), GetParam().offset);
}
// The near-trivial cases compare exactly: had 1 + 1e-11 been multiplied in, the factor would be
// about 2.00000000002 and the check would fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, GkLinMapCompose,
    testing::Values(
        // other(this(x)) = 3 (2x + 1) + 4; this(other(x)) = 2 (3x + 4) + 1.
        ComposeCase{Gk_LinMap(2.0, 1.0), Gk_LinMap(3.0, 4.0), true, 6.0, 7.0},
        ComposeCase{Gk_LinMap(2.0, 1.0), Gk_LinMap(3.0, 4.0), false, 6.0, 9.0},
        // A trivial, non-reversing other changes nothing, its factor not multiplied in.
        ComposeCase{Gk_LinMap(2.0, 1.0), Gk_LinMap(1.0 + 1e-11, 0.0), true, 2.0, 1.0},
        ComposeCase{Gk_LinMap(2.0, 1.0), Gk_LinMap(1.0 + 1e-11, 0.0), false, 2.0, 1.0},
        // Negation after: -(2x + 1).
        ComposeCase{Gk_LinMap(2.0, 1.0), Gk_LinMap(-1.0, 0.0), true, -2.0, -1.0},
        // This trivial and reversing: -(3x + 4).
        ComposeCase{Gk_LinMap(-1.0, 0.0), Gk_LinMap(3.0, 4.0), false, -3.0, -4.0},
        ComposeCase{Gk_LinMap(1.0, 0.0), Gk_LinMap(3.0, 4.0), false, 3.0, 4.0}),
    tovrtest::NameBy([](auto const& c) {
        // The order is part of the name because the first cases differ in nothing else.
        return tovrtest::ParamNames(c.self.factor(), c.self.offset(), c.other.factor(),
                                    c.other.offset(), c.after ? "after" : "before");
    }));

// Two negations cancel, -1 * -1 = 1. If the old reversing flag survived, the map would still
// negate although its factor is 1.
TEST(GkLinMap, ComposeRecomputesFlags) {
    Gk_LinMap map(-1.0, 0.0);
    map.compose(Gk_LinMap(-1.0, 0.0), true);
    EXPECT_EQ(map.factor(), 1.0);
    EXPECT_TRUE(map.isTrivial());
    EXPECT_FALSE(map.isReversing());
}

TEST(GkLinMap, Dump) {
    EXPECT_EQ(Dumped(Gk_LinMap(2.0, 1.0)), "#Map: 2.0( x) + 1.0\n");
}

} // namespace
