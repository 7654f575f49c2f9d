/*
 * Covers the square matrix base class and its 2 x 2 and 3 x 3 forms. Matrices are built from
 * row-major lists and read back entry by entry, so products, transposes, cofactors and inverses
 * are checked against numbers worked out by hand. Two kinds of exception matter: the index
 * exception for bad indices and sizes that do not fit, and the abort exception that most of the
 * longer operations raise when an abort is requested. That request is process-wide, so its test
 * uses the fixture that clears it before and after.
 */
#include "TOVRAffine.h"
#include "MathTestSupport.h"
#include "TOVRAffine2D.h"
#include "TOVRAffine3D.h"
#include "TOVRPoint2D.h"
#include "TOVRPoint3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

using mathtest::AbortSafe;
using mathtest::Dumped;
using mathtest::kNaN;
using mathtest::ThrowsIndexError;

// Value k goes to row k / 3, column k % 3, so the sixth value (k = 5) lands in row 1, column 2. A
// short list leaves the remaining entries at zero, the state of a new matrix.
TOVRAffine3D Rows(std::initializer_list<double> values) {
    TOVRAffine3D a;
    int k = 0;
    for (double v : values) {
        a.SetElement(k / 3, k % 3, v);
        ++k;
    }
    return a;
}

TOVRAffine2D Rows2(double a, double b, double c, double d) {
    TOVRAffine2D m;
    m.SetElement(0, 0, a);
    m.SetElement(0, 1, b);
    m.SetElement(1, 0, c);
    m.SetElement(1, 1, d);
    return m;
}

// The dimension comes from the matrix, so one helper serves both sizes. Only as many entries are
// checked as values are given, and each may differ by a few units in the last place.
void ExpectEntries(TOVRAffine const& a, std::initializer_list<double> values) {
    int k = 0;
    int const n = a.GetDimension();
    for (double v : values) {
        EXPECT_DOUBLE_EQ(a.GetElement(k / n, k % n), v) << "entry " << k;
        ++k;
    }
}

TEST(Affine, NewMatrixIsZero) {
    // A new matrix is zero, not the identity; code that wants a neutral start has to call
    // MakeIdentity.
    TOVRAffine3D a;
    EXPECT_FALSE(a.IsIdentity());
    EXPECT_EQ(a.Determinant(), 0.0);
    a.MakeIdentity();
    EXPECT_TRUE(a.IsIdentity());
    EXPECT_EQ(a.Determinant(), 1.0);
    TOVRAffine one(1);
    EXPECT_EQ(one.GetElement(0, 0), 0.0);
    one.Initialize(4.0);
    EXPECT_EQ(one.Determinant(), 4.0);
}

TEST(Affine, IndicesOutsideTheDimensionThrow) {
    TOVRAffine3D a;
    TOVRAffine2D b;
    double values[3] = {1, 2, 3};
    EXPECT_TRUE(ThrowsIndexError([&] { (void)a.GetElement(3, 0); }));
    EXPECT_TRUE(ThrowsIndexError([&] { (void)a.GetElement(-1, 0); }));
    EXPECT_TRUE(ThrowsIndexError([&] { a.SetElement(0, 3, 1.0); }));
    EXPECT_TRUE(ThrowsIndexError([&] { b.SetRow(2, values); }));
    EXPECT_TRUE(ThrowsIndexError([&] { b.GetColumn(-1, values); }));
    EXPECT_TRUE(ThrowsIndexError([&] { (void)b.DeterminantOfCofactor(2, 0); }));
    EXPECT_TRUE(ThrowsIndexError([&] { (void)b.DeterminantOfCofactor(0, -1); }));
    EXPECT_TRUE(ThrowsIndexError([&] { (void)a.DeterminantOfCofactor(3, 0); }));
    // Size 4 is refused by the constructor itself, with the same index exception.
    EXPECT_TRUE(ThrowsIndexError([] { TOVRAffine big(4); }));
    // Below dimension 1 the row and column operations test nothing.
    TOVRAffine none(0);
    EXPECT_NO_THROW(none.SetRow(5, values));
    // With no entries the determinant is 0, yet the identity test passes because there is no entry
    // to contradict it.
    EXPECT_EQ(none.Determinant(), 0.0);
    EXPECT_TRUE(none.IsIdentity());
    EXPECT_EQ(Dumped(none), "");
}

TEST(Affine, RowsAndColumns) {
    TOVRAffine3D a;
    double const row[3] = {1, 2, 3};
    a.SetRow(1, row);
    // The column is written after the row and wins where they cross: entry (1, 2) changes from 3
    // to 8.
    a.SetColumn(2, TOVRPoint3D(7, 8, 9));
    ExpectEntries(a, {0, 0, 7, 1, 2, 8, 0, 0, 9});
    double out[3] = {};
    a.GetColumn(0, out);
    EXPECT_EQ(out[1], 1.0);
    a.GetRow(2, out);
    EXPECT_EQ(out[2], 9.0);
    TOVRAffine2D b;
    b.SetColumn(1, TOVRPoint2D(5, 6));
    ExpectEntries(b, {0, 5, 0, 6});
}

TEST(Affine, IdentityTestSumsRows) {
    // Kept: the off-diagonal entries count only through the row sum.
    EXPECT_TRUE(Rows({1, 0.5, -0.5, 0, 1, 0, 0, 0, 1}).IsIdentity());
    // Row 0 sums to 1.75 here; in the case above the 0.5 and -0.5 cancel and leave 1.
    EXPECT_FALSE(Rows({1, 0.5, 0.25, 0, 1, 0, 0, 0, 1}).IsIdentity());
    EXPECT_TRUE(Rows({1 + 1e-11, 0, 0, 0, 1, 0, 0, 0, 1}).IsIdentity());
    EXPECT_FALSE(Rows({1 + 1e-9, 0, 0, 0, 1, 0, 0, 0, 1}).IsIdentity());
    EXPECT_FALSE(Rows({kNaN, 0, 0, 0, 1, 0, 0, 0, 1}).IsIdentity());
    // A NaN off the diagonal is caught as well, since it turns the row sum into NaN.
    EXPECT_FALSE(Rows({1, kNaN, 0, 0, 1, 0, 0, 0, 1}).IsIdentity());
}

// Entries compare with a tolerance near 1e-6, so 5e-7 passes and 2e-6 does not. This is much
// coarser than the identity test, which refuses 1e-9.
TEST(Affine, EqualityWithinFuzzPos) {
    TOVRAffine3D const a = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(a == Rows({1, 2, 3, 4, 5 + 5e-7, 6, 7, 8, 9}));
    EXPECT_FALSE(a == Rows({1, 2, 3, 4, 5 + 2e-6, 6, 7, 8, 9}));
    EXPECT_FALSE(Rows({kNaN, 0, 0, 0, 0, 0, 0, 0, 0}) == Rows({kNaN, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Affine, ProductActsOnColumnVectors) {
    // A rotates x onto y, B scales x by 2: A B sends x to 2y (B first).
    TOVRAffine3D const a = Rows({0, -1, 0, 1, 0, 0, 0, 0, 1});
    TOVRAffine3D const b = Rows({2, 0, 0, 0, 1, 0, 0, 0, 1});
    TOVRAffine3D ab;
    // The result is the last argument. The 2 in row 1 proves the order: with the factors swapped,
    // row 0 would hold -2 and row 1 a plain 1.
    a.Multiply(b, ab);
    ExpectEntries(ab, {0, -1, 0, 2, 0, 0, 0, 0, 1});
}

// The result may be either operand or both. Writing entries straight into it would spoil values
// that later sums still read.
TEST(Affine, ProductIntoAnOperand) {
    TOVRAffine3D const a = Rows({1, 2, 3, 4, 5, 6, 7, 8, 10});
    TOVRAffine3D expected;
    a.Multiply(a, expected);
    TOVRAffine3D self = a;
    self.Multiply(self, self);
    EXPECT_TRUE(self == expected);
    TOVRAffine3D other = Rows({2, 0, 0, 0, 2, 0, 0, 0, 2});
    a.Multiply(other, other);
    ExpectEntries(other, {2, 4, 6, 8, 10, 12, 14, 16, 20});
}

// Both the right operand and the result must be large enough; otherwise the index exception is
// thrown.
TEST(Affine, ProductWithASmallerMatrixThrows) {
    TOVRAffine3D const a = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
    TOVRAffine2D small;
    TOVRAffine3D result;
    EXPECT_TRUE(ThrowsIndexError([&] { a.Multiply(small, result); }));
    EXPECT_TRUE(ThrowsIndexError([&] { a.Multiply(a, small); }));
}

// Copies the top left block that both sizes share. A larger target gets zeros in the rest, a
// smaller one keeps its size and takes just 1, 2, 4, 5.
TEST(Affine, SetToFromASmallerMatrixZeroesTheRest) {
    TOVRAffine3D a = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
    a.SetTo(Rows2(1, 2, 3, 4));
    ExpectEntries(a, {1, 2, 0, 3, 4, 0, 0, 0, 0});
    TOVRAffine2D b;
    b.SetTo(Rows({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ExpectEntries(b, {1, 2, 4, 5});
    EXPECT_EQ(b.GetDimension(), 2);
}

TEST(Affine, AssignmentKeepsTheDimension) {
    TOVRAffine3D a = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Assigning through the base reference lets a 2 x 2 matrix be assigned to a 3 x 3 one. It
    // behaves like SetTo and does not resize.
    TOVRAffine& base = a;
    base = Rows2(1, 2, 3, 4);
    EXPECT_EQ(a.GetDimension(), 3);
    ExpectEntries(a, {1, 2, 0, 3, 4, 0, 0, 0, 0});
    TOVRAffine3D b;
    b = Rows({9, 8, 7, 6, 5, 4, 3, 2, 1});
    ExpectEntries(b, {9, 8, 7, 6, 5, 4, 3, 2, 1});
}

TEST(Affine, TransposeAndDivide) {
    TOVRAffine3D a = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
    TOVRAffine3D t;
    a.GetTranspose(t);
    ExpectEntries(t, {1, 4, 7, 2, 5, 8, 3, 6, 9});
    a.Transpose();
    EXPECT_TRUE(a == t);
    a.Divide(2.0);
    EXPECT_EQ(a.GetElement(2, 2), 4.5);
    a.Multiply(2.0);
    EXPECT_EQ(a.GetElement(2, 2), 9.0);
    // Dividing by zero does not throw; it leaves infinities or NaNs for the caller to deal with.
    a.Divide(0.0);
    EXPECT_FALSE(std::isfinite(a.GetElement(0, 0)));
    EXPECT_FALSE(std::isfinite(a.GetElement(0, 1)));
}

// The sign is included: for (0, 1) the minor is 3 and the result -3. Row 0 of the 3 x 3 matrix
// then gives the determinant directly, 2 * 4 + -3 * -11 + 1 * 8 = 49.
TEST(Affine, Cofactors) {
    TOVRAffine2D const m = Rows2(1, 2, 3, 4);
    EXPECT_EQ(m.DeterminantOfCofactor(0, 0), 4.0);
    EXPECT_EQ(m.DeterminantOfCofactor(0, 1), -3.0);
    EXPECT_EQ(m.DeterminantOfCofactor(1, 0), -2.0);
    EXPECT_EQ(m.DeterminantOfCofactor(1, 1), 1.0);
    TOVRAffine3D const a = Rows({2, -3, 1, 2, 0, -1, 1, 4, 5});
    EXPECT_EQ(a.DeterminantOfCofactor(0, 0), 4.0);
    EXPECT_EQ(a.DeterminantOfCofactor(0, 1), -11.0);
    EXPECT_EQ(a.DeterminantOfCofactor(1, 2), -11.0);
    EXPECT_EQ(a.Determinant(), 49.0);
    // A 1 x 1 matrix reports 0 here, not the 1 usually given to an empty minor, so expanding by
    // cofactors does not work at that size.
    EXPECT_EQ(TOVRAffine(1).DeterminantOfCofactor(0, 0), 0.0);
}

TEST(Affine, Inverse) {
    TOVRAffine2D const m = Rows2(1, 2, 3, 4);
    TOVRAffine2D inverse;
    m.GetInverse(inverse);
    // Transposed cofactors over the determinant 1 * 4 - 2 * 3 = -2, left as quotients to show
    // where each entry comes from.
    ExpectEntries(inverse, {4 / -2.0, -2 / -2.0, -3 / -2.0, 1 / -2.0});

    TOVRAffine3D diagonal = Rows({2, 0, 0, 0, 4, 0, 0, 0, 8});
    // Inverting into itself has to work, so the cofactors must not read entries already replaced.
    diagonal.GetInverse(diagonal);
    ExpectEntries(diagonal, {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125});

    TOVRAffine3D identity;
    identity.MakeIdentity();
    TOVRAffine3D inverse3;
    identity.GetInverse(inverse3);
    EXPECT_TRUE(inverse3.IsIdentity());

    TOVRAffine3D const a = Rows({2, -3, 1, 2, 0, -1, 1, 4, 5});
    TOVRAffine3D ai, product;
    a.GetInverse(ai);
    a.Multiply(ai, product);
    // The product is the identity only up to rounding, which the tolerant comparison absorbs.
    EXPECT_TRUE(product == identity);
    TOVRAffine2D small;
    EXPECT_TRUE(ThrowsIndexError([&] { a.GetInverse(small); }));
}

TEST(Affine, InverseOfBadValuesStaysCalm) {
    TOVRAffine3D singular;
    TOVRAffine3D result;
    // A singular matrix raises no exception; the caller sees it by entries that are not finite.
    singular.GetInverse(result);
    EXPECT_FALSE(std::isfinite(result.GetElement(0, 0)));
    TOVRAffine3D huge = Rows({1e308, 0, 0, 0, 1e308, 0, 0, 0, 1e308});
    huge.GetInverse(result);
    // The cofactors overflow: an infinite cofactor times the reciprocal of an infinite
    // determinant.
    EXPECT_TRUE(std::isnan(result.GetElement(0, 0)));
    TOVRAffine3D nan = Rows({kNaN, 0, 0, 0, 1, 0, 0, 0, 1});
    nan.GetInverse(result);
    EXPECT_TRUE(std::isnan(result.GetElement(1, 1)));
    // Products such as 1e-300 * 1e-300 underflow to 0, so the determinant is lost although the
    // true inverse, 1e300 on the diagonal, could be stored.
    TOVRAffine3D tiny = Rows({1e-300, 0, 0, 0, 1e-300, 0, 0, 0, 1e-300});
    tiny.GetInverse(result);
    EXPECT_FALSE(result.IsIdentity());
}

TEST_F(AbortSafe, MatrixCheckingPoints) {
    TOVRAffine3D a = Rows({2, 0, 0, 0, 4, 0, 0, 0, 8});
    TOVRAffine3D result;
    // The plus sign turns each lambda into a plain function pointer. Without it the lambdas would
    // have different types and could not share one list.
    for (auto call :
         {+[](TOVRAffine3D&m, TOVRAffine3D&r) { r.SetTo(m); },
          +[](TOVRAffine3D&m, TOVRAffine3D&) { m.Divide(1.0); },
          +[](TOVRAffine3D&m, TOVRAffine3D&) { (void)m.Determinant(); },
          +[](TOVRAffine3D&m, TOVRAffine3D&r) { m.GetTranspose(r); },
          +[](TOVRAffine3D&m, TOVRAffine3D&r) { m.GetInverse(r); },
          +[](TOVRAffine3D&m, TOVRAffine3D&) { (void)m.DeterminantOfCofactor(1, 1); }}) {
        // Raised again in each pass, because the check that throws also clears the request.
        Gk_ErrMgr::setAbort();
        EXPECT_THROW(call(a, result), TOVRAbortException);
        // The fixture resets this flag just before and after the whole test, so the loop has to do
        // it between calls.
        TOVRUnrecoverableError::SetWithinThrow(false);
    }
    Gk_ErrMgr::setAbort();
    EXPECT_NO_THROW(a.Multiply(a, result)) << "the product is no checking point";
    // The request is still pending, which proves that Multiply did not look at it; the fixture
    // clears it afterwards.
    EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
}

TEST(Affine, Dump) {
    TOVRAffine2D identity;
    identity.MakeIdentity();
    // A tab follows each entry, the last of a row included, and a newline ends each row.
    EXPECT_EQ(Dumped(identity), "1.0\t0.0\t\n0.0\t1.0\t\n");
}

} // namespace
