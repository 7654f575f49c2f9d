/*
 * Checks what points of both dimensions inherit from their common base: clamped indexing, a
 * coordinate count that bounds the loops, arithmetic, distance and tolerance tests, text output,
 * and the reference count used by the handles. Two small subclasses make hidden behaviour visible,
 * one by answering doubled coordinates, the other by counting destructions. A parameterized test
 * sets an abort request before each named operation and expects it to throw once. Plain operators
 * must leave such a request pending.
 */
#include "TOVRPoint.h"
#include "MathTestSupport.h"
#include "TOVRParamName.h"
#include "TOVRPoint2D.h"
#include "TOVRPoint3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using mathtest::AbortSafe;
using mathtest::Dumped;
using mathtest::ExpectCoords;
using mathtest::kInf;
using mathtest::kNaN;

// A point whose const indexer answers twice the stored coordinate: shows which operations read
// another point through its virtual indexer.
class DoublingPoint : public TOVRPoint3D {
public:
    using TOVRPoint3D::TOVRPoint3D;
    // Declaring this operator hides the base class's other indexer, so the using declaration below
    // brings the writable one back.
    double operator[](int i) const override { return 2.0 * TOVRPoint3D::operator[](i); }
    using TOVRPoint3D::operator[];
};

// Counts its destructions: shows what the handles delete.
class CountedPoint : public TOVRPoint3D {
public:
    explicit CountedPoint(int& deaths) : _deaths(deaths) {}
    ~CountedPoint() override { ++_deaths; }

private:
    // Refers to a counter owned by the test, which must outlive the last handle on this point.
    int& _deaths;
};

TEST(Point, IndexIsClamped) {
    TOVRPoint3D p(1.0, 2.0, 3.0);
    // The const reference selects the reading indexer, while p[9] below goes through the writing
    // one. Both clamp to the nearest valid index.
    TOVRPoint3D const& cp = p;
    EXPECT_EQ(cp[-5], 1.0);
    EXPECT_EQ(cp[7], 3.0);
    p[9] = 8.0;
    ExpectCoords(p, 1.0, 2.0, 8.0);
    TOVRPoint2D const q(4.0, 5.0);
    // The limit is the point's own dimension: index 2 falls back to 1 here.
    EXPECT_EQ(q[2], 5.0);
    EXPECT_EQ(q[-1], 4.0);
}

TEST(Point, PlainPointHasNoDimensionOfItsOwn) {
    TOVRPoint p(3);
    p[0] = 1.0;
    p[1] = 2.0;
    p[2] = 2.0;
    // GetDimension answers -1 for the base class, yet Length and the dump use the count given to
    // the constructor: the root of 1 + 4 + 4 is 3.
    EXPECT_EQ(p.GetDimension(), -1);
    EXPECT_EQ(p.Length(), 3.0);
    EXPECT_EQ(Dumped(p), "1.0 2.0 2.0 ");
    EXPECT_EQ(TOVRPoint2D().GetDimension(), 2);
    EXPECT_EQ(TOVRPoint3D().GetDimension(), 3);
}

TEST(Point, DimensionOutsideTheStoreIsClamped) {
    // Asks for seven coordinates and gets three. Nine writes then land on valid slots, and the
    // length is the root of 3 times 4.
    TOVRPoint big(7);
    for (int i = 0; i < 9; ++i)
        big[i] = 2.0;
    EXPECT_EQ(big.Length(), std::sqrt(12.0)) << "three coordinates, no more";
    EXPECT_EQ(Dumped(big), "2.0 2.0 2.0 ");

    // A negative count becomes 0. Indices 5 and -3 then both reach the same slot, while length and
    // dump see no coordinates.
    TOVRPoint none(-4);
    none[5] = 9.0; // stays inside the store
    EXPECT_EQ(static_cast<TOVRPoint const&>(none)[-3], 9.0);
    EXPECT_EQ(none.Length(), 0.0);
    EXPECT_EQ(Dumped(none), "");
}

TEST(Point, BaseAssignmentCopiesThreeIndexedCoordinates) {
    TOVRPoint p(3);
    // The cast calls the base assignment, which reads indices 0 to 2. Index 2 of the 2-D source
    // clamps to its last coordinate, hence the second 5.
    static_cast<TOVRPoint&>(p) = TOVRPoint2D(4.0, 5.0);
    ExpectCoords(p, 4.0, 5.0, 5.0);
    EXPECT_EQ(Dumped(p), "4.0 5.0 5.0 ") << "the dimension stays";
}

TEST(Point, CopyNeverCopiesTheCount) {
    TOVRPoint3DHandle held(new TOVRPoint3D(1.0, 2.0, 3.0));
    ASSERT_EQ(held->GetReferenceCount(), 1);
    // The count tells how many handles hold one particular object. A copy is held by none, so it
    // starts at 0, and assignment leaves its count alone too.
    TOVRPoint3D copy(*held);
    EXPECT_EQ(copy.GetReferenceCount(), 0);
    copy = *held;
    EXPECT_EQ(copy.GetReferenceCount(), 0);
    ExpectCoords(copy, 1.0, 2.0, 3.0);
}

TEST(Point, DivisionByZeroLeavesThePoint) {
    // Both zeros compare equal to 0, so neither Divide nor the operators may produce infinities.
    for (double zero : {0.0, -0.0}) {
        TOVRPoint3D p(1.0, 2.0, 3.0);
        p.Divide(zero);
        ExpectCoords(p, 1.0, 2.0, 3.0);
        p /= zero;
        ExpectCoords(p, 1.0, 2.0, 3.0);
        ExpectCoords(p / zero, 1.0, 2.0, 3.0);
    }
    TOVRPoint3D p(1.0, 2.0, 3.0);
    p.Divide(kNaN);
    EXPECT_TRUE(std::isnan(p[0])) << "not-a-number does not compare equal to 0 and divides";
    TOVRPoint3D q(1.0, 2.0, 3.0);
    q.Divide(2.0);
    ExpectCoords(q, 0.5, 1.0, 1.5);
}

TEST(Point, ArithmeticOverTheDimension) {
    TOVRPoint3D p(1.0, 2.0, 3.0);
    p.Add(TOVRPoint3D(1.0, 1.0, 1.0));
    ExpectCoords(p, 2.0, 3.0, 4.0);
    p.Substract(TOVRPoint3D(2.0, 2.0, 2.0));
    ExpectCoords(p, 0.0, 1.0, 2.0);
    p.Multiply(3.0);
    ExpectCoords(p, 0.0, 3.0, 6.0);
    p.Negate();
    ExpectCoords(p, -0.0, -3.0, -6.0);

    // A 2-D point added to a 3-D one: reported, then done over the 3-D point's dimension,
    // reading the 2-D point through its clamped indexer.
    TOVRPoint3D r(1.0, 1.0, 1.0);
    r.Add(TOVRPoint2D(4.0, 5.0));
    // The third coordinate is 1 + 5, because index 2 of the 2-D point reads its 5 again.
    ExpectCoords(r, 5.0, 6.0, 6.0);
    TOVRPoint2D s(1.0, 1.0);
    // The left-hand point sets the dimension, so the 6 is never used.
    s.Add(TOVRPoint3D(4.0, 5.0, 6.0));
    EXPECT_EQ(s[0], 5.0);
    EXPECT_EQ(s[1], 6.0);
}

TEST(Point, OtherPointsAreReadThroughTheirIndexer) {
    DoublingPoint const d(1.0, 2.0, 3.0);
    TOVRPoint3D p;
    p.Add(d);
    ExpectCoords(p, 2.0, 4.0, 6.0);
    ExpectCoords(TOVRPoint3D(d), 2.0, 4.0, 6.0);
    ExpectCoords(TOVRPoint3D() + d, 2.0, 4.0, 6.0);
    EXPECT_EQ(TOVRPoint3D(1.0, 0.0, 0.0) * d, 2.0);
    // DistanceTo reads both stores directly.
    EXPECT_EQ(TOVRPoint3D().DistanceTo(d), std::sqrt(14.0));
}

TEST(Point, CopyInWritesOnlyThisDimension) {
    TOVRPoint3D target(7.0, 8.0, 9.0);
    // The 2-D source overwrites two coordinates, and the target keeps its third, 9, as well as its
    // dimension.
    TOVRPoint2D(1.0, 2.0).CopyIn(target);
    ExpectCoords(target, 1.0, 2.0, 9.0);
    EXPECT_EQ(target.GetDimension(), 3);
}

TEST(Point, DistanceTo) {
    EXPECT_EQ(TOVRPoint3D(1.0, 2.0, 3.0).DistanceTo(TOVRPoint3D(4.0, 6.0, 3.0)), 5.0);
    EXPECT_EQ(TOVRPoint2D(1.0, 2.0).DistanceTo(TOVRPoint2D(4.0, 6.0)), 5.0);
    EXPECT_TRUE(std::isnan(TOVRPoint3D(kNaN, 0.0, 0.0).DistanceTo(TOVRPoint3D())));
    EXPECT_EQ(TOVRPoint3D(kInf, 0.0, 0.0).DistanceTo(TOVRPoint3D()), kInf);
}

TEST(Point, WithinToleranceUsesMagnitudes) {
    // The tolerance -1 is used as 1, and a distance of 0.5 lies within it. The next check shows
    // that the limit itself is included.
    EXPECT_TRUE(TOVRPoint2D(0.0, 0.0).IsWithinTolerance(TOVRPoint2D(0.5, 0.0), -1.0));
    EXPECT_TRUE(TOVRPoint2D(0.0, 0.0).IsWithinTolerance(TOVRPoint2D(1.0, 0.0), 1.0));
    EXPECT_FALSE(TOVRPoint2D(0.0, 0.0).IsWithinTolerance(TOVRPoint2D(0.0, 1.5), 1.0));
    // A distance that is not a number fails each comparison, even against an infinite tolerance.
    EXPECT_FALSE(TOVRPoint3D(kNaN, 0.0, 0.0).IsWithinTolerance(TOVRPoint3D(), kInf));
    // One tolerance per coordinate, again by magnitude. The last is 0 and demands an exact match,
    // so even 1e-300 is refused below.
    TOVRPoint3D const tols(-0.1, 1.0, 0.0);
    EXPECT_TRUE(TOVRPoint3D().IsWithinTolerance(TOVRPoint3D(0.1, -1.0, 0.0), tols));
    EXPECT_FALSE(TOVRPoint3D().IsWithinTolerance(TOVRPoint3D(0.1, -1.0, 1e-300), tols));
    // A point without coordinates has nothing that could differ, so tolerance 0 is met.
    EXPECT_TRUE(TOVRPoint(0).IsWithinTolerance(TOVRPoint3D(1.0, 1.0, 1.0), 0.0));
}

// Every checking point takes a pending abort request, once.
struct AbortCase {
    char const* name;
    // Takes the point by reference to writable data, since some of the operations change it.
    std::function<void(TOVRPoint3D&)> call;
};
void PrintTo(AbortCase const& c, std::ostream* os) {
    *os << c.name;
}
// AbortSafe is already a fixture, so only the parameter interface is added. TestWithParam would
// bring in a second testing::Test base.
class PointAbort : public AbortSafe, public testing::WithParamInterface<AbortCase> {};
TEST_P(PointAbort, CheckingPointThrowsOnce) {
    TOVRPoint3D p(1.0, 2.0, 3.0);
    Gk_ErrMgr::setAbort();
    EXPECT_THROW(GetParam().call(p), TOVRAbortException);
    // Clears the state of being within a throw before the second call. That call must pass,
    // because the first throw used up the request.
    TOVRUnrecoverableError::SetWithinThrow(false);
    EXPECT_NO_THROW(GetParam().call(p));
}
INSTANTIATE_TEST_SUITE_P(
    Operations, PointAbort,
    testing::Values(
        AbortCase{"Add", [](TOVRPoint3D& p) { p.Add(TOVRPoint3D()); }},
        AbortCase{"Substract", [](TOVRPoint3D& p) { p.Substract(TOVRPoint3D()); }},
        AbortCase{"DistanceTo", [](TOVRPoint3D& p) { (void)p.DistanceTo(TOVRPoint3D()); }},
        AbortCase{"CopyIn",
                  [](TOVRPoint3D& p) {
                      TOVRPoint3D target;
                      p.CopyIn(target);
                  }},
        AbortCase{"IsWithinTolerance",
                  [](TOVRPoint3D& p) { (void)p.IsWithinTolerance(TOVRPoint3D(), 1.0); }},
        AbortCase{"IsWithinTolerances",
                  [](TOVRPoint3D& p) { (void)p.IsWithinTolerance(TOVRPoint3D(), TOVRPoint3D()); }}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.name); }));

TEST_F(AbortSafe, PlainOperatorsAreNoCheckingPoints) {
    Gk_ErrMgr::setAbort();
    TOVRPoint3D p(1.0, 2.0, 3.0);
    p += TOVRPoint3D(1.0, 1.0, 1.0);
    p = p - TOVRPoint3D(1.0, 1.0, 1.0);
    // The request is still pending after both operators, so neither looked at it.
    EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
}

TEST(Point, Dump) {
    EXPECT_EQ(Dumped(TOVRPoint3D(1.0, 2.0, 3.0)), "1.0 2.0 3.0 ");
    // Large values switch to exponent form, and a blank follows each coordinate, the last one
    // included.
    EXPECT_EQ(Dumped(TOVRPoint2D(-0.5, 1e20)), "-0.5 1.0E+20 ");
}

TEST(PointHandle, SharesAndDeletesWithTheLastHandle) {
    // Declared outside the inner block, so it can still be read after the handles are gone.
    int deaths = 0;
    {
        TOVRPoint3DHandle a(new CountedPoint(deaths));
        // Built from the raw pointer, not from the other handle. The count lives in the point
        // itself, so the two still share it and it reaches 2.
        TOVRPointHandle b(a.operator->());
        EXPECT_EQ(a->GetReferenceCount(), 2);
        EXPECT_TRUE(b == static_cast<TOVRPoint*>(a));
        EXPECT_TRUE(b.IsValid());
        TOVRPoint3DHandle c(a);
        EXPECT_TRUE(c == a);
        EXPECT_FALSE(c < a);
        // Assigning an empty handle gives up only this handle's share. The point lives on through
        // a and b.
        c = TOVRPoint3DHandle();
        EXPECT_FALSE(c.IsValid());
        EXPECT_EQ(deaths, 0);
    }
    // Exactly 1: the point was deleted with the last handle and not once per handle.
    EXPECT_EQ(deaths, 1);
    TOVRPoint2DHandle empty;
    EXPECT_TRUE(empty == nullptr);
}

} // namespace
