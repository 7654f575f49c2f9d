#include "Gk_Domain.h"
#include "Gk_Def.h"
#include "Gk_LinMap.h"
#include "MathTestSupport.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using mathtest::Dumped;
using mathtest::kInf;
using mathtest::kNaN;

void ExpectDomain(Gk_Domain const& d, double low, double high, double tol,
                  Gk_Domain::EndCondn condition) {
    EXPECT_EQ(d.low(), low);
    EXPECT_EQ(d.high(), high);
    EXPECT_EQ(d.tolerance(), tol);
    EXPECT_EQ(d.endCondition(), condition);
}

TEST(GkDomain, DefaultIsTheUnsetIntervalOfEmptyBoxes) {
    ExpectDomain(Gk_Domain(), 0.0, 0.0, Gk_Def::FuzzKnot, Gk_Domain::Unbounded);
    ExpectDomain(Gk_Domain(1.0, 2.0, 0.5), 1.0, 2.0, 0.5, Gk_Domain::Finite);
}

TEST(GkDomain, NegationMirrorsEndsAndCondition) {
    Gk_Domain const below(Gk_Domain::BoundedBelow, 1.0, 4.0, 0.1);
    ExpectDomain(-below, -4.0, -1.0, 0.1, Gk_Domain::BoundedAbove);
    ExpectDomain(below, 1.0, 4.0, 0.1, Gk_Domain::BoundedBelow);
    EXPECT_EQ((-Gk_Domain(1.0, 4.0, 0.1)).endCondition(), Gk_Domain::Finite);
    EXPECT_EQ((-Gk_Domain()).endCondition(), Gk_Domain::Unbounded);
    // A reversed interval is not repaired.
    EXPECT_EQ(Gk_Domain(3.0, 1.0, 0.0).length(), 2.0);
}

TEST(GkDomain, ContainmentRespectsBoundedEndsOnly) {
    Gk_Domain const finite(0.0, 1.0, 0.1);
    EXPECT_TRUE(finite.isContained(1.1));
    EXPECT_FALSE(finite.isContained(1.2));
    EXPECT_TRUE(finite.isContained(-0.1));
    EXPECT_FALSE(finite.isContained(kNaN));
    Gk_Domain const below(Gk_Domain::BoundedBelow, 0.0, 1.0, 0.1);
    EXPECT_TRUE(below.isContained(1e300));
    EXPECT_FALSE(below.isContained(-0.2));
    EXPECT_TRUE(Gk_Domain().isContained(-1e300));
    // The other interval's ends, whatever its condition.
    EXPECT_TRUE(finite.isContained(Gk_Domain(Gk_Domain::Unbounded, 0.5, 1.05, 0.0)));
    EXPECT_FALSE(finite.isContained(Gk_Domain(0.5, 1.5, 0.0)));
}

TEST(GkDomain, IsSame) {
    Gk_Domain const a(0.0, 1.0, 0.1);
    EXPECT_TRUE(a.isSame(Gk_Domain(0.05, 0.95, 0.0), -1.0)) << "-1 means our own tolerance";
    EXPECT_FALSE(a.isSame(Gk_Domain(0.05, 0.95, 0.0), 0.01));
    EXPECT_FALSE(a.isSame(Gk_Domain(Gk_Domain::BoundedBelow, 0.0, 1.0, 0.1), -1.0));
    // Only the bounded end counts.
    EXPECT_TRUE(Gk_Domain(Gk_Domain::BoundedBelow, 0.0, 1.0, 0.1)
                    .isSame(Gk_Domain(Gk_Domain::BoundedBelow, 0.0, 7.0, 0.1), -1.0));
    EXPECT_FALSE(a.isSame(Gk_Domain(kNaN, 1.0, 0.1), -1.0));
}

TEST(GkDomain, InsideIsStrictBeyondTolerance) {
    Gk_Domain const d(0.0, 1.0, 0.1);
    EXPECT_TRUE(d.isInside(0.5));
    EXPECT_FALSE(d.isInside(0.05));
    EXPECT_FALSE(d.isInside(0.95));
    EXPECT_FALSE(d.isInside(-0.5));
    EXPECT_FALSE(d.isInside(1.5));
    // Not a number is never inside.
    EXPECT_FALSE(d.isInside(kNaN));
    EXPECT_TRUE(d.isInside(Gk_Domain(0.2, 0.8, 0.0)));
    EXPECT_FALSE(d.isInside(Gk_Domain(0.2, 0.95, 0.0)));
    EXPECT_TRUE(Gk_Domain().isInside(42.0));
}

TEST(GkDomain, EndTestsIgnoreTheCondition) {
    Gk_Domain const d(Gk_Domain::Unbounded, 0.0, 1.0, 0.1);
    EXPECT_TRUE(d.isLow(0.05));
    EXPECT_TRUE(d.isHigh(1.05));
    EXPECT_TRUE(d.isBoundary(-0.1));
    EXPECT_FALSE(d.isBoundary(0.5));
    EXPECT_TRUE(d.isBelow(-0.2));
    EXPECT_FALSE(d.isBelow(-0.1));
    EXPECT_TRUE(d.isAbove(1.2));
    EXPECT_FALSE(d.isAbove(1.1));
}

TEST(GkDomain, ExtendByValue) {
    Gk_Domain unset;
    EXPECT_TRUE(unset.extend(2.0));
    ExpectDomain(unset, 2.0, 2.0, Gk_Def::FuzzKnot, Gk_Domain::Finite);

    Gk_Domain d(0.0, 1.0, 0.1);
    EXPECT_FALSE(d.extend(1.05));
    ExpectDomain(d, 0.0, 1.0, 0.1, Gk_Domain::Finite);
    EXPECT_TRUE(d.extend(1.5));
    ExpectDomain(d, 0.0, 1.5, 0.1, Gk_Domain::Finite);
    EXPECT_TRUE(d.extend(-3.0));
    ExpectDomain(d, -3.0, 1.5, 0.1, Gk_Domain::Finite);

    // Beyond an unbounded side nothing moves.
    Gk_Domain below(Gk_Domain::BoundedBelow, 0.0, 1.0, 0.1);
    EXPECT_FALSE(below.extend(50.0));
    EXPECT_EQ(below.high(), 1.0);
}

TEST(GkDomain, ExtendByNaNChangesNothing) {
    Gk_Domain unset;
    EXPECT_FALSE(unset.extend(kNaN));
    EXPECT_EQ(unset.endCondition(), Gk_Domain::Unbounded);
    Gk_Domain d(0.0, 1.0, 0.1);
    EXPECT_FALSE(d.extend(kNaN));
    ExpectDomain(d, 0.0, 1.0, 0.1, Gk_Domain::Finite);
    EXPECT_TRUE(d.extend(kInf));
    EXPECT_EQ(d.high(), kInf);
}

TEST(GkDomain, ExtendByInterval) {
    Gk_Domain unset(Gk_Domain::Unbounded, 0.0, 0.0, 0.5);
    EXPECT_TRUE(unset.extend(Gk_Domain(1.0, 3.0, 0.0)));
    ExpectDomain(unset, 1.0, 3.0, 0.5, Gk_Domain::Finite);
    EXPECT_FALSE(unset.extend(Gk_Domain(1.2, 2.0, 0.0)));
    // Only the other's bounded ends count.
    EXPECT_TRUE(unset.extend(Gk_Domain(Gk_Domain::BoundedAbove, -100.0, 7.0, 0.0)));
    ExpectDomain(unset, 1.0, 7.0, 0.5, Gk_Domain::Finite);
    EXPECT_FALSE(unset.extend(Gk_Domain(Gk_Domain::Unbounded, -100.0, 100.0, 0.0)));
}

TEST(GkDomain, ExpandMovesBoundedEnds) {
    Gk_Domain d(0.0, 1.0, 0.1);
    EXPECT_TRUE(d.expand(1.0));
    ExpectDomain(d, -1.0, 2.0, 0.1, Gk_Domain::Finite);
    EXPECT_TRUE(d.expand(-0.5));
    ExpectDomain(d, -0.5, 1.5, 0.1, Gk_Domain::Finite);
    Gk_Domain unset;
    EXPECT_TRUE(unset.expand(1.0));
    ExpectDomain(unset, 0.0, 0.0, Gk_Def::FuzzKnot, Gk_Domain::Unbounded);
}

TEST(GkDomain, Degenerate) {
    EXPECT_TRUE(Gk_Domain(1.0, 1.05, 0.1).isDegenerate());
    EXPECT_FALSE(Gk_Domain(1.0, 1.1, 0.1).isDegenerate());
    EXPECT_FALSE(Gk_Domain(Gk_Domain::BoundedBelow, 1.0, 1.0, 0.1).isDegenerate());
}

TEST(GkDomain, ApplyMapsEndsAndTolerance) {
    Gk_Domain d(0.0, 1.0, 0.1);
    d.apply(Gk_LinMap(-2.0, 1.0));
    ExpectDomain(d, -1.0, 1.0, 0.2, Gk_Domain::Finite);

    Gk_Domain below(Gk_Domain::BoundedBelow, 0.0, 5.0, 0.1);
    below.apply(Gk_LinMap(-2.0, 1.0));
    // The unbounded end keeps its stored value, then the two swap places.
    ExpectDomain(below, 5.0, 1.0, 0.2, Gk_Domain::BoundedAbove);

    // A trivial map is applied exactly, without its factor; the tolerance still takes it.
    Gk_Domain exact(0.1, 0.3, 0.1);
    exact.apply(Gk_LinMap(1.0 + 1e-11, 5e-11));
    ExpectDomain(exact, 0.1, 0.3, 0.1 * (1.0 + 1e-11), Gk_Domain::Finite);
    Gk_Domain negated(0.1, 0.3, 0.1);
    negated.apply(Gk_LinMap(-1.0, 0.0));
    ExpectDomain(negated, -0.3, -0.1, 0.1, Gk_Domain::Finite);
}

TEST(GkDomain, MapToNeverReverses) {
    Gk_LinMap const map = Gk_Domain(0.0, 2.0, 0.0).mapTo(Gk_Domain(10.0, 20.0, 0.0));
    EXPECT_EQ(map.factor(), 5.0);
    EXPECT_EQ(map.offset(), 10.0);
    EXPECT_FALSE(map.isTrivial());
    EXPECT_FALSE(map.isReversing());
    EXPECT_FALSE(Gk_Domain(0.0, 2.0, 0.0).mapTo(Gk_Domain(20.0, 10.0, 0.0)).isReversing());
    // A zero-length source gives an infinite factor, which the flags describe.
    Gk_LinMap const degenerate = Gk_Domain(1.0, 1.0, 0.0).mapTo(Gk_Domain(0.0, 1.0, 0.0));
    EXPECT_TRUE(std::isinf(degenerate.factor()));
    EXPECT_FALSE(degenerate.isTrivial());
}

TEST(GkDomain, Stick) {
    Gk_Domain const d(0.0, 1.0, 0.1);
    EXPECT_EQ(d.stick(1.05), 1.0);
    EXPECT_EQ(d.stick(5.0), 1.0);
    EXPECT_EQ(d.stick(-5.0), 0.0);
    EXPECT_EQ(d.stick(0.05), 0.0);
    EXPECT_EQ(d.stick(0.5), 0.5);
    // Both ends within tolerance: the low end wins.
    EXPECT_EQ(Gk_Domain(0.0, 0.1, 0.1).stick(0.05), 0.0);
}

struct IntersectionCase {
    Gk_Domain self;
    Gk_Domain other;
    double low, high;
};
void PrintTo(IntersectionCase const& c, std::ostream* os) {
    *os << "[" << c.self.low() << "," << c.self.high() << "]^[" << c.other.low() << ","
        << c.other.high() << "]";
}
class GkDomainIntersection : public testing::TestWithParam<IntersectionCase> {};
TEST_P(GkDomainIntersection, TakesContainedEndsOfOther) {
    ExpectDomain(GetParam().self.intersection(GetParam().other), GetParam().low, GetParam().high,
                 Gk_Def::FuzzKnot, Gk_Domain::Finite);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, GkDomainIntersection,
    testing::Values(
        // Disjoint intervals keep this interval's ends, as translators have always received.
        IntersectionCase{Gk_Domain(0.0, 1.0, 0.0), Gk_Domain(2.0, 3.0, 0.0), 0.0, 1.0},
        IntersectionCase{Gk_Domain(0.0, 1.0, 0.0), Gk_Domain(0.5, 3.0, 0.0), 0.5, 1.0},
        IntersectionCase{Gk_Domain(0.0, 1.0, 0.1), Gk_Domain(-0.05, 0.5, 0.0), -0.05, 0.5},
        IntersectionCase{Gk_Domain(0.0, 1.0, 0.0), Gk_Domain(-1.0, 2.0, 0.0), 0.0, 1.0},
        IntersectionCase{Gk_Domain(Gk_Domain::BoundedBelow, 0.0, 1.0, 0.0),
                         Gk_Domain(0.5, 30.0, 0.0), 0.5, 30.0}),
    tovrtest::NameBy([](auto const& c) {
        return tovrtest::ParamNames(c.self.low(), c.self.high(), c.other.low(), c.other.high());
    }));

TEST(GkDomain, Locate) {
    EXPECT_EQ(Gk_Domain(2.0, 4.0, 0.0).locate(0.25), 2.5);
    EXPECT_EQ(Gk_Domain(2.0, 4.0, 0.0).locate(1.0), 4.0);
}

// The parameter the translators' stepping gives: the reference for values a few periods away.
double Stepped(double x, double low, double high) {
    double const period = std::fabs(high - low);
    while (x > high)
        x -= period;
    while (!(x + Gk_Def::FuzzReal >= low))
        x += period;
    return x < low ? low : x;
}

TEST(GkDomainPrincipalParam, StepsByThePeriod) {
    Gk_Domain const d(0.0, TOVR2PI, 0.0);
    EXPECT_EQ(d.principalParam(7.0), 7.0 - TOVR2PI);
    EXPECT_NEAR(d.principalParam(7.0), 0.716814692820414, 1e-15);
    for (double x : {-700.0, -7.0, -1e-11, 0.0, 3.0, TOVR2PI, 100.0, 6000.0})
        EXPECT_EQ(d.principalParam(x), Stepped(x, 0.0, TOVR2PI)) << x;
    EXPECT_EQ(d.principalParam(-1e-11), 0.0) << "within FuzzReal below low: clamped";
    EXPECT_EQ(Gk_Domain(Gk_Domain::BoundedBelow, 0.0, 1.0, 0.0).principalParam(7.5), 7.5);
}

TEST(GkDomainPrincipalParam, NonFiniteValuesComeBack) {
    Gk_Domain const d(0.0, TOVR2PI, 0.0);
    EXPECT_TRUE(std::isnan(d.principalParam(kNaN)));
    EXPECT_EQ(d.principalParam(kInf), kInf);
    EXPECT_EQ(d.principalParam(-kInf), -kInf);
    EXPECT_EQ(Gk_Domain(0.0, kInf, 0.0).principalParam(5.0), 5.0);
    EXPECT_EQ(Gk_Domain(kNaN, 1.0, 0.0).principalParam(5.0), 5.0);
    EXPECT_EQ(Gk_Domain(1.0, 1.0, 0.0).principalParam(5.0), 5.0) << "a zero period";
}

TEST(GkDomainPrincipalParam, FarValuesAreReducedInBoundedTime) {
    Gk_Domain const d(0.0, TOVR2PI, 0.0);
    for (double x : {1e12, -1e12, 1e300, -1e300, 1.7e308}) {
        double const r = d.principalParam(x);
        EXPECT_GE(r, 0.0) << x;
        EXPECT_LE(r, TOVR2PI) << x;
    }
    EXPECT_NEAR(d.principalParam(1e12), std::fmod(1e12, TOVR2PI), 1e-3);
    EXPECT_NEAR(d.principalParam(-1e12), TOVR2PI - std::fmod(1e12, TOVR2PI), 1e-3);

    // A period too small to change the value by a step.
    Gk_Domain const tiny(0.0, 1e-300, 0.0);
    double const r = tiny.principalParam(1.0);
    EXPECT_GE(r, 0.0);
    EXPECT_LE(r, 1e-300);
    // Distances to the interval beyond the largest double.
    Gk_Domain const top(1.7e308 - 1e292, 1.7e308, 0.0);
    double const far = top.principalParam(-1.7e308);
    EXPECT_GE(far, top.low());
    EXPECT_LE(far, top.high());
    double const wide = Gk_Domain(1e308, 3.14159, 0.0).principalParam(17.9);
    EXPECT_TRUE(std::isfinite(wide));
    EXPECT_GE(wide, 1e308);
    // Reversed ends are not repaired, yet the reduction ends.
    double const reversed = Gk_Domain(1.0, 0.0, 0.0).principalParam(1e15);
    EXPECT_TRUE(std::isfinite(reversed));
}

TEST(GkDomain, DumpWritesTheEnds) {
    EXPECT_EQ(Dumped(Gk_Domain(0.0, 1.0, 0.5)), "Domain( 0.0, 1.0)");
    EXPECT_EQ(Dumped(Gk_Domain(Gk_Domain::Unbounded, -2.5, 3.0, 0.0)), "Domain( -2.5, 3.0)");
}

} // namespace
