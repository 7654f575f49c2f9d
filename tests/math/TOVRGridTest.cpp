/*
 * Checks two-dimensional grids of doubles, points and weighted points that keep their elements in
 * row order behind shared storage. An element is looked up by the linear index u * vSize + v, and
 * a null pointer is the answer when there is nothing at that place. Copy construction and
 * assignment share the elements, so a write through one grid shows in the others, while copy()
 * duplicates them. Transposing works in place for a square and takes new storage for other shapes,
 * which decides whether sharing grids see it.
 */
#include "MathTestSupport.h"
#include "TOVRAllocException.h"
#include "TOVREventRecorder.h"
#include "TOVRMatrixOfTOVRPoint3D.h"
#include "TOVRMatrixOfTOVRWeightPoint3D.h"
#include "TOVRMatrixOfdouble.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using mathtest::ExpectCoords;

// Two rows of three, 1 2 3 and 4 5 6; the unequal sides expose any mix-up of rows and columns.
TOVRMatrixOfdouble OneToSix() {
    double const values[6] = {1, 2, 3, 4, 5, 6};
    return TOVRMatrixOfdouble(values, 2, 3);
}

TEST(Grid, ElementsInRowOrder) {
    TOVRMatrixOfdouble const g = OneToSix();
    EXPECT_EQ(g.uSize(), 2);
    EXPECT_EQ(g.vSize(), 3);
    EXPECT_EQ(*g.elem(1, 0), 4.0);
    EXPECT_EQ(*g.elem(0, 2), 3.0);
    // Column 3 of row 0 has the linear index 0 * 3 + 3 = 3, the same as element (1, 0), and so
    // reads 4.
    EXPECT_EQ(*g.elem(0, 3), 4.0) << "only the linear index is tested";
    EXPECT_EQ(g.elem(2, 0), nullptr);
    EXPECT_EQ(g.elem(-1, 0), nullptr);
    // INT_MAX * 3 + INT_MAX is beyond the range of int, so the lookup must not wrap round to an
    // index that exists.
    EXPECT_EQ(g.elem(INT_MAX, INT_MAX), nullptr);
    EXPECT_EQ(*TOVRMatrixOfdouble(2, 2).elem(1, 1), 0.0);
    EXPECT_EQ(*TOVRMatrixOfdouble(2, 2, 7.5).elem(1, 0), 7.5);
    EXPECT_EQ(TOVRMatrixOfdouble().uSize(), 0);
    EXPECT_EQ(TOVRMatrixOfdouble().elem(0, 0), nullptr);
}

TEST(Grid, NonPositiveSizesGiveNoElements) {
    TOVRMatrixOfdouble const g(-1, 5);
    // The sizes are reported as given even though there is no storage behind them.
    EXPECT_EQ(g.uSize(), -1);
    EXPECT_EQ(g.vSize(), 5);
    EXPECT_EQ(g.elem(0, 0), nullptr);
    EXPECT_EQ(g.elem(-1, 4), nullptr);
    // Two negative sizes multiply to a positive number, yet are no grid.
    TOVRMatrixOfdouble const both(-2, -3);
    EXPECT_EQ(both.elem(0, 0), nullptr);
    // The index is -1 * -3 - 1 = 2, which would lie inside a grid of six, so a test of the index
    // against the product of the sizes is not enough.
    EXPECT_EQ(both.elem(-1, -1), nullptr);
    TOVRMatrixOfTOVRPoint3D const copied = TOVRMatrixOfTOVRPoint3D(-2, -3).copy();
    EXPECT_EQ(copied.elem(0, 0), nullptr);
}

TEST(Grid, BeyondTheStorageLimitRaisesTheArrayCoresError) {
    // The recorder has to exist before the constructors fail, as it is expected to have counted
    // one event for each of the three.
    TOVREventRecorder recorder;
    EXPECT_THROW(TOVRMatrixOfdouble(INT_MAX, INT_MAX), TOVRAllocException);
    EXPECT_THROW(TOVRMatrixOfTOVRPoint3D(50000, 50000), TOVRAllocException);
    // These 70,000,000 elements would still fit an int count, so the limit is reached before the
    // count itself overflows.
    EXPECT_THROW(TOVRMatrixOfTOVRWeightPoint3D(70000, 1000, TOVRWeightPoint3D(1.0)),
                 TOVRAllocException);
    EXPECT_EQ(recorder.Count(), 3u);
}

TEST(Grid, CopyConstructorSharesCopyDuplicates) {
    TOVRMatrixOfdouble g = OneToSix();
    TOVRMatrixOfdouble shared(g);
    // Taken before the write below, this duplicate keeps the 1 while the sharing grid shows the 9.
    TOVRMatrixOfdouble const independent = g.copy();
    *g.elem(0, 0) = 9.0;
    EXPECT_EQ(*shared.elem(0, 0), 9.0);
    EXPECT_EQ(*independent.elem(0, 0), 1.0);
    TOVRMatrixOfdouble assigned;
    assigned = g;
    *assigned.elem(1, 2) = -1.0;
    EXPECT_EQ(*g.elem(1, 2), -1.0);
}

TEST(Grid, TransposeOfARectangleTakesNewStorage) {
    TOVRMatrixOfdouble g = OneToSix();
    // This grid shares the elements of g. Because the 2 x 3 shape changes, g moves to storage of
    // its own and this one keeps both its shape and its values.
    TOVRMatrixOfdouble const before(g);
    TOVRMatrixOfdouble& same = g.transpose();
    EXPECT_EQ(&same, &g);
    EXPECT_EQ(g.uSize(), 3);
    EXPECT_EQ(g.vSize(), 2);
    EXPECT_EQ(*g.elem(2, 1), 6.0);
    EXPECT_EQ(*g.elem(0, 1), 4.0);
    EXPECT_EQ(before.uSize(), 2);
    EXPECT_EQ(*before.elem(0, 1), 2.0);
}

TEST(Grid, TransposeOfASquareWorksInTheSharedStorage) {
    double const values[4] = {1, 2, 3, 4};
    TOVRMatrixOfdouble g(values, 2, 2);
    TOVRMatrixOfdouble const sibling(g);
    // A square is exchanged in place, so the sibling changes too: 1 2 / 3 4 becomes 1 3 / 2 4 for
    // both.
    g.transpose();
    EXPECT_EQ(*g.elem(0, 1), 3.0);
    EXPECT_EQ(*sibling.elem(0, 1), 3.0);
    EXPECT_EQ(*sibling.elem(1, 0), 2.0);
}

TEST(Grid, TransposeOfPointsExchangesValues) {
    TOVRPoint3D const points[4] = {TOVRPoint3D(1, 0, 0), TOVRPoint3D(2, 0, 0), TOVRPoint3D(3, 0, 0),
                                   TOVRPoint3D(4, 0, 0)};
    TOVRMatrixOfTOVRPoint3D g(points, 2, 2);
    g.transpose();
    ExpectCoords(*g.elem(0, 1), 3, 0, 0);
    ExpectCoords(*g.elem(1, 0), 2, 0, 0);
    // One row of four is no square, so this takes the path through new storage; the last point
    // moves from (0, 3) to (3, 0) with a reference count of 0.
    TOVRMatrixOfTOVRPoint3D line(points, 1, 4);
    line.transpose();
    EXPECT_EQ(line.uSize(), 4);
    ExpectCoords(*line.elem(3, 0), 4, 0, 0);
    EXPECT_EQ(line.elem(3, 0)->GetReferenceCount(), 0);
}

TEST(Grid, SubsetReadsTheIntendedRowsAndColumns) {
    // 3 x 3 of 1..9; rows 1..2 and columns 1..2 are 5, 6 / 8, 9.
    double const values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    TOVRMatrixOfdouble const g(values, 3, 3);
    // The arguments are last row, last column, first row, first column, with both ends included,
    // so each side has 2 - 1 + 1 = 2 elements.
    TOVRMatrixOfdouble const s = g.subset(2, 2, 1, 1);
    // ASSERT stops the test here on a wrong size, before the lookups below could dereference null.
    ASSERT_EQ(s.uSize(), 2);
    ASSERT_EQ(s.vSize(), 2);
    EXPECT_EQ(*s.elem(0, 0), 5.0);
    EXPECT_EQ(*s.elem(0, 1), 6.0);
    EXPECT_EQ(*s.elem(1, 0), 8.0);
    EXPECT_EQ(*s.elem(1, 1), 9.0);

    TOVRMatrixOfdouble const one = g.subset(0, 2, 0, 2);
    EXPECT_EQ(one.uSize(), 1);
    EXPECT_EQ(one.vSize(), 1);
    EXPECT_EQ(*one.elem(0, 0), 3.0);

    // Positions outside the grid are never read: they keep the default element.
    TOVRMatrixOfdouble const beyond = g.subset(3, 3, 2, 2);
    EXPECT_EQ(*beyond.elem(0, 0), 9.0);
    EXPECT_EQ(*beyond.elem(0, 1), 0.0);
    EXPECT_EQ(*beyond.elem(1, 0), 0.0);
    EXPECT_EQ(*g.subset(0, 0, -1, -1).elem(0, 0), 0.0);
}

TEST(Grid, SubsetOfReversedRangesIsEmpty) {
    TOVRMatrixOfdouble const g = OneToSix();
    // Rows 1 to 0 give 0 - 1 + 1 = 0 rows, while columns 0 to 2 still give 3. The extreme range
    // below spans more rows than an int can count and has to yield no elements as well.
    TOVRMatrixOfdouble const s = g.subset(0, 2, 1, 0);
    EXPECT_EQ(s.uSize(), 0);
    EXPECT_EQ(s.vSize(), 3);
    EXPECT_EQ(s.elem(0, 0), nullptr);
    TOVRMatrixOfdouble const huge = g.subset(INT_MAX, 0, INT_MIN, 0);
    EXPECT_EQ(huge.elem(0, 0), nullptr);
}

TEST(Grid, WeightedElementsKeepTheirWeights) {
    TOVRWeightPoint3D const points[2] = {TOVRWeightPoint3D(TOVRPoint3D(2, 4, 6), 2.0, false),
                                         TOVRWeightPoint3D(3.0)};
    TOVRMatrixOfTOVRWeightPoint3D const g(points, 1, 2);
    EXPECT_EQ(g.elem(0, 0)->GetWeight(), 2.0);
    // Index 3, after the three coordinates, reads the weight.
    EXPECT_EQ((*g.elem(0, 1))[3], 3.0);
    EXPECT_EQ(TOVRMatrixOfTOVRWeightPoint3D(2, 2).elem(1, 1)->GetWeight(), 0.0);
    TOVRMatrixOfTOVRWeightPoint3D const filled(2, 1, TOVRWeightPoint3D(5.0));
    EXPECT_EQ(filled.elem(1, 0)->GetWeight(), 5.0);
    // Transposing a duplicate leaves g as it was for the subset taken at the end.
    TOVRMatrixOfTOVRWeightPoint3D t = g.copy();
    t.transpose();
    EXPECT_EQ(t.elem(1, 0)->GetWeight(), 3.0);
    EXPECT_EQ(g.subset(0, 1, 0, 1).elem(0, 0)->GetWeight(), 3.0);
}

TEST(Grid, PointElementsAreDestroyedWithTheLastGrid) {
    TOVRMatrixOfTOVRPoint3D g(2, 2, TOVRPoint3D(1, 2, 3));
    {
        // When this sibling goes out of scope the elements must survive, because g still holds
        // them.
        TOVRMatrixOfTOVRPoint3D const sibling(g);
        ExpectCoords(*sibling.elem(1, 1), 1, 2, 3);
    }
    ExpectCoords(*g.elem(1, 1), 1, 2, 3);
    double xyz[3] = {};
    TOVRGetDoublesFromTOVRPoint3D(*g.elem(0, 1), xyz);
    EXPECT_EQ(xyz[2], 3.0);
    // A null target has to be accepted without a write.
    TOVRGetDoublesFromTOVRPoint3D(*g.elem(0, 1), nullptr);
}

} // namespace
