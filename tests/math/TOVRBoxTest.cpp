/*
 * Checks axis-aligned boxes in two and three dimensions, which hold one interval per axis with its
 * bounds, tolerance and end condition. The tests follow a box as it sorts its corners, grows to
 * points and other boxes, is compared within a tolerance and is moved by a morph. An empty box is
 * told by the Unbounded condition of its axes, not by its bounds, which read 0. The 3D box also
 * has a tolerance of its own that can differ from that of its axes, while the 2D axes are expected
 * at FuzzKnot throughout.
 */
#include "Gk_Def.h"
#include "MathTestSupport.h"
#include "TOVRBox2D.h"
#include "TOVRBox3D.h"
#include "TOVRMorph2D.h"
#include "TOVRMorph3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mathtest::ExpectCoords;
using mathtest::kNaN;

// The condition defaults to Finite, so a check on an empty box has to name Unbounded; bounds of 0
// and 0 alone would not tell it from a box at the origin.
void ExpectAxis(Gk_Domain const& d, double low, double high, double tol,
                Gk_Domain::EndCondn condition = Gk_Domain::Finite) {
    EXPECT_EQ(d.low(), low);
    EXPECT_EQ(d.high(), high);
    EXPECT_EQ(d.tolerance(), tol);
    EXPECT_EQ(d.endCondition(), condition);
}

TOVRBox3D Cube(double low, double high, double tol) {
    return TOVRBox3D(TOVRPoint3D(low, low, low), TOVRPoint3D(high, high, high), tol);
}

TEST(Box3D, FromTwoCorners) {
    // The corners need not be ordered: y is given as 5 and 0 and is stored as 0 to 5. The flat z
    // range 2 to 2 is still finite, and the diagonal is sqrt(4 + 25 + 0).
    TOVRBox3D const box(TOVRPoint3D(1, 5, 2), TOVRPoint3D(3, 0, 2), 0.5);
    ExpectAxis(box.interval(0), 1, 3, 0.5);
    ExpectAxis(box.interval(1), 0, 5, 0.5);
    ExpectAxis(box.interval(2), 2, 2, 0.5);
    EXPECT_EQ(box.tolerance(), 0.5);
    EXPECT_EQ(box.GetDimension(), 3);
    ExpectCoords(box.Mid(), 2, 2.5, 2);
    EXPECT_EQ(box.diagonal(), std::sqrt(29.0));
    ExpectCoords(box.low(), 1, 0, 2);
    ExpectCoords(box.high(), 3, 5, 2);
}

TEST(Box3D, EmptyBoxGrowsToPoints) {
    TOVRBox3D box;
    EXPECT_EQ(box.tolerance(), 0.0);
    ExpectCoords(box.low(), 0, 0, 0);
    ExpectCoords(box.high(), 0, 0, 0);
    EXPECT_EQ(box.diagonal(), 0.0);
    ExpectAxis(box.interval(1), 0, 0, Gk_Def::FuzzKnot, Gk_Domain::Unbounded);
    // The first point replaces the empty interval instead of joining its zeros, so x becomes 1 to
    // 1 and not 0 to 1. The result tells whether the box changed, which is why the same point
    // answers false the second time.
    EXPECT_TRUE(box.ExtendTo(TOVRPoint3D(1, 2, 3)));
    ExpectAxis(box.interval(0), 1, 1, Gk_Def::FuzzKnot);
    ExpectAxis(box.interval(2), 3, 3, Gk_Def::FuzzKnot);
    EXPECT_FALSE(box.ExtendTo(TOVRPoint3D(1, 2, 3)));
    EXPECT_TRUE(box.ExtendTo(TOVRPoint3D(1, 2, 7)));
    ExpectAxis(box.interval(2), 3, 7, Gk_Def::FuzzKnot);
}

TEST(Box3D, PointsFromBrokenFilesDoNotPoisonTheBox) {
    TOVRBox3D box = Cube(0, 1, 0.0);
    EXPECT_FALSE(box.ExtendTo(TOVRPoint3D(kNaN, kNaN, kNaN)));
    ExpectAxis(box.interval(0), 0, 1, 0.0);
    // Axes are treated one by one: the not-a-number coordinates leave x and z alone while y grows
    // to 5, and one changed axis is enough for true.
    EXPECT_TRUE(box.ExtendTo(TOVRPoint3D(kNaN, 5, kNaN)));
    ExpectAxis(box.interval(1), 0, 5, 0.0);
    ExpectAxis(box.interval(2), 0, 1, 0.0);
}

TEST(Box3D, ExtendingByAnEmptyBoxBringsTheOrigin) {
    TOVRBox3D box = Cube(2, 3, 0.0);
    // The corners of the empty argument read as (0, 0, 0) and are taken in like points, so 2 to 3
    // becomes 0 to 3.
    EXPECT_TRUE(box.ExtendTo(TOVRBox3D()));
    ExpectAxis(box.interval(0), 0, 3, 0.0);
    TOVRBox3D grown;
    EXPECT_TRUE(grown.ExtendTo(Cube(-1, 4, 0.0)));
    ExpectAxis(grown.interval(1), -1, 4, Gk_Def::FuzzKnot);
}

TEST(Box3D, Expand) {
    TOVRBox3D empty;
    // An empty box answers true but stays empty. A finite one grows by the amount on both sides,
    // from 0 to 1 out to -1 to 2.
    EXPECT_TRUE(empty.expand(1.0));
    ExpectAxis(empty.interval(0), 0, 0, Gk_Def::FuzzKnot, Gk_Domain::Unbounded);
    TOVRBox3D box = Cube(0, 1, 0.0);
    EXPECT_TRUE(box.expand(1.0));
    for (int axis = 0; axis < 3; ++axis)
        ExpectAxis(box.interval(axis), -1, 2, 0.0);
}

TEST(Box3D, ContainmentUsesTheReceiversTolerance) {
    // The low x of -0.05 lies within 0.1 of the bound 0 and is accepted, whereas -0.2 is not.
    TOVRBox3D const big = Cube(0, 10, 0.1);
    TOVRBox3D const small(TOVRPoint3D(-0.05, 0, 0), TOVRPoint3D(5, 5, 5), 0.0);
    EXPECT_TRUE(big.isContained(small));
    EXPECT_FALSE(small.isContained(big));
    EXPECT_FALSE(big.isContained(Cube(-0.2, 5, 0.0)));
}

TEST(Box3D, Equality) {
    TOVRBox3D const origin(TOVRPoint3D(), TOVRPoint3D(), 0.0);
    EXPECT_FALSE(TOVRBox3D().isEqual(origin)) << "end conditions 0 and 3 differ";
    // Each bound differs by 0.05. The receiver's 0.1 covers that, but with the roles exchanged the
    // receiver has 0.0 and the argument's 0.1 does not help.
    EXPECT_TRUE(Cube(0, 1, 0.1).isEqual(Cube(0.05, 1.05, 0.0)));
    EXPECT_FALSE(Cube(0, 1, 0.0).isEqual(Cube(0.05, 1.05, 0.1)));
    EXPECT_TRUE(TOVRBox3D().isEqual(TOVRBox3D()));
}

TEST(Box3D, ResetKeepsTheToleranceSetReplacesIt) {
    TOVRBox3D box = Cube(0, 1, 0.5);
    // Only the axes go back to FuzzKnot, so box and axis tolerance differ until Set writes 0.2 to
    // both.
    EXPECT_EQ(box.Reset(), TOVR_S_SUCCESS);
    EXPECT_EQ(box.tolerance(), 0.5);
    ExpectAxis(box.interval(0), 0, 0, Gk_Def::FuzzKnot, Gk_Domain::Unbounded);
    EXPECT_EQ(box.Set(TOVRPoint3D(1, 1, 1), TOVRPoint3D(0, 0, 0), 0.2), TOVR_S_SUCCESS);
    EXPECT_EQ(box.tolerance(), 0.2);
    for (int axis = 0; axis < 3; ++axis)
        ExpectAxis(box.interval(axis), 0, 1, 0.2);
    TOVRBox3D copy;
    copy = box;
    EXPECT_TRUE(copy.isEqual(box));
    EXPECT_EQ(copy.tolerance(), 0.2);
}

TEST(Box3D, ApplyMovesOnlyTheTwoCorners) {
    // The rotation by 45 degrees about z takes (1, 1, 0) to (0, 1.4142..., 0).
    TOVRBox3D box(TOVRPoint3D(0, 0, 0), TOVRPoint3D(1, 1, 0), 0.3);
    box.apply(TOVRMorph3D(TOVRPoint3D(0, 0, 1), TOVRPIBY4));
    // The image of (1, 1, 0) has an x of cosine minus sine, which rounding may put slightly to
    // either side of 0, so both x bounds need a tolerance. The origin maps to itself, which keeps
    // the low y exact.
    EXPECT_NEAR(box.interval(0).low(), 0.0, 1e-15);
    EXPECT_NEAR(box.interval(0).high(), 0.0, 1e-15);
    EXPECT_EQ(box.interval(1).low(), 0.0);
    EXPECT_NEAR(box.interval(1).high(), TOVRSQRT2, 1e-15);
    EXPECT_EQ(box.interval(2).high(), 0.0);
    EXPECT_EQ(box.tolerance(), 0.3);
    EXPECT_EQ(box.interval(1).tolerance(), 0.3);
    // Translation included.
    TOVRBox3D moved = Cube(0, 1, 0.0);
    moved.apply(TOVRMorph3D(TOVRPoint3D(5, 0, 0)));
    ExpectAxis(moved.interval(0), 5, 6, 0.0);
}

TEST(Box2D, AlwaysFuzzKnot) {
    TOVRBox2D box(TOVRPoint2D(3, 0), TOVRPoint2D(1, 4));
    EXPECT_EQ(box.GetDimension(), 2);
    ExpectAxis(box.interval(0), 1, 3, Gk_Def::FuzzKnot);
    ExpectAxis(box.interval(1), 0, 4, Gk_Def::FuzzKnot);
    EXPECT_EQ(box.diagonal(), std::sqrt(20.0));
    EXPECT_TRUE(box.ExtendTo(TOVRPoint2D(5, 5)));
    EXPECT_EQ(box.high()[1], 5.0);
    EXPECT_TRUE(box.isContained(TOVRBox2D(TOVRPoint2D(2, 2), TOVRPoint2D(3, 3))));
    EXPECT_TRUE(box.isEqual(TOVRBox2D(TOVRPoint2D(1, 0), TOVRPoint2D(5, 5))));

    TOVRAffine2D identity;
    identity.MakeIdentity();
    // Scaling comes before the shift: x from 1 to 5 becomes 2 to 10 and then 3 to 11, and y from 0
    // to 5 ends at 1 to 11.
    box.apply(TOVRMorph2D(identity, TOVRPoint2D(1, 1), 2.0));
    ExpectAxis(box.interval(0), 3, 11, Gk_Def::FuzzKnot);
    ExpectAxis(box.interval(1), 1, 11, Gk_Def::FuzzKnot);
    EXPECT_TRUE(box.expand(1.0));
    ExpectAxis(box.interval(0), 2, 12, Gk_Def::FuzzKnot);
    box.Reset();
    ExpectAxis(box.interval(0), 0, 0, Gk_Def::FuzzKnot, Gk_Domain::Unbounded);
    EXPECT_TRUE(box.ExtendTo(TOVRBox2D(TOVRPoint2D(1, 1), TOVRPoint2D(2, 2))));
    ExpectAxis(box.interval(0), 1, 2, Gk_Def::FuzzKnot);
    box.Set(TOVRPoint2D(0, 0), TOVRPoint2D(-1, -1));
    ExpectAxis(box.interval(1), -1, 0, Gk_Def::FuzzKnot);
}

} // namespace
