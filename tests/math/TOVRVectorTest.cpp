/*
 * Checks a plain three-double vector type: indexing, arithmetic, equality, angles and
 * normalization. Unlike the points, it divides by zero without a guard, and its Normalize works in
 * place and falls back to (1, 0, 0) when no direction can be found. Equality and angle work within
 * tolerances, so the case tables put values on either side of each limit. They also include
 * components whose squares or products overflow or underflow.
 */
#include "TOVRVector.h"
#include "Gk_Def.h"
#include "MathTestSupport.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <type_traits>

namespace {

using mathtest::kDenormal;
using mathtest::kInf;
using mathtest::kNaN;

// Together the two assertions rule out virtual functions and extra members, so an array of vectors
// is laid out as a plain run of doubles.
static_assert(std::is_trivially_copyable<TOVRVector>::value, "copied bit for bit");
static_assert(sizeof(TOVRVector) == 3 * sizeof(double), "three doubles, nothing else");

TEST(Vector, ConstructionAndIndex) {
    double const xyz[3] = {1.0, 2.0, 3.0};
    TOVRVector v(xyz);
    mathtest::ExpectXYZ(v, 1.0, 2.0, 3.0);
    mathtest::ExpectXYZ(TOVRVector(static_cast<double const*>(nullptr)), 0.0, 0.0, 0.0);
    // Indices clamp to 0 and 2 for reading. The write to index 7 below lands in z in the same way.
    EXPECT_EQ(v[5], 3.0);
    EXPECT_EQ(v[-1], 1.0);
    EXPECT_EQ(v[1], 2.0);
    v[7] = 9.0;
    EXPECT_EQ(v.z, 9.0);
    TOVRVector w(0.0, 0.0, 0.0);
    w = v;
    mathtest::ExpectXYZ(w, 1.0, 2.0, 9.0);
    double x, y, z;
    w.GetCoord(x, y, z);
    // 1 + 2 + 9 = 12 holds only if the three output arguments were filled.
    EXPECT_EQ(x + y + z, 12.0);
}

TEST(Vector, Arithmetic) {
    TOVRVector const a(1.0, 2.0, 3.0);
    TOVRVector const b(4.0, 5.0, 6.0);
    mathtest::ExpectXYZ(a + b, 5.0, 7.0, 9.0);
    mathtest::ExpectXYZ(a - b, -3.0, -3.0, -3.0);
    mathtest::ExpectXYZ(-a, -1.0, -2.0, -3.0);
    mathtest::ExpectXYZ(2.0 * a, 2.0, 4.0, 6.0);
    mathtest::ExpectXYZ(a / 2.0, 0.5, 1.0, 1.5);
    // The dot product: 4 + 10 + 18 = 32.
    EXPECT_EQ(a * b, 32.0);
    // The operator ^ is the cross product here. It binds more loosely than + and ==, so mixed
    // expressions need parentheses.
    mathtest::ExpectXYZ(a ^ b, -3.0, 6.0, -3.0);
    mathtest::ExpectXYZ(TOVRVector(1, 0, 0) ^ TOVRVector(0, 1, 0), 0, 0, 1);
    EXPECT_EQ(TOVRVector(2.0, 3.0, 6.0).Magnitude(), 7.0);
    // The division is carried out as it stands, and 1 / 0.0 gives infinity.
    TOVRVector const q = a / 0.0;
    EXPECT_EQ(q.x, kInf);
}

struct EqualCase {
    char const* name;
    TOVRVector a, b;
    bool equal;
};
void PrintTo(EqualCase const& c, std::ostream* os) {
    *os << c.name;
}
class VectorEquality : public testing::TestWithParam<EqualCase> {};
TEST_P(VectorEquality, ParallelAndSameLength) {
    EXPECT_EQ(GetParam().a == GetParam().b, GetParam().equal);
}
// Lengths may differ by 5e-7 but not by 2e-6. Two perpendicular vectors of length 1e-7 count as
// equal because both are negligible at that tolerance. Vectors with a not-a-number or infinite
// component are unequal even to an identical one.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorEquality,
    testing::Values(
        // The sense is ignored, as translators have always compared vectors.
        EqualCase{"opposite", TOVRVector(1, 2, 3), TOVRVector(-1, -2, -3), true},
        EqualCase{"perpendicular", TOVRVector(1, 0, 0), TOVRVector(0, 1, 0), false},
        EqualCase{"withinFuzzPos", TOVRVector(1, 0, 0), TOVRVector(1.0000005, 0, 0), true},
        EqualCase{"beyondFuzzPos", TOVRVector(1, 0, 0), TOVRVector(1.000002, 0, 0), false},
        EqualCase{"shortVectors", TOVRVector(1e-7, 0, 0), TOVRVector(0, 1e-7, 0), true},
        EqualCase{"nan", TOVRVector(kNaN, 0, 0), TOVRVector(kNaN, 0, 0), false},
        EqualCase{"inf", TOVRVector(kInf, 0, 0), TOVRVector(kInf, 0, 0), false}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.name); }));

struct AngleCase {
    char const* name;
    TOVRVector a, b;
    double angle;
};
void PrintTo(AngleCase const& c, std::ostream* os) {
    *os << c.name;
}
class VectorAngle : public testing::TestWithParam<AngleCase> {};
TEST_P(VectorAngle, InZeroToPi) {
    // The tolerance covers rounding in the arc cosine. The result has no sign, so the order of the
    // two vectors does not show.
    EXPECT_NEAR(GetParam().a.AngleTo(GetParam().b), GetParam().angle, 1e-15);
}
// A zero vector has no direction and gives the angle 0, as does one so short that its square
// underflows. The huge cases must still give true angles, though 1e308 times 1e308 overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorAngle,
    testing::Values(
        AngleCase{"right", TOVRVector(1, 0, 0), TOVRVector(0, 3, 0), TOVRPIBY2},
        AngleCase{"opposite", TOVRVector(1, 0, 0), TOVRVector(-1, 0, 0), TOVRPI},
        AngleCase{"zero", TOVRVector(0, 0, 0), TOVRVector(1, 0, 0), 0.0},
        AngleCase{"quarter", TOVRVector(1, 0, 0), TOVRVector(1, 1, 0), TOVRPIBY4},
        // Products of finite components that overflow.
        AngleCase{"huge", TOVRVector(1e308, 0, 0), TOVRVector(1e308, 1e308, 0), TOVRPIBY4},
        AngleCase{"hugeOpposite", TOVRVector(1e300, 0, 0), TOVRVector(-1e300, 0, 0), TOVRPI},
        AngleCase{"denormal", TOVRVector(kDenormal, 0, 0), TOVRVector(1, 0, 0), 0.0}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.name); }));

TEST(Vector, AngleSnapsNearZeroAndPi) {
    // Every cosine within 1e-10 of 1 is 1: exactly 0 below about 1.414e-5 radians.
    EXPECT_EQ(TOVRVector(1, 0, 0).AngleTo(TOVRVector(1, 1e-6, 0)), 0.0);
    // The cosine is about 1 - angle²/2. For 2e-5 that is 2e-10 below 1, outside the snapping
    // range, whereas 1e-6 gives 5e-13, well inside it.
    EXPECT_GT(TOVRVector(1, 0, 0).AngleTo(TOVRVector(1, 2e-5, 0)), 0.0);
    // The same snapping at the other end: the cosine becomes exactly -1.
    EXPECT_EQ(TOVRVector(1, 0, 0).AngleTo(TOVRVector(-1, 1e-6, 0)), std::acos(-1.0));
    // Bad components are not snapped or replaced by 0. They come through as not-a-number.
    EXPECT_TRUE(std::isnan(TOVRVector(kNaN, 0, 0).AngleTo(TOVRVector(1, 0, 0))));
    EXPECT_TRUE(std::isnan(TOVRVector(kInf, 0, 0).AngleTo(TOVRVector(1, 0, 0))));
}

struct NormalizeCase {
    char const* name;
    TOVRVector v;
    double x, y, z;
};
void PrintTo(NormalizeCase const& c, std::ostream* os) {
    *os << c.name;
}
class VectorNormalize : public testing::TestWithParam<NormalizeCase> {};
TEST_P(VectorNormalize, UnitOrFallback) {
    // Normalize changes the vector itself and the parameter is const, so a copy is needed.
    TOVRVector v = GetParam().v;
    v.Normalize();
    EXPECT_DOUBLE_EQ(v.x, GetParam().x);
    EXPECT_DOUBLE_EQ(v.y, GetParam().y);
    EXPECT_DOUBLE_EQ(v.z, GetParam().z);
}
// The case "small" has length 7.1e-8 but squared length 5e-15. That square is less than the 9e-15
// which falls back as a length, so comparing squares would lose a good direction. Zero,
// not-a-number and infinite input take the fallback (1, 0, 0), while 1e308 keeps its direction
// although its square overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorNormalize,
    testing::Values(
        NormalizeCase{"zero", TOVRVector(0, 0, 0), 1, 0, 0},
        NormalizeCase{"plain", TOVRVector(3, 4, 0), 0.6, 0.8, 0},
        // The double threshold compares the length, so this stays a direction.
        NormalizeCase{"small", TOVRVector(5e-8, 5e-8, 0), TOVRINVSQRT2, TOVRINVSQRT2, 0},
        NormalizeCase{"belowThreshold", TOVRVector(9e-15, 0, 0), 1, 0, 0},
        NormalizeCase{"denormal", TOVRVector(0, kDenormal, 0), 1, 0, 0},
        NormalizeCase{"nan", TOVRVector(kNaN, 1, 0), 1, 0, 0},
        NormalizeCase{"inf", TOVRVector(0, -kInf, 0), 1, 0, 0},
        NormalizeCase{"huge", TOVRVector(0, -1e308, 1e308), 0, -TOVRINVSQRT2, TOVRINVSQRT2}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.name); }));

} // namespace
