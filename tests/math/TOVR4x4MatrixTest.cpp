/*
 * Fixes the conventions of the single-precision 4 x 4 matrix. Points are row vectors: rows 0 to 2
 * hold the images of the axes, row 3 the translation, and a * b applies a first. Determinant and
 * scale are cached beside the entries, so constructors, setters and products are checked for those
 * as well as for the mapped points. ExpectXYZ compares exactly where the arithmetic is exact, and
 * ExpectNear allows for rounding in rotations and inverses. The last test holds the conventions
 * against the assembly transform, which orders its products the other way.
 */
#include "TOVR4x4Matrix.h"
#include "Gk_Def.h"
#include "MathTestSupport.h"
#include "TOVRAssemblyComponentTransform.h"
#include "TOVRParamName.h"
#include "TOVRPoint3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mathtest::ExpectXYZ;
using mathtest::kNaNf;

// The default tolerance is a few float roundings at size 1; larger coordinates or chained maps
// need a wider one.
void ExpectNear(TOVRPointf const& p, float x, float y, float z, float tol = 1e-6f) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

TOVRPointf const kOrigin(0, 0, 0);

TEST(Matrix4x4, DefaultAndExportedIdentity) {
    // The null entry stands for a default-constructed matrix. Its cast is needed because a braced
    // list in a range-for must have a single element type.
    for (TOVR4x4Matrix const* m : {&TOVR4x4MatrixI, static_cast<TOVR4x4Matrix const*>(nullptr)}) {
        TOVR4x4Matrix const identity = m != nullptr ? *m : TOVR4x4Matrix();
        EXPECT_TRUE(identity.IsIdentity());
        EXPECT_EQ(identity.GetDeterminant(), 1.0f);
        EXPECT_EQ(identity.GetScale(), 1.0f);
        EXPECT_TRUE(identity * TOVRPointf(1, 2, 3) == TOVRPointf(1, 2, 3));
    }
    // A null array is accepted and gives the identity.
    EXPECT_TRUE(TOVR4x4Matrix(static_cast<float const*>(nullptr)).IsIdentity());
}

TEST(Matrix4x4, RowVectorsAndTranslationInRowThree) {
    // Row 0 is the image of x: here (0, 1, 0); row 3 the translation.
    float const m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    TOVR4x4Matrix const t(m);
    // Row 0 plus row 3: (0 + 10, 1 + 20, 0 + 30).
    ExpectXYZ(t * TOVRPointf(1, 0, 0), 10, 21, 30);
    // Vectors and directions take no translation, and a direction also comes out with unit length:
    // (0, 2, 0) gives (-1, 0, 0), not (-2, 0, 0).
    ExpectXYZ(t * TOVRVectorf(1, 0, 0), 0, 1, 0);
    ExpectXYZ(t * TOVRDirectionf(0, 2, 0), -1, 0, 0);
    TOVRPoint3D const p = t * TOVRPoint3D(1, 0, 0);
    EXPECT_EQ(p[1], 21.0);
    EXPECT_EQ(t.GetDeterminant(), 1.0f);
    EXPECT_FALSE(t.IsIdentity());
}

TEST(Matrix4x4, DoublePointsAreMappedInDouble) {
    float const m[16] = {0.1f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    TOVRPoint3D const p = TOVR4x4Matrix(m) * TOVRPoint3D(3.0, 0.0, 0.0);
    // Three times the float 0.1f needs 26 significant bits, more than a float holds, so a detour
    // through float would change the result.
    EXPECT_EQ(p[0], 3.0 * static_cast<double>(0.1f));
}

TEST(Matrix4x4, ProductAppliesTheLeftFactorFirst) {
    float const turn[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float const shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    TOVR4x4Matrix const a(turn), b(shift);
    TOVRPointf const p(1, 2, 3);
    EXPECT_TRUE((a * b) * p == b * (a * p));
    // The turn takes (1, 0, 0) to (0, 1, 0) and the shift then to (5, 1, 0). In the other order
    // the shift gives (6, 0, 0) and the turn (0, 6, 0).
    ExpectXYZ((a * b) * TOVRPointf(1, 0, 0), 5, 1, 0);
    ExpectXYZ((b * a) * TOVRPointf(1, 0, 0), 0, 6, 0);
    TOVR4x4Matrix c = a;
    // The in-place form multiplies on the right, so b is applied after what c already does.
    c *= b;
    EXPECT_TRUE(c == a * b);
}

// Determinants 8 and 27 give 216, scales 2 and 3 give 6. In place the scale must be exactly 6,
// while the scale of the new product has a small tolerance.
TEST(Matrix4x4, ProductInPlaceMultipliesTheCaches) {
    TOVR4x4Matrix a(TOVRVectorf(0, 0, 0), 2.0f);
    TOVR4x4Matrix const b(TOVRVectorf(0, 0, 0), 3.0f);
    TOVR4x4Matrix const product = a * b;
    EXPECT_EQ(product.GetDeterminant(), 216.0f);
    EXPECT_NEAR(product.GetScale(), 6.0f, 1e-5f);
    a *= b;
    EXPECT_EQ(a.GetDeterminant(), 216.0f);
    EXPECT_EQ(a.GetScale(), 6.0f);
}

TEST(Matrix4x4, ScalingConstructor) {
    TOVR4x4Matrix const m(TOVRVectorf(1, 2, 3), 2.0f);
    // Scaled first, then moved: 2 * (1, 1, 1) + (1, 2, 3).
    ExpectXYZ(m * TOVRPointf(1, 1, 1), 3, 4, 5);
    EXPECT_EQ(m.GetDeterminant(), 8.0f);
    EXPECT_EQ(m.GetScale(), 2.0f);
    TOVR4x4Matrix negative(TOVRVectorf(0, 0, 0), -1.0f);
    EXPECT_EQ(negative.GetScale(), -1.0f) << "stored unchanged";
    // The constructor keeps the sign it was given; recomputing derives the scale from the
    // determinant's magnitude, and so loses the sign.
    negative.ComputeScaling();
    EXPECT_EQ(negative.GetScale(), 1.0f);
}

struct ScaleCase {
    char const* name;
    float determinant, scale;
};
void PrintTo(ScaleCase const& c, std::ostream* os) {
    *os << c.name;
}
class Matrix4x4Scale : public testing::TestWithParam<ScaleCase> {};
TEST_P(Matrix4x4Scale, ByTheRule) {
    float const d = GetParam().determinant;
    // With one diagonal entry d and the others 1, the determinant is exactly d, and the scale
    // should be the cube root of its magnitude: -27 gives 3. Near 1 the tolerance is wide enough
    // to accept the plain cube root too.
    float const m[16] = {d, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    TOVR4x4Matrix const t(m);
    EXPECT_EQ(t.GetDeterminant(), d);
    EXPECT_NEAR(t.GetScale(), GetParam().scale, 1e-6f);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Matrix4x4Scale,
    testing::Values(ScaleCase{"nearOne", 1.0000005f, 1.0f},
                    ScaleCase{"nearMinusOne", -0.9999995f, 1.0f}, ScaleCase{"eight", 8.0f, 2.0f},
                    ScaleCase{"minus27", -27.0f, 3.0f}, ScaleCase{"zero", 0.0f, 0.0f}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.name); }));

// A quarter turn about +z takes x to -y, where the right-hand rule would give +y. Reversing the
// axis reverses the turn.
TEST(Matrix4x4, RotationTurnsAgainstTheRightHandRule) {
    TOVR4x4Matrix m;
    m.SetRotation(TOVRDirectionf(0, 0, 1), kOrigin, TOVRPIBY2f);
    ExpectNear(m * TOVRPointf(1, 0, 0), 0, -1, 0);
    ExpectNear(m * TOVRPointf(0, 1, 0), 1, 0, 0);
    EXPECT_NEAR(m.GetDeterminant(), 1.0f, 1e-6f);
    // Each call replaces the whole matrix. Added to the turn before, this one would cancel it and
    // leave (1, 0, 0) in place.
    m.SetRotation(TOVRDirectionf(0, 0, -1), kOrigin, TOVRPIBY2f);
    ExpectNear(m * TOVRPointf(1, 0, 0), 0, 1, 0);
    // A half turn about the pivot (1, 0, 0) carries the origin to the far side, (2, 0, 0). The
    // next call, with its pivot at the origin, must drop the translation left by this one.
    m.SetRotation(TOVRDirectionf(0, 0, 1), TOVRPointf(1, 0, 0), TOVRPIf);
    ExpectNear(m * kOrigin, 2, 0, 0);
    // About an axis off z: the frame path.
    m.SetRotation(TOVRDirectionf(1, 0, 0), kOrigin, TOVRPIBY2f);
    ExpectNear(m * TOVRPointf(0, 1, 0), 0, 0, -1);
    ExpectNear(m * TOVRPointf(1, 0, 0), 1, 0, 0);
}

TEST(Matrix4x4, RotationConstructors) {
    TOVR4x4Matrix turned;
    turned.SetRotation(TOVRDirectionf(0, 0, 1), kOrigin, TOVRPIBY2f);
    // The vector carries both values: its direction is the axis and its length the angle.
    TOVR4x4Matrix const byVector(TOVRVectorf(0, 0, TOVRPIBY2f), kOrigin, 1.0f);
    EXPECT_TRUE(byVector == turned);
    // A zero vector has no axis, so what remains is the scaling, with determinant 3 * 3 * 3 = 27.
    TOVR4x4Matrix const scaling(TOVRVectorf(0, 0, 0), kOrigin, 3.0f);
    float const expected[16] = {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1};
    EXPECT_TRUE(scaling == TOVR4x4Matrix(expected));
    EXPECT_EQ(scaling.GetDeterminant(), 27.0f);
    EXPECT_EQ(scaling.GetScale(), 3.0f);
    TOVR4x4Matrix const scaledTurn(TOVRVectorf(0, 0, TOVRPIBY2f), kOrigin, 2.0f);
    ExpectNear(scaledTurn * TOVRPointf(1, 0, 0), 0, -2, 0);

    // The translation comes last: (1, 0, 0) turns to (0, -1, 0) and then moves by 5 along x.
    TOVR4x4Matrix const moved(TOVRVectorf(5, 0, 0), TOVRVectorf(0, 0, TOVRPIBY2f), kOrigin, 1.0f);
    ExpectNear(moved * TOVRPointf(1, 0, 0), 5, -1, 0);
    TOVR4x4Matrix const shift(TOVRVectorf(5, 0, 0), TOVRVectorf(0, 0, 0), kOrigin, 1.0f);
    ExpectXYZ(shift * TOVRPointf(1, 0, 0), 6, 0, 0);
    EXPECT_EQ(shift.GetScale(), 1.0f);
    TOVR4x4Matrix const nan(TOVRVectorf(kNaNf, 0, 0), kOrigin, 1.0f);
    EXPECT_TRUE(nan.IsIdentity()) << "a not-a-number angle is no rotation: the scaling by 1";
}

TEST(Matrix4x4, InverseOfAffineMatrices) {
    TOVR4x4Matrix const shift(TOVRVectorf(1, 2, 3), 1.0f);
    TOVR4x4Matrix inverse;
    shift.GetInvertedMatrix(inverse);
    TOVRVectorf t;
    inverse.GetTranslation(t);
    ExpectXYZ(t, -1, -2, -3);
    TOVR4x4Matrix const moved(TOVRVectorf(5, -1, 2), TOVRVectorf(0.3f, -0.2f, 0.9f),
                              TOVRPointf(1, 1, 1), 2.0f);
    moved.GetInvertedMatrix(inverse);
    // The wider tolerance covers the rounding of two maps, one of which doubles the coordinates.
    ExpectNear(inverse * (moved * TOVRPointf(1, 2, 3)), 1, 2, 3, 1e-5f);
    TOVR4x4Matrix self = moved;
    // Source and result may be the same object, so no entry may be overwritten while it is still
    // needed.
    self.GetInvertedMatrix(self);
    EXPECT_TRUE(self == inverse);

    // A matrix that cannot be inverted leaves the result argument as it was. The translation (9,
    // 9, 9) is there to show that nothing was written.
    TOVR4x4Matrix kept(TOVRVectorf(9, 9, 9), 1.0f);
    TOVR4x4Matrix const singular(TOVRVectorf(0, 0, 0), 0.0f);
    singular.GetInvertedMatrix(kept);
    kept.GetTranslation(t);
    ExpectXYZ(t, 9, 9, 9);
}

TEST(Matrix4x4, InverseDoesNotTrustACacheThatCannotHold) {
    // Column 3 not zero: the product's block is not the product of the blocks, so the cache
    // (the product of the caches) is wrong. The inverse uses the true determinant.
    TOVR4x4Matrix a(TOVRVectorf(1, 0, 0), TOVRVectorf(0, 1, 0), TOVRVectorf(0, 0, 1),
                    TOVRVectorf(1, 0, 0), true);
    float const b[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1};
    a *= TOVR4x4Matrix(b);
    // Each factor has determinant 1, so the cached product is 1, while the block's real
    // determinant is 3.
    EXPECT_EQ(a.GetDeterminant(), 1.0f);
    float blockDet[3][3];
    // The translation output may be null when just the block is wanted.
    a.GetAffineMatrixAndTranslationVector(blockDet, nullptr, false);
    ASSERT_EQ(blockDet[0][0], 3.0f) << "1 + column 3 times row 3";
    TOVR4x4Matrix inverse;
    a.GetInvertedMatrix(inverse);
    TOVRPointf const p(1, 2, 3);
    // The point (1, 2, 3) goes to (3 * 1 + 2, 2, 3) = (5, 2, 3), and the way back is (5 - 2) / 3 =
    // 1. Dividing by the cached 1 would give 3.
    ExpectNear(inverse * (a * p), 1, 2, 3);
}

TEST(Matrix4x4, FourVectorsAndTheirLayouts) {
    // The last argument picks the place of the fourth vector: true puts it in column 3, false in
    // row 3.
    TOVR4x4Matrix const inColumn(TOVRVectorf(1, 0, 0), TOVRVectorf(0, 1, 0), TOVRVectorf(0, 0, 1),
                                 TOVRVectorf(1, 2, 3), true);
    // Column 3 has no effect on a mapped point: there is no division by a fourth coordinate.
    ExpectXYZ(inColumn * TOVRPointf(4, 5, 6), 4, 5, 6);
    float block[3][3];
    float t[3];
    // The flag has the same meaning when reading: true takes column 3, and false takes row 3,
    // which is zero in this matrix.
    inColumn.GetAffineMatrixAndTranslationVector(block, t, true);
    EXPECT_EQ(t[0], 1.0f);
    EXPECT_EQ(t[2], 3.0f);
    inColumn.GetAffineMatrixAndTranslationVector(block, t, false);
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_EQ(block[1][1], 1.0f);

    TOVR4x4Matrix const inRow(TOVRVectorf(2, 0, 0), TOVRVectorf(0, 2, 0), TOVRVectorf(0, 0, 2),
                              TOVRVectorf(1, 2, 3), false);
    ExpectXYZ(inRow * TOVRPointf(1, 1, 1), 3, 4, 5);
    EXPECT_EQ(inRow.GetDeterminant(), 8.0f);
    // The rows may lie anywhere in memory, since the constructor takes an array of row pointers. A
    // null array again gives the identity.
    float const r0[3] = {2, 0, 0}, r1[3] = {0, 2, 0}, r2[3] = {0, 0, 2};
    float const* rows[3] = {r0, r1, r2};
    EXPECT_TRUE(TOVR4x4Matrix(rows, TOVRVectorf(1, 2, 3)) == inRow);
    EXPECT_TRUE(
        TOVR4x4Matrix(static_cast<float const**>(nullptr), TOVRVectorf(0, 0, 0)).IsIdentity());
}

TEST(Matrix4x4, ComponentsAndScaling) {
    TOVR4x4Matrix m;
    m.SetComponents(TOVRDirectionf(0, 1, 0), TOVRDirectionf(-1, 0, 0), TOVRDirectionf(0, 0, 1),
                    TOVRPointf(7, 8, 9));
    // The image of x plus the origin: (0, 1, 0) + (7, 8, 9).
    ExpectXYZ(m * TOVRPointf(1, 0, 0), 7, 9, 9);
    // Scaling lengthens the three axis rows and leaves the origin alone; determinant and scale
    // have to follow.
    m.SetScaling(2.0f);
    EXPECT_EQ(m.GetDeterminant(), 8.0f);
    EXPECT_EQ(m.GetScale(), 2.0f);
    TOVRDirectionf x, y, z;
    TOVRPointf origin;
    m.GetComponents(x, y, z, origin);
    // Not normalised.
    ExpectXYZ(x, 0, 2, 0);
    ExpectXYZ(origin, 7, 8, 9);
    TOVRVectorf vx, vy, vz;
    m.GetComponents(vx, vy, vz, origin);
    ExpectXYZ(vy, -2, 0, 0);
    // Only the translation changes. The second argument affects neither the mapped point nor the
    // determinant.
    m.SetTranslation(TOVRVectorf(1, 1, 1), 123.0f);
    ExpectXYZ(m * TOVRPointf(0, 0, 0), 1, 1, 1);
    EXPECT_EQ(m.GetDeterminant(), 8.0f);
    // Setting the components replaces axes and translation together, so nothing of the scaling by
    // 2 remains.
    m.SetComponents(TOVRVectorf(1, 0, 0), TOVRVectorf(0, 1, 0), TOVRVectorf(0, 0, 1), kOrigin);
    EXPECT_TRUE(m.IsIdentity());
}

// The output is four floats, the normal of the transformed z plane and a fourth component. It is
// normalised, so a scaling by 2 still gives (0, 0, 1, 0).
TEST(Matrix4x4, NormalOfTheZPlane) {
    float out[4] = {};
    TOVR4x4Matrix().ComputeInverseTransposeThirdColumnNormalized(out);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[2], 1.0f);
    EXPECT_EQ(out[3], 0.0f);
    TOVR4x4Matrix(TOVRVectorf(0, 0, 0), 2.0f).ComputeInverseTransposeThirdColumnNormalized(out);
    EXPECT_EQ(out[2], 1.0f);
    EXPECT_EQ(out[3], 0.0f);
    // Without an inverse the result falls back to a zero z and a fourth component of 1. Both
    // differ from what the call before left in out, so a call that wrote nothing would be noticed.
    TOVR4x4Matrix(TOVRVectorf(0, 0, 0), 0.0f).ComputeInverseTransposeThirdColumnNormalized(out);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_EQ(out[3], 1.0f);
    // A turn about x takes the z plane's normal to (0, 1, 0) or its opposite.
    TOVR4x4Matrix turn;
    turn.SetRotation(TOVRDirectionf(1, 0, 0), kOrigin, TOVRPIBY2f);
    turn.ComputeInverseTransposeThirdColumnNormalized(out);
    // The absolute value leaves the sign of the normal open.
    EXPECT_NEAR(std::fabs(out[1]), 1.0f, 1e-6f);
    EXPECT_NEAR(out[2], 0.0f, 1e-6f);
    // A null output is tolerated.
    turn.ComputeInverseTransposeThirdColumnNormalized(nullptr);
}

// The strongest cross-check of the conventions: the assembly transform's by-column layout is the
// row-major 4 x 4 matrix of the same map.
TEST(Matrix4x4, AssemblyTransformByColumnIsTheSameMap) {
    double const values[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};
    TOVRAssemblyComponentTransform const act(values, 1.0);
    float f[16];
    // An ASSERT, because f is uninitialised and must not be read if the call fails.
    ASSERT_EQ(act.Get4x4ByColumn(f), TOVR_S_SUCCESS);
    TOVR4x4Matrix const m(f);
    // These four points do not lie in one plane, so they determine an affine map completely; the
    // origin shows the translation by itself.
    for (TOVRPointf const& p :
         {TOVRPointf(1, 0, 0), TOVRPointf(0, 1, 0), TOVRPointf(0.5f, -2, 7), TOVRPointf(0, 0, 0)}) {
        // ApplyTransform works in place, so each point is copied first.
        float xyz[3] = {p.x, p.y, p.z};
        act.ApplyTransform(xyz);
        ExpectNear(m * p, xyz[0], xyz[1], xyz[2]);
    }
    EXPECT_EQ(m.GetDeterminant(), 1.0f);
    // And the composition orders agree: ACT A * B (B first) is 4 x 4 B * A (B first).
    double const shift[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0};
    TOVRAssemblyComponentTransform const s(shift, 1.0);
    float g[16], h[16];
    s.Get4x4ByColumn(g);
    (act * s).Get4x4ByColumn(h);
    // Both sides apply the shift first. Row vectors put the first map on the left, the assembly
    // transform puts it on the right.
    EXPECT_TRUE(TOVR4x4Matrix(g) * m == TOVR4x4Matrix(h));
}

} // namespace
