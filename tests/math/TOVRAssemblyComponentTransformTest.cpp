/*
 * Checks a 3D affine map held as twelve doubles, the images of the x, y and z axes followed by the
 * translation, together with a separate scale factor. The tests build a transform, change it
 * through its setters or by composition, and read back the determinant, the flags derived from the
 * values, and the float layouts used for import and export. The flags have to follow each change
 * of the values, while the scale is carried along without touching the map. Comparisons are exact,
 * since the inputs are chosen so that the arithmetic has a predictable rounded result.
 */
#include "TOVRAssemblyComponentTransform.h"
#include "MathTestSupport.h"
#include "TOVRParamName.h"
#include "TOVRResult.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mathtest::kNaN;

using ACT = TOVRAssemblyComponentTransform;

// Axis images x, y, z and the translation.
ACT Make(double const (&v)[12], double scale = 1.0) {
    // The parameter refers to an array of exactly twelve doubles, so a shorter one does not
    // compile. A null array therefore has to go to the constructor directly.
    return ACT(v, scale);
}
// The status is checked with EXPECT, not ASSERT, so a failing call is reported and the test goes
// on with whatever d holds, 0.0 if it was left alone.
double Determinant(ACT const& t) {
    double d = 0.0;
    EXPECT_EQ(t.GetDeterminant(d), TOVR_S_SUCCESS);
    return d;
}

TEST(AssemblyTransform, DefaultIsTheIdentity) {
    ACT const t;
    EXPECT_TRUE(t.IsIdentityTransform());
    EXPECT_TRUE(t.IsValid());
    EXPECT_FALSE(t.IsMirrorTransform());
    EXPECT_EQ(Determinant(t), 1.0);
    double scale = 0.0;
    EXPECT_EQ(t.GetScale(scale), TOVR_S_SUCCESS);
    EXPECT_EQ(scale, 1.0);
    // A null array gives the identity map, yet the scale passed beside it is still kept.
    ACT const null(nullptr, 3.0);
    EXPECT_TRUE(null.IsIdentityTransform());
    null.GetScale(scale);
    EXPECT_EQ(scale, 3.0);
}

// With scale 2 the point (1, 2, 3) stays where it is instead of moving to (2, 4, 6), and the
// identity flag ignores the scale too.
TEST(AssemblyTransform, ScaleTakesNoPartInTheMap) {
    ACT t;
    t.SetScale(2.0);
    EXPECT_TRUE(t.IsIdentityTransform());
    float p[3] = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(t.ApplyTransform(p), TOVR_S_SUCCESS);
    EXPECT_EQ(p[0], 1.0f);
    EXPECT_EQ(p[2], 3.0f);
}

struct FlagCase {
    char const* name;
    double values[12];
    double determinant;
    bool valid, mirror, identity;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlagCase. Without it a failing case would be printed as raw bytes.
void PrintTo(FlagCase const& c, std::ostream* os) {
    *os << c.name;
}
class AssemblyTransformFlags : public testing::TestWithParam<FlagCase> {};
TEST_P(AssemblyTransformFlags, FollowTheValues) {
    ACT const t = Make(GetParam().values);
    // Not-a-number compares unequal to itself, so EXPECT_EQ would fail even on the right answer.
    if (std::isnan(GetParam().determinant))
        EXPECT_TRUE(std::isnan(Determinant(t)));
    else
        EXPECT_EQ(Determinant(t), GetParam().determinant);
    EXPECT_EQ(t.IsValid(), GetParam().valid);
    EXPECT_EQ(t.IsMirrorTransform(), GetParam().mirror);
    EXPECT_EQ(t.IsIdentityTransform(), GetParam().identity);
}
// A negative determinant marks a mirror but is still valid; only 0 and not-a-number are invalid
// here. The two small translations bracket the identity tolerance: 5e-7 still passes, 1e-6 no
// longer does. The translation takes no part in the determinant, so "nanTranslation" keeps 1.0 and
// stays valid, but it cannot be an identity. For "scaled" the determinant is 2 * 3 * 4 = 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssemblyTransformFlags,
    testing::Values(
        FlagCase{"mirror", {-1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, -1.0, true, true, false},
        FlagCase{"zero", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0, false, false, false},
        FlagCase{
            "tinyTranslation", {1, 0, 0, 0, 1, 0, 0, 0, 1, 5e-7, 0, 0}, 1.0, true, false, true},
        FlagCase{"translation", {1, 0, 0, 0, 1, 0, 0, 0, 1, 1e-6, 0, 0}, 1.0, true, false, false},
        FlagCase{"scaled", {2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}, 24.0, true, false, false},
        // Not-a-number is no valid determinant.
        FlagCase{"nan", {kNaN, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, kNaN, false, false, false},
        FlagCase{
            "nanTranslation", {1, 0, 0, 0, 1, 0, 0, 0, 1, kNaN, 0, 0}, 1.0, true, false, false}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.name); }));

TEST(AssemblyTransform, SettersRecomputeTheFlags) {
    ACT t;
    // The z axis goes to (0, 0, -2), so the determinant is 1 * 1 * -2 = -2 and the map mirrors.
    double const mirror[9] = {1, 0, 0, 0, 1, 0, 0, 0, -2};
    EXPECT_EQ(t.SetRotation(mirror), TOVR_S_SUCCESS);
    EXPECT_EQ(Determinant(t), -2.0);
    EXPECT_TRUE(t.IsMirrorTransform());
    // Setting the translation must leave the rotation alone: entry 8 is still -2 afterwards, and
    // entry 11, the z translation, becomes 7.
    double const shift[3] = {0, 0, 7};
    EXPECT_EQ(t.SetTranslation(shift), TOVR_S_SUCCESS);
    double values[12] = {};
    t.Get(values);
    EXPECT_EQ(values[8], -2.0);
    EXPECT_EQ(values[11], 7.0);
    double const identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(t.Set(identity), TOVR_S_SUCCESS);
    EXPECT_EQ(Determinant(t), 1.0);
    EXPECT_TRUE(t.IsIdentityTransform());
    t.SetScale(5.0);
    EXPECT_TRUE(t.IsIdentityTransform());
    t.ResetFlags();
    t.SetFlags();
    EXPECT_EQ(Determinant(t), 1.0);
}

TEST(AssemblyTransform, CopyAnswersTheSame) {
    // A quarter turn about z: x goes to y and y to -x, so the determinant is 1. The scale of 2 has
    // to travel with the copy as well.
    double const values[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 4, 5, 6};
    ACT const source = Make(values, 2.0);
    ACT const copy(source);
    EXPECT_EQ(copy.IsIdentityTransform(), source.IsIdentityTransform());
    EXPECT_EQ(Determinant(copy), 1.0);
    double scale = 0.0;
    copy.GetScale(scale);
    EXPECT_EQ(scale, 2.0);
}

// Each call refuses null with an error code. The determinant 2 * 2 * 2 = 8 and the x translation
// in entry 9 then show that the stored values survived the refused setters.
TEST(AssemblyTransform, NullArraysChangeNothing) {
    double const values[12] = {2, 0, 0, 0, 2, 0, 0, 0, 2, 1, 1, 1};
    ACT t = Make(values);
    EXPECT_EQ(t.Set(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.SetRotation(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.SetTranslation(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.Get(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.GetRotation(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.GetTranslation(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.Set3x4ByRow(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.Set4x4ByColumn(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.Get4x4ByRow(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.Get4x4ByColumn(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.ApplyTransform(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(t.ApplyRotation(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(Determinant(t), 8.0);
    double out[12] = {};
    t.Get(out);
    EXPECT_EQ(out[9], 1.0);
}

TEST(AssemblyTransform, FloatLayouts) {
    // 3 x 4 by rows: x' = 2x + 1, y' = z + 2, z' = -y + 3.
    float const rows[12] = {2, 0, 0, 1, 0, 0, 1, 2, 0, -1, 0, 3};
    ACT t;
    EXPECT_EQ(t.Set3x4ByRow(rows), TOVR_S_SUCCESS);
    double values[12] = {};
    t.Get(values);
    // The internal order reads the rows downwards: the first column gives the x image (2, 0, 0),
    // the next ones (0, 0, -1) and (0, 1, 0), and the fourth the translation (1, 2, 3).
    double const expected[12] = {2, 0, 0, 0, 0, -1, 0, 1, 0, 1, 2, 3};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(values[k], expected[k]) << k;
    float p[3] = {1, 2, 3};
    t.ApplyTransform(p);
    EXPECT_EQ(p[0], 3.0f);
    EXPECT_EQ(p[1], 5.0f);
    EXPECT_EQ(p[2], 1.0f);

    float byRow[16] = {};
    t.Get4x4ByRow(byRow);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(byRow[k], rows[k]) << k;
    EXPECT_EQ(byRow[15], 1.0f);
    EXPECT_EQ(byRow[12], 0.0f);
}

TEST(AssemblyTransform, ByColumnRoundTripDropsTheLastRow) {
    // The nines fill the fourth entry of each column, which is the last row of the 4 x 4 matrix.
    // Import ignores them, and export writes 0, 0, 0, 1 in their place.
    float const columns[16] = {1, 2, 3, 9, 4, 5, 6, 9, 7, 8, 10, 9, 11, 12, 13, 9};
    ACT t;
    EXPECT_EQ(t.Set4x4ByColumn(columns), TOVR_S_SUCCESS);
    float out[16] = {};
    t.Get4x4ByColumn(out);
    float const expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 10, 0, 11, 12, 13, 1};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(out[k], expected[k]) << k;
    // Exported floats are rounded to nearest.
    double const third[12] = {1.0 / 3.0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    Make(third).Get4x4ByColumn(out);
    EXPECT_EQ(out[0], static_cast<float>(1.0 / 3.0));
}

TEST(AssemblyTransform, CompositionAppliesTheArgumentFirst) {
    double const shift[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0};
    double const quarter[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};
    ACT const a = Make(shift, 3.0);
    ACT const b = Make(quarter, 5.0);
    // The turn takes (1, 0, 0) to (0, 1, 0) and the shift then gives (1, 1, 0). In the other order
    // the shift gives (2, 0, 0) first, which turns into (0, 2, 0).
    float p[3] = {1, 0, 0};
    (a * b).ApplyTransform(p);
    EXPECT_EQ(p[0], 1.0f);
    EXPECT_EQ(p[1], 1.0f);
    EXPECT_EQ(p[2], 0.0f);
    float q[3] = {1, 0, 0};
    (b * a).ApplyTransform(q);
    EXPECT_EQ(q[0], 0.0f);
    EXPECT_EQ(q[1], 2.0f);
    // A product starts with the default scale: the 3 and 5 of the factors are neither multiplied
    // nor passed on.
    double scale = 0.0;
    (a * b).GetScale(scale);
    EXPECT_EQ(scale, 1.0);
}

TEST(AssemblyTransform, RotationLeavesTheTranslationOut) {
    double const values[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 30};
    ACT const t = Make(values);
    float d[3] = {1, 0, 0};
    t.ApplyRotation(d);
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_EQ(d[1], 1.0f);
    EXPECT_EQ(d[2], 0.0f);
    float p[3] = {1, 0, 0};
    t.ApplyTransform(p);
    EXPECT_EQ(p[0], 10.0f);
    EXPECT_EQ(p[1], 21.0f);
    // A pure translation is no identity: the rotation shortcut is not taken, nothing moves.
    double const moved[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0};
    float e[3] = {0.1f, 0.2f, 0.3f};
    Make(moved).ApplyRotation(e);
    EXPECT_EQ(e[0], 0.1f);
    EXPECT_EQ(e[2], 0.3f);
}

TEST(AssemblyTransform, ApplyingHugeValuesStaysCalm) {
    // The determinant overflows double to infinity, which is neither 0 nor not-a-number and so
    // counts as valid. The moved coordinate 1e308 still fits a double but not a float, hence the
    // infinity in p.
    double const values[12] = {1e308, 0, 0, 0, 1e308, 0, 0, 0, 1e308, 0, 0, 0};
    ACT const t = Make(values);
    EXPECT_TRUE(t.IsValid()) << "an infinite determinant is not 0";
    float p[3] = {1, 1, 1};
    t.ApplyTransform(p);
    EXPECT_TRUE(std::isinf(p[0]));
}

} // namespace
