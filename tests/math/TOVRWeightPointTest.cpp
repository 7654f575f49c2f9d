/*
 * Exercises the 2D and 3D weighted points, which store homogeneous coordinates: x, y and z already
 * multiplied by the weight, and the weight beside them. ExpectWeighted looks at the stored
 * numbers, while GetCoords divides by the weight to give the Cartesian point, so many tests check
 * both. Arithmetic between weighted points treats the weight as one more component. Operations
 * with plain points leave it alone.
 */
#include "MathTestSupport.h"
#include "TOVRPoint2D.h"
#include "TOVRPoint3D.h"
#include "TOVRWeightPoint2D.h"
#include "TOVRWeightPoint3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mathtest::AbortSafe;
using mathtest::Dumped;
using mathtest::ExpectCoords;
using mathtest::kNaN;

// Stored coordinates (x, y) and weight w.
void ExpectWeighted(TOVRWeightPoint2D const& p, double x, double y, double w) {
    // The third coordinate read from a 2D weighted point is its weight, hence w in the place of z.
    ExpectCoords(p, x, y, w);
    EXPECT_EQ(p.GetWeight(), w);
}
void ExpectWeighted(TOVRWeightPoint3D const& p, double x, double y, double z, double w) {
    ExpectCoords(p, x, y, z);
    EXPECT_EQ(p[3], w);
    EXPECT_EQ(p.GetWeight(), w);
}

TEST(WeightPoint, FromCartesianOrWeightedPoint) {
    // With true the point is Cartesian and gets multiplied: (1, 2) * 2 is stored as (2, 4). With
    // false the coordinates are stored as given.
    TOVRWeightPoint2D const cartesian(TOVRPoint2D(1.0, 2.0), 2.0, true);
    ExpectWeighted(cartesian, 2.0, 4.0, 2.0);
    // The result is a plain 2D point, whose third reading repeats y; the last 2.0 is not the
    // weight.
    ExpectCoords(cartesian.GetCoords(), 1.0, 2.0, 2.0);
    EXPECT_EQ(cartesian[9], 2.0) << "at and above the dimension: the weight";
    EXPECT_EQ(cartesian[-3], 2.0);
    // The weight counts in the length: 4 + 16 + 4 = 24.
    EXPECT_EQ(cartesian.Length(), std::sqrt(24.0));

    TOVRWeightPoint2D const weighted(TOVRPoint2D(1.0, 2.0), 2.0, false);
    ExpectWeighted(weighted, 1.0, 2.0, 2.0);
    ExpectCoords(weighted.GetCoords(), 0.5, 1.0, 1.0);
    ExpectWeighted(TOVRWeightPoint2D(TOVRPoint2D(1.0, 2.0), 1.0, true), 1.0, 2.0, 1.0);
    // Not a number differs from 1: the coordinates are weighted.
    EXPECT_TRUE(std::isnan(TOVRWeightPoint2D(TOVRPoint2D(1.0, 2.0), kNaN, true)[0]));
}

TEST(WeightPoint, DefaultAndValueConstruction) {
    TOVRWeightPoint3D const none;
    ExpectWeighted(none, 0.0, 0.0, 0.0, 0.0);
    TOVRWeightPoint3D const stored(TOVRPoint3D(2.0, 4.0, 6.0), 0.0, false);
    // A zero weight divides nothing.
    ExpectCoords(stored.GetCoords(), 2.0, 4.0, 6.0);
    // One value fills the coordinates and the weight alike, so the Cartesian point is (1, 1, 1).
    TOVRWeightPoint3D three(3.0);
    ExpectWeighted(three, 3.0, 3.0, 3.0, 3.0);
    ExpectCoords(three.GetCoords(), 1.0, 1.0, 1.0);
    EXPECT_EQ(three.GetDimension(), 3);
    EXPECT_EQ(TOVRWeightPoint2D(1.0).GetDimension(), 2);
}

TEST(WeightPoint, WeightAndCoordinates) {
    TOVRWeightPoint2D p(TOVRPoint2D(2.0, 4.0), 2.0, false);
    // Changing the weight leaves the stored (2, 4) as it is, so the Cartesian point moves from (1,
    // 2) to (0.5, 1).
    p.SetWeight(4.0);
    ExpectCoords(p.GetCoords(), 0.5, 1.0, 1.0);
    ExpectCoords(p.GetWeightedCoords(), 2.0, 4.0, 4.0);
    p.SetWeightedCoords(TOVRPoint2D(8.0, 12.0));
    ExpectWeighted(p, 8.0, 12.0, 4.0);
}

TEST(WeightPoint, ShiftMovesTheCartesianPoint) {
    TOVRWeightPoint2D p(TOVRPoint2D(2.0, 4.0), 2.0, false);
    // The shift is scaled by the weight before it is added: (2, 4) + 2 * (1, 1) = (4, 6), which
    // moves the Cartesian point from (1, 2) to (2, 3).
    p.Shift(TOVRPoint2D(1.0, 1.0));
    ExpectWeighted(p, 4.0, 6.0, 2.0);
    ExpectCoords(p.GetCoords(), 2.0, 3.0, 3.0);
}

TEST(WeightPoint, NegateGoesThroughMultiplyAndKeepsTheCartesianPoint) {
    TOVRWeightPoint3D p(TOVRPoint3D(2.0, 4.0, 6.0), 2.0, false);
    // The weight changes sign too, so the quotients, and with them the Cartesian point, stay the
    // same.
    p.Negate();
    ExpectWeighted(p, -2.0, -4.0, -6.0, -2.0);
    ExpectCoords(p.GetCoords(), 1.0, 2.0, 3.0);
    ExpectWeighted(-p, 2.0, 4.0, 6.0, 2.0);
}

TEST(WeightPoint, HomogeneousArithmetic) {
    TOVRWeightPoint2D const a(TOVRPoint2D(2.0, 4.0), 2.0, false);
    TOVRWeightPoint2D const b(TOVRPoint2D(1.0, 1.0), 1.0, false);
    ExpectWeighted(a + b, 3.0, 5.0, 3.0);
    ExpectWeighted(a - b, 1.0, 3.0, 1.0);
    ExpectWeighted(a * 2.0, 4.0, 8.0, 4.0);
    ExpectWeighted(0.5 * a, 1.0, 2.0, 1.0);
    ExpectWeighted(a / 2.0, 1.0, 2.0, 1.0);
    // Dividing by zero leaves the point unchanged instead of giving infinities.
    ExpectWeighted(a / 0.0, 2.0, 4.0, 2.0);
    EXPECT_EQ(a * b, 2.0 + 4.0 + 2.0);
    TOVRWeightPoint2D c = a;
    c += b;
    ExpectWeighted(c, 3.0, 5.0, 3.0);
    c -= b;
    ExpectWeighted(c, 2.0, 4.0, 2.0);
    c *= 3.0;
    ExpectWeighted(c, 6.0, 12.0, 6.0);
    // Negative zero compares equal to zero and is ignored the same way.
    c /= -0.0;
    ExpectWeighted(c, 6.0, 12.0, 6.0);
    c /= 6.0;
    ExpectWeighted(c, 1.0, 2.0, 1.0);
    c.Divide(0.0);
    ExpectWeighted(c, 1.0, 2.0, 1.0);
    c.Divide(2.0);
    ExpectWeighted(c, 0.5, 1.0, 0.5);
}

TEST(WeightPoint, PointOperationsCarryTheWeight) {
    TOVRWeightPoint3D p(TOVRPoint3D(2.0, 4.0, 6.0), 2.0, false);
    TOVRWeightPoint3D const q(TOVRPoint3D(1.0, 1.0, 1.0), 1.0, false);
    p.Add(q);
    ExpectWeighted(p, 3.0, 5.0, 7.0, 3.0);
    p.Substract(q);
    ExpectWeighted(p, 2.0, 4.0, 6.0, 2.0);
    TOVRWeightPoint3D target;
    p.CopyIn(target);
    ExpectWeighted(target, 2.0, 4.0, 6.0, 2.0);
    // A weighted point of the other dimension still gives its weight.
    p.Add(TOVRWeightPoint2D(TOVRPoint2D(1.0, 1.0), 5.0, false));
    // 2 + 5 = 7: the weight is added though the dimensions differ.
    EXPECT_EQ(p.GetWeight(), 7.0);
}

TEST(WeightPoint, PlainPointsLeaveTheWeight) {
    TOVRWeightPoint3D p(TOVRPoint3D(2.0, 4.0, 6.0), 2.0, false);
    p.Add(TOVRPoint3D(1.0, 1.0, 1.0));
    ExpectWeighted(p, 3.0, 5.0, 7.0, 2.0);
    TOVRPoint3D plain(9.0, 9.0, 9.0);
    // A plain target receives the stored coordinates, not the Cartesian ones divided by the weight
    // 2.
    p.CopyIn(plain);
    ExpectCoords(plain, 3.0, 5.0, 7.0);
}

TEST(WeightPoint, BaseAssignmentCopiesTheWeightIntoTheThirdCoordinate) {
    TOVRPoint plain(3);
    // The cast selects the assignment of the base class; the third coordinate of the source reads
    // as its weight, 7.
    static_cast<TOVRPoint&>(plain) = TOVRWeightPoint2D(TOVRPoint2D(1.0, 2.0), 7.0, false);
    ExpectCoords(plain, 1.0, 2.0, 7.0);
    TOVRWeightPoint3D w;
    w = TOVRWeightPoint3D(TOVRPoint3D(1.0, 2.0, 3.0), 4.0, false);
    ExpectWeighted(w, 1.0, 2.0, 3.0, 4.0);
    EXPECT_EQ(w.Copy().GetWeight(), 4.0);
}

TEST(WeightPoint, ToleranceComparesTheHomogeneousVectors) {
    TOVRWeightPoint2D const a(TOVRPoint2D(1.0, 2.0), 1.0, false);
    TOVRWeightPoint2D const b(TOVRPoint2D(2.0, 4.0), 2.0, false);
    ASSERT_EQ(a.GetCoords()[0], b.GetCoords()[0]);
    EXPECT_FALSE(a.IsWithinTolerance(b, 0.5)) << "the same Cartesian point, other weights";
    // The sign of the tolerance is ignored: the components differ by 1, 2 and 1, and none exceeds
    // 2.
    EXPECT_TRUE(a.IsWithinTolerance(b, -2.0));
    TOVRWeightPoint2D const tols(TOVRPoint2D(1.0, 2.0), 0.5, false);
    EXPECT_FALSE(a.IsWithinTolerance(b, tols)) << "weights differ by 1, tolerance 0.5";
    // The limits are inclusive: differences 1, 2, 1 against tolerances 1, 2, 1.
    EXPECT_TRUE(a.IsWithinTolerance(b, TOVRWeightPoint2D(TOVRPoint2D(1.0, 2.0), 1.0, false)));
}

TEST_F(AbortSafe, WeightToleranceIsNoCheckingPoint) {
    Gk_ErrMgr::setAbort();
    TOVRWeightPoint3D const a(1.0);
    // With an abort pending this comparison neither throws nor clears the request; Add below does
    // throw.
    EXPECT_TRUE(a.IsWithinTolerance(a, 0.0));
    EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
    TOVRWeightPoint3D b(1.0);
    EXPECT_THROW(b.Add(a), TOVRAbortException) << "the base's checking point";
}

TEST(WeightPoint, Dump) {
    // The 3D dump prints Cartesian coordinates, 2 / 2 = 1 first, while the 2D dump prints the
    // stored ones. Neither shows the weight.
    EXPECT_EQ(Dumped(TOVRWeightPoint3D(TOVRPoint3D(2.0, 4.0, 6.0), 2.0, false)), "1.0 2.0 3.0 ");
    EXPECT_EQ(Dumped(TOVRWeightPoint2D(TOVRPoint2D(2.0, 4.0), 2.0, false)), "2.0 4.0 ");
}

} // namespace
