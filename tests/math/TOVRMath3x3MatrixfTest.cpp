/*
 * Checks a single-precision 3 x 3 matrix that keeps a type code beside its nine entries in row
 * order, and a direction vector that is normalised on construction. The code is 1 for an isometry,
 * 2 for a scaled isometry and 0 for a general matrix, with a minus sign where the matrix mirrors.
 * Constructors, setters and arithmetic must keep code and entries in step, because the determinant
 * and the inverse depend on the code. The direction tests cover the fallback (1, 0, 0) for input
 * without a usable length, and operators whose results are plain vectors.
 */
#include "TOVRMath3x3Matrixf.h"
#include "Gk_Def.h"
#include "MathTestSupport.h"
#include "TOVRDirectionf.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>

namespace {

using mathtest::ExpectXYZ;
using mathtest::kInff;
using mathtest::kNaNf;

using M = TOVRMath3x3Matrixf;

M Rows(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    return M(a, b, c, d, e, f, g, h, i);
}
// Compares as many entries as the list holds, in row order. A tolerance of 0 selects exact
// comparison, in which 0 also matches the -0 that products with negative entries can leave behind.
void ExpectEntries(M const& m, std::initializer_list<float> values, float tol = 0.0f) {
    int k = 0;
    for (float v : values) {
        if (tol == 0.0f)
            EXPECT_EQ(m.GetValues()[k], v) << "entry " << k;
        else
            EXPECT_NEAR(m.GetValues()[k], v, tol) << "entry " << k;
        ++k;
    }
}

// The matrix is stored ready built, so each case tests the code that its constructor worked out.
struct TypeCase {
    char const* name;
    M m;
    int type;
};
void PrintTo(TypeCase const& c, std::ostream* os) {
    *os << c.name;
}
class Matrixf3Type : public testing::TestWithParam<TypeCase> {};
TEST_P(Matrixf3Type, Code) {
    EXPECT_EQ(GetParam().m.GetType(), GetParam().type);
}
// The code follows the values and not the constructor used: three equal diagonal entries of 3 give
// 2, while 1, 2, 3 give 0. A determinant of 1 does not suffice, as the shear shows, since its
// columns are not perpendicular. Minus one half of the identity is scaled and mirrored, hence -2,
// and the outer product has determinant 0, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Matrixf3Type,
    testing::Values(TypeCase{"identity", M(), 1}, TypeCase{"two", M(2.0f), 2},
                    TypeCase{"minusHalf", M(-0.5f), -2}, TypeCase{"zero", M(0.0f), 0},
                    TypeCase{"nanDiagonal", M(kNaNf), 0}, TypeCase{"diagonal123", M(1, 2, 3), 0},
                    TypeCase{"diagonal333", M(3, 3, 3), 2},
                    TypeCase{"diagonalMinusOnes", M(-1, -1, -1), -1},
                    TypeCase{"quarterTurn", Rows(0, -1, 0, 1, 0, 0, 0, 0, 1), 1},
                    TypeCase{"scaledMirror", Rows(2, 0, 0, 0, 2, 0, 0, 0, -2), -2},
                    TypeCase{"shear", Rows(1, 1, 0, 0, 1, 0, 0, 0, 1), 0},
                    TypeCase{"columns",
                             M(TOVRVectorf(0, 1, 0), TOVRVectorf(-1, 0, 0), TOVRVectorf(0, 0, 1)),
                             1},
                    TypeCase{"outer", M(TOVRVectorf(1, 0, 0), TOVRVectorf(1, 0, 0)), 0},
                    // Not-a-number and infinite entries are general.
                    TypeCase{"nanEntry", Rows(kNaNf, 0, 0, 0, 1, 0, 0, 0, 1), 0},
                    TypeCase{"infEntry", Rows(kInff, 0, 0, 0, kInff, 0, 0, 0, kInff), 0},
                    // The determinant threshold is absolute: 1e-15 is general.
                    TypeCase{"small", Rows(1e-5f, 0, 0, 0, 1e-5f, 0, 0, 0, 1e-5f), 0}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.name); }));

TEST(Matrixf3, DeterminantAndTests) {
    EXPECT_EQ(M().Determinant(), 1.0f);
    EXPECT_TRUE(M().IsIsometry());
    EXPECT_EQ(M(2.0f).Determinant(), 8.0f);
    EXPECT_TRUE(M(2.0f).IsScaling());
    EXPECT_FALSE(M(2.0f).IsIsometry());
    EXPECT_FALSE(M(1, 2, 3).IsScaling());
    EXPECT_EQ(M(1, 2, 3).Determinant(), 6.0f);
    EXPECT_EQ(M(1, 2, 3).Trace(), 6.0f);
    // The norm is the largest absolute entry, 7, and not the largest row sum, which would be 1 + 7
    // + 2 = 10.
    EXPECT_EQ(Rows(1, -7, 2, 0, 3, 0, 0, 0, 5).InfiniteNorm(), 7.0f);
    // The code is trusted: an isometry answers exactly 1.
    M const turn(TOVRVectorf(0, 0, 1), 0.3);
    EXPECT_EQ(turn.Determinant(), 1.0f);
}

TEST(Matrixf3, ScalingRule) {
    M const r = Rows(0, -1, 0, 1, 0, 0, 0, 0, 1);
    // A factor other than 1 or -1 turns an isometry into a scaled one, and a negative factor flips
    // the sign: 3 gives 2, -3 gives -2, and -1 only changes 1 to -1. Zero and not-a-number make
    // the result general, and a general matrix stays general.
    EXPECT_EQ((r * 3.0f).GetType(), 2);
    EXPECT_EQ((r * -3.0f).GetType(), -2);
    EXPECT_EQ((-1.0f * r).GetType(), -1);
    EXPECT_EQ((r * 1.0f).GetType(), 1);
    EXPECT_EQ((r * 0.0f).GetType(), 0);
    EXPECT_EQ((r * kNaNf).GetType(), 0);
    EXPECT_EQ((M(1, 2, 3) * 2.0f).GetType(), 0);
    // Two negative signs cancel: the entries become 6, so the mirror is gone.
    EXPECT_EQ((M(-2.0f) * -3.0f).GetType(), 2);
    M const halved = r / 2.0f;
    EXPECT_EQ(halved.GetType(), 2);
    EXPECT_EQ(halved.GetValues()[3], 0.5f);
    EXPECT_EQ((r / 0.0f).GetType(), 0);
    // Entry 1 of r is -1, so division by zero makes it infinite; isinf accepts either sign.
    EXPECT_TRUE(std::isinf((r / 0.0f).GetValues()[1]));
}

TEST(Matrixf3, ProductRuleAndValues) {
    // The signs multiply, a scaled factor makes the product scaled, and a general factor makes it
    // general.
    EXPECT_EQ((M(2.0f) * M(-2.0f)).GetType(), -2);
    EXPECT_EQ((M(1, 2, 3) * M()).GetType(), 0);
    EXPECT_EQ((M() * M(-1.0f)).GetType(), -1);
    // A B applies B first: B scales x by 2, A turns x onto y.
    M const a = Rows(0, -1, 0, 1, 0, 0, 0, 0, 1);
    M const b(2, 1, 1);
    ExpectXYZ(a * b * TOVRVectorf(1, 0, 0), 0, 2, 0);
    ExpectEntries(a * b, {0, -1, 0, 2, 0, 0, 0, 0, 1});
    // The sum is 2a, a scaled isometry, while the difference is the zero matrix and therefore
    // general.
    EXPECT_EQ((a + a).GetType(), 2);
    EXPECT_EQ((a - a).GetType(), 0);
    // Each row is one component of the left vector times the whole right one; the second is 2 *
    // (4, 5, 6) = (8, 10, 12).
    ExpectEntries(TOVRVectorf(1, 2, 3) % TOVRVectorf(4, 5, 6), {4, 5, 6, 8, 10, 12, 12, 15, 18});
}

TEST(Matrixf3, Inverse) {
    M inverse;
    // The determinant is 8, and 1/8 to the power 2/3 is 1/4, so the entries become 2 * 1/4 = 0.5.
    // The rounded exponent is the reason for the tolerance.
    EXPECT_TRUE(M(2.0f).Inverse(inverse));
    // The transpose times |1/d| to the power 0.6666667f, in single precision.
    ExpectEntries(inverse, {0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f}, 1e-7f);
    EXPECT_EQ(inverse.GetType(), 2);

    M const turn = Rows(0, -1, 0, 1, 0, 0, 0, 0, 1);
    // The inverse of an isometry is its transpose, so no rounding enters and the comparison can be
    // exact.
    EXPECT_TRUE(turn.Inverse(inverse));
    ExpectEntries(inverse, {0, 1, 0, -1, 0, 0, 0, 0, 1});
    EXPECT_EQ(inverse.GetType(), 1);

    M const general = Rows(2, 0, 0, 0, 4, 0, 0, 0, 8);
    EXPECT_EQ(general.GetType(), 0);
    EXPECT_TRUE(general.Inverse(inverse));
    ExpectEntries(inverse, {0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0.125f});
    EXPECT_EQ(inverse.GetType(), 0);

    M kept(7.0f);
    // On failure the output argument keeps its old value, here 7 on the diagonal. The form that
    // returns a matrix has nothing to keep and gives the identity.
    EXPECT_FALSE(M(0.0f).Inverse(kept));
    ExpectEntries(kept, {7, 0, 0, 0, 7, 0, 0, 0, 7});
    ExpectEntries(M(0.0f).Inverse(), {1, 0, 0, 0, 1, 0, 0, 0, 1});
    // The threshold is absolute: a well-conditioned matrix of small entries is refused.
    EXPECT_FALSE(M(1e-5f, 2e-5f, 3e-5f).Inverse(kept));
    EXPECT_FALSE(Rows(kNaNf, 0, 0, 0, 1, 0, 0, 0, 1).Inverse(kept));
    ExpectEntries(kept, {7, 0, 0, 0, 7, 0, 0, 0, 7});

    M self = Rows(1, 2, 0, 0, 1, 0, 0, 0, 4);
    M const expected = self.Inverse();
    // Receiver and output are the same object, so the entries must be read before they are
    // overwritten. The expected result is computed first, while self still holds its original
    // values.
    EXPECT_TRUE(self.Inverse(self));
    ExpectEntries(self, {1, -2, 0, 0, 1, 0, 0, 0, 0.25f});
    ExpectEntries(expected, {1, -2, 0, 0, 1, 0, 0, 0, 0.25f});
}

TEST(Matrixf3, RotationAndReflection) {
    // The axis need not have unit length; a quarter turn about z takes x to y.
    M const r(TOVRVectorf(0, 0, 5), TOVRPIBY2);
    EXPECT_EQ(r.GetType(), 1);
    TOVRVectorf const image = r * TOVRVectorf(1, 0, 0);
    EXPECT_NEAR(image.x, 0.0f, 1e-7f);
    EXPECT_NEAR(image.y, 1.0f, 1e-7f);
    // A degenerate axis turns about (1, 0, 0).
    TOVRVectorf const about = M(TOVRVectorf(0, 0, 0), TOVRPIBY2) * TOVRVectorf(0, 1, 0);
    EXPECT_NEAR(about.z, 1.0f, 1e-7f);
    // A single vector gives the reflection in the plane through the origin with that normal. Its
    // length of 2 does not matter, and z changes sign.
    M const mirror(TOVRVectorf(0, 0, 2));
    ExpectEntries(mirror, {1, 0, 0, 0, 1, 0, 0, 0, -1});
    EXPECT_EQ(mirror.GetType(), -1);
    EXPECT_EQ(mirror.Determinant(), -1.0f);
}

TEST(Matrixf3, ColumnsAndCoefficients) {
    M m;
    // Each column setter works the code out again: with one column set the diagonal is 2, 1, 1 and
    // the matrix is general; after the third it is twice the identity.
    m.SetFirstColumn(TOVRVectorf(2, 0, 0));
    EXPECT_EQ(m.GetType(), 0);
    m.SetSecondColumn(TOVRVectorf(0, 2, 0));
    m.SetThirdColumn(TOVRVectorf(0, 0, 2));
    EXPECT_EQ(m.GetType(), 2);
    ExpectXYZ(m.GetSecondColumn(), 0, 2, 0);
    TOVRVectorf c;
    m.GetThirdColumn(c);
    ExpectXYZ(c, 0, 0, 2);
    // This exchanges x and z, an isometry with determinant -1.
    m.SetCoef(0, 0, 1, 0, 1, 0, 1, 0, 0);
    EXPECT_EQ(m.GetType(), -1);
    float v[9];
    m.GetCoef(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    EXPECT_EQ(v[2], 1.0f);
    EXPECT_EQ(v[6], 1.0f);
    // The three vectors are columns, so they appear as rows once the matrix is transposed.
    m.SetMatrix(TOVRVectorf(1, 2, 3), TOVRVectorf(4, 5, 6), TOVRVectorf(7, 8, 10));
    ExpectEntries(m.Transpose(), {1, 2, 3, 4, 5, 6, 7, 8, 10});
    EXPECT_EQ(m.GetType(), 0);
}

TEST(Directionf, NormalisedByEveryConstructor) {
    ExpectXYZ(TOVRDirectionf(0, 0, 0), 1, 0, 0);
    ExpectXYZ(TOVRDirectionf(1e-8f, 0, 0), 1, 0, 0);
    TOVRDirectionf const d(0, 3, 4);
    EXPECT_EQ(d.x, 0.0f);
    EXPECT_FLOAT_EQ(d.y, 0.6f);
    EXPECT_FLOAT_EQ(d.z, 0.8f);
    // The direction runs from the first point to the second: the difference (0, 0, 2) becomes (0,
    // 0, 1).
    ExpectXYZ(TOVRDirectionf(TOVRPointf(1, 1, 1), TOVRPointf(1, 1, 3)), 0, 0, 1);
    ExpectXYZ(-TOVRDirectionf(0, 0, 1), 0, 0, -1);
    float const xyz[3] = {0, -2, 0};
    ExpectXYZ(TOVRDirectionf(xyz), 0, -1, 0);
    // The cast picks the pointer constructor, which answers null with the fallback direction.
    ExpectXYZ(TOVRDirectionf(static_cast<float const*>(nullptr)), 1, 0, 0);
    ExpectXYZ(TOVRDirectionf(TOVRVectorf(0, 0, -7)), 0, 0, -1);
    for (TOVRDirectionf const& bad : {TOVRDirectionf(kNaNf, 0, 0), TOVRDirectionf(kInff, 1, 0)})
        ExpectXYZ(bad, 1, 0, 0);
    // The square of 3e38 does not fit a float, so the length must not be formed from float
    // squares; otherwise these finite components would lose their direction.
    TOVRDirectionf const huge(3e38f, 3e38f, 0);
    EXPECT_FLOAT_EQ(huge.x, TOVRINVSQRT2f);
    // The copy normalises again.
    TOVRDirectionf raw;
    // The components can be written directly, which breaks the unit length until a copy is made.
    raw.x = 2.0f;
    TOVRDirectionf const copy(raw);
    ExpectXYZ(copy, 1, 0, 0);
}

TEST(Directionf, CrossProductsAndScaling) {
    TOVRDirectionf const x(1, 0, 0), y(0, 1, 0);
    ExpectXYZ(x ^ y, 0, 0, 1);
    // The cross product is a plain vector and can be zero, where a direction would have become (1,
    // 0, 0). For the same reason the next line keeps its length of 2.
    ExpectXYZ(x ^ x, 0, 0, 0);
    ExpectXYZ(x ^ TOVRVectorf(0, 0, 2), 0, -2, 0);
    ExpectXYZ(2.0f * y, 0, 2, 0);
    ExpectXYZ(y * -3.0f, 0, -3, 0);
    ExpectXYZ(TOVRVectorf(y), 0, 1, 0);
}

} // namespace
