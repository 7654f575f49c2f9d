/*
 * Pins down the float point and vector types with small hand-worked values. Most expected numbers
 * are exactly representable, so they are compared without tolerance; angles use EXPECT_NEAR and
 * normalized components EXPECT_FLOAT_EQ. Points and vectors combine by type: point plus vector
 * gives a point, point minus point gives a vector. The tests share no state and can run in any
 * order.
 */
#include "TOVRVectorf.h"
#include "Gk_Def.h"
#include "MathTestSupport.h"
#include "TOVRPointf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace {

using mathtest::kInff;
using mathtest::kNaNf;

// A user-written copy constructor, destructor or a virtual method in either type would stop the
// build here.
static_assert(std::is_trivially_copyable<TOVRPointf>::value, "copied bit for bit");
static_assert(std::is_trivially_copyable<TOVRVectorf>::value, "copied bit for bit");

TEST(Pointf, ValuesAndIndex) {
    float const xyz[3] = {1.0f, 2.0f, 3.0f};
    TOVRPointf const p(xyz);
    // Indices are clamped: 5 reads z and -1 reads x.
    EXPECT_EQ(p[5], 3.0f);
    EXPECT_EQ(p[-1], 1.0f);
    float out[3] = {};
    p.GetValue(out);
    EXPECT_EQ(out[1], 2.0f);
    // The cast selects the array constructor, which turns a null array into the origin.
    EXPECT_TRUE(TOVRPointf(static_cast<float const*>(nullptr)) == TOVRPointOf);
    EXPECT_TRUE(p == TOVRPointf(1.0f, 2.0f, 3.0f));
    // 3.0000002f is the next float above 3, so point equality has no tolerance, unlike vector
    // equality below.
    EXPECT_FALSE(p == TOVRPointf(1.0f, 2.0f, 3.0000002f));
    EXPECT_FALSE(TOVRPointf(kNaNf, 0, 0) == TOVRPointf(kNaNf, 0, 0));
}

TEST(Pointf, MovesAndDistances) {
    TOVRPointf const p(1.0f, 2.0f, 3.0f);
    TOVRVectorf const v(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(p + v == TOVRPointf(2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(p - v == TOVRPointf(0.0f, 1.0f, 2.0f));
    EXPECT_TRUE(v + p == TOVRPointf(2.0f, 3.0f, 4.0f));
    mathtest::ExpectXYZ(p - TOVRPointf(0.0f, 0.0f, 1.0f), 1.0f, 2.0f, 2.0f);
    mathtest::ExpectXYZ(TOVRVectorf(TOVRPointf(0, 0, 1), p), 1.0f, 2.0f, 2.0f);
    // Differences 0, 3, 4 give the length 5.
    EXPECT_EQ(p.DistanceTo(TOVRPointf(1.0f, 5.0f, 7.0f)), 5.0f);
    // Sum of absolute differences: 1 + 3 + 4 = 8.
    EXPECT_EQ(p.DistanceL1To(TOVRPointf(0.0f, 5.0f, -1.0f)), 8.0f);
}

TEST(Pointf, MinimumAndMaximumSkipNaN) {
    TOVRPointf low(1.0f, 2.0f, 3.0f);
    // The NaN y is passed over and 2 stays; x takes the smaller 0.
    low.GetMinimum(TOVRPointf(0.0f, kNaNf, 5.0f));
    EXPECT_TRUE(low == TOVRPointf(0.0f, 2.0f, 3.0f));
    TOVRPointf high(1.0f, 2.0f, 3.0f);
    high.GetMaximum(TOVRPointf(kNaNf, 7.0f, -1.0f));
    EXPECT_TRUE(high == TOVRPointf(1.0f, 7.0f, 3.0f));
}

TEST(Vectorf, Arithmetic) {
    TOVRVectorf const a(1.0f, 2.0f, 3.0f);
    TOVRVectorf const b(4.0f, 5.0f, 6.0f);
    mathtest::ExpectXYZ(a + b, 5.0f, 7.0f, 9.0f);
    mathtest::ExpectXYZ(a - b, -3.0f, -3.0f, -3.0f);
    mathtest::ExpectXYZ(-a, -1.0f, -2.0f, -3.0f);
    mathtest::ExpectXYZ(a * 2.0f, 2.0f, 4.0f, 6.0f);
    mathtest::ExpectXYZ(2.0f * a, 2.0f, 4.0f, 6.0f);
    mathtest::ExpectXYZ(a / 2.0f, 0.5f, 1.0f, 1.5f);
    // Between two vectors, * is the dot product: 4 + 10 + 18 = 32.
    EXPECT_EQ(a * b, 32.0f);
    mathtest::ExpectXYZ(a ^ b, -3.0f, 6.0f, -3.0f);
    mathtest::ExpectXYZ(TOVRVectorIf ^ TOVRVectorJf, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(TOVRVectorf(2.0f, 3.0f, 6.0f).Norm(), 7.0f);
    // Division by zero is not caught; IEEE arithmetic gives infinity.
    EXPECT_EQ((a / 0.0f).x, kInff);
}

TEST(Vectorf, EqualityIgnoresSense) {
    // Opposite vectors compare equal, but being parallel is not enough: below, a length off by
    // about 5e-7 passes and one off by 2e-6 does not.
    EXPECT_TRUE(TOVRVectorf(1, 2, 3) == TOVRVectorf(-1, -2, -3));
    EXPECT_FALSE(TOVRVectorf(1, 0, 0) == TOVRVectorf(0, 1, 0));
    EXPECT_TRUE(TOVRVectorf(1, 0, 0) == TOVRVectorf(1.0000005f, 0, 0));
    EXPECT_FALSE(TOVRVectorf(1, 0, 0) == TOVRVectorf(1.000002f, 0, 0));
    EXPECT_FALSE(TOVRVectorf(kNaNf, 0, 0) == TOVRVectorf(kNaNf, 0, 0));
}

TEST(Vectorf, Angles) {
    EXPECT_NEAR(TOVRVectorIf.AngleTo(TOVRVectorf(0, 2, 0)), TOVRPIBY2f, 1e-6f);
    EXPECT_NEAR(TOVRVectorIf.AngleTo(TOVRVectorf(-1, 0, 0)), TOVRPIf, 1e-6f);
    EXPECT_EQ(TOVRNullVectorf.AngleTo(TOVRVectorIf), 0.0f);
    EXPECT_EQ(TOVRVectorIf.AngleTo(TOVRVectorIf), 0.0f);
    // Squares of 1e30 overflow a float, yet the angle must come out as pi/4.
    EXPECT_NEAR(TOVRVectorf(1e30f, 0, 0).AngleTo(TOVRVectorf(1e30f, 1e30f, 0)), TOVRPIBY4f, 1e-6f);
    EXPECT_TRUE(std::isnan(TOVRVectorf(kNaNf, 0, 0).AngleTo(TOVRVectorIf)));
}

TEST(Vectorf, OrientedAngleAboutReference) {
    TOVRVectorf const x = TOVRVectorIf;
    EXPECT_NEAR(x.AngleTo(TOVRVectorJf, TOVRVectorKf), TOVRPIBY2f, 1e-6f);
    // About +z the angle runs counterclockwise, so -y lies at three quarters of a turn, not at
    // -pi/2.
    EXPECT_NEAR(x.AngleTo(TOVRVectorf(0, -1, 0), TOVRVectorKf), 3.0f * TOVRPIBY2f, 1e-6f);
    // The same direction gives 2 pi, as callers have always received.
    EXPECT_EQ(x.AngleTo(x, TOVRVectorKf), static_cast<float>(TOVR2PI));
    EXPECT_NEAR(x.AngleTo(TOVRVectorf(-1, 0, 0), TOVRVectorKf), TOVRPIf, 1e-6f);
    EXPECT_EQ(x.AngleTo(TOVRNullVectorf, TOVRVectorKf), 0.0f);
    // Overflowing products keep the sense of the normal.
    EXPECT_NEAR(TOVRVectorf(1e30f, 0, 0).AngleTo(TOVRVectorf(0, 1e30f, 0), TOVRVectorf(1, 0, 1)),
                TOVRPIBY2f, 1e-6f);
}

TEST(Vectorf, NormalizeComparesTheSquaredLength) {
    // The squared length is 2 * 25e-16 = 5e-15, which counts as null, so the x axis results
    // instead of (0.707, 0.707, 0).
    TOVRVectorf small(5e-8f, 5e-8f, 0.0f);
    small.Normalize();
    mathtest::ExpectXYZ(small, 1.0f, 0.0f, 0.0f);
    TOVRVectorf v(3.0f, 4.0f, 0.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    for (TOVRVectorf bad : {TOVRVectorf(kNaNf, 1, 0), TOVRVectorf(0, kInff, 0), TOVRVectorf()}) {
        bad.Normalize();
        mathtest::ExpectXYZ(bad, 1.0f, 0.0f, 0.0f);
    }
    // The length, about 4.2e38, is itself beyond the float range, but finite components must still
    // normalize, unlike the infinite one above.
    TOVRVectorf huge(0.0f, 3e38f, -3e38f);
    huge.Normalize();
    EXPECT_FLOAT_EQ(huge.y, TOVRINVSQRT2f);
    EXPECT_FLOAT_EQ(huge.z, -TOVRINVSQRT2f);
}

} // namespace
