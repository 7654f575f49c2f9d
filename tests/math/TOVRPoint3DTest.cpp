/*
 * Checks the arithmetic of 3-D and 2-D points, and above all two operations with awkward edges:
 * Normalize and Orthogonalize. Both return a new point and leave their source alone, so the tables
 * pair an input point with the coordinates expected back. The edge cases are lengths of zero,
 * squares that underflow or overflow, values that are not finite, and points on or near an axis,
 * where the usual perpendicular gives way to a fallback.
 */
#include "TOVRPoint3D.h"
#include "Gk_Def.h"
#include "MathTestSupport.h"
#include "TOVRParamName.h"
#include "TOVRPoint2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using mathtest::ExpectCoords;
using mathtest::kDenormal;
using mathtest::kInf;
using mathtest::kNaN;

TEST(Point3D, Construction) {
    ExpectCoords(TOVRPoint3D(), 0.0, 0.0, 0.0);
    double const xyz[3] = {1.0, 2.0, 3.0};
    ExpectCoords(TOVRPoint3D(xyz), 1.0, 2.0, 3.0);
    // The cast selects the constructor that takes a pointer. A null pointer gives the origin.
    ExpectCoords(TOVRPoint3D(static_cast<double const*>(nullptr)), 0.0, 0.0, 0.0);
    TOVRPoint3D p(4.0, 5.0, 6.0);
    TOVRPoint3D const copy = p.Copy();
    // Written after the copy was taken, to show that the two share no storage.
    p[0] = 9.0;
    ExpectCoords(copy, 4.0, 5.0, 6.0);
}

TEST(Point3D, Operators) {
    TOVRPoint3D p(1.0, 2.0, 3.0);
    TOVRPoint3D const q(1.0, 1.0, 2.0);
    ExpectCoords(-p, -1.0, -2.0, -3.0);
    // Unary minus returns a new point, so p must still hold its old values.
    ExpectCoords(p, 1.0, 2.0, 3.0);
    ExpectCoords(p + q, 2.0, 3.0, 5.0);
    ExpectCoords(p - q, 0.0, 1.0, 1.0);
    ExpectCoords(p * 2.0, 2.0, 4.0, 6.0);
    ExpectCoords(2.0 * p, 2.0, 4.0, 6.0);
    ExpectCoords(p / 2.0, 0.5, 1.0, 1.5);
    // Point times point is the dot product: 1 + 2 + 6 = 9.
    EXPECT_EQ(p * q, 9.0);
    // From here p changes in place, and each expectation builds on the step before it.
    p *= 2.0;
    ExpectCoords(p, 2.0, 4.0, 6.0);
    p /= 4.0;
    ExpectCoords(p, 0.5, 1.0, 1.5);
    p += q;
    ExpectCoords(p, 1.5, 2.0, 3.5);
    p -= q;
    ExpectCoords(p, 0.5, 1.0, 1.5);
    p.Shift(q);
    ExpectCoords(p, 1.5, 2.0, 3.5);
    ExpectCoords(TOVRPoint3D::VectorProduct(TOVRPoint3D(1, 0, 0), TOVRPoint3D(0, 1, 0)), 0, 0, 1);
    // Worked out: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    ExpectCoords(TOVRPoint3D::VectorProduct(TOVRPoint3D(1, 2, 3), TOVRPoint3D(4, 5, 6)), -3, 6, -3);
}

// The input point and the coordinates its normalized copy should have. The name becomes the test's
// suffix.
struct NormalizeCase {
    char const* name;
    TOVRPoint3D p;
    double x, y, z;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes.
void PrintTo(NormalizeCase const& c, std::ostream* os) {
    *os << c.name;
}
class Point3DNormalize : public testing::TestWithParam<NormalizeCase> {};
TEST_P(Point3DNormalize, Result) {
    TOVRPoint3D const n = GetParam().p.Normalize();
    EXPECT_DOUBLE_EQ(n[0], GetParam().x);
    EXPECT_DOUBLE_EQ(n[1], GetParam().y);
    EXPECT_DOUBLE_EQ(n[2], GetParam().z);
}
// No minimum length applies here: 1e-12 still gives a full unit vector, and the origin stays the
// origin instead of becoming a default direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, Point3DNormalize,
    testing::Values(NormalizeCase{"zero", TOVRPoint3D(0, 0, 0), 0, 0, 0},
                    NormalizeCase{"tiny", TOVRPoint3D(1e-12, 0, 0), 1, 0, 0},
                    NormalizeCase{"plain", TOVRPoint3D(3, 0, 4), 0.6, 0, 0.8},
                    // The squares of a denormal are 0: the point comes back undivided.
                    NormalizeCase{"denormal", TOVRPoint3D(kDenormal, 0, 0), kDenormal, 0, 0},
                    // Finite coordinates whose squares overflow still have a direction.
                    NormalizeCase{"huge", TOVRPoint3D(1e308, -1e308, 0), TOVRINVSQRT2,
                                  -TOVRINVSQRT2, 0},
                    NormalizeCase{"largest", TOVRPoint3D(1.7976931348623157e308, 0, 0), 1, 0, 0}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.name); }));

TEST(Point3D, NormalizeOfBadValuesStaysCalm) {
    // The length is not-a-number, so no division takes place and the good coordinate survives as
    // 1.
    TOVRPoint3D const nan = TOVRPoint3D(kNaN, 1.0, 0.0).Normalize();
    EXPECT_TRUE(std::isnan(nan[0])) << "undivided copy";
    EXPECT_EQ(nan[1], 1.0);
    // Here the length is infinite and the division does happen: infinity over infinity is
    // not-a-number, and 1 over infinity is 0.
    TOVRPoint3D const inf = TOVRPoint3D(kInf, 1.0, 0.0).Normalize();
    EXPECT_TRUE(std::isnan(inf[0]));
    EXPECT_EQ(inf[1], 0.0);
}

struct OrthoCase {
    char const* name;
    TOVRPoint3D p;
    double x, y, z;
};
void PrintTo(OrthoCase const& c, std::ostream* os) {
    *os << c.name;
}
class Point3DOrthogonalize : public testing::TestWithParam<OrthoCase> {};
TEST_P(Point3DOrthogonalize, Result) {
    TOVRPoint3D const o = GetParam().p.Orthogonalize();
    EXPECT_DOUBLE_EQ(o[0], GetParam().x);
    EXPECT_DOUBLE_EQ(o[1], GetParam().y);
    EXPECT_DOUBLE_EQ(o[2], GetParam().z);
}
// The unit results fit one scheme: drop the largest coordinate by signed value, swap the other two
// and flip one sign. (1, 2, 3) loses the 3 and gives (2, -1, 0) over the root of 5. For (-5, 0, 0)
// the largest is the 0 in y, which leaves (0, 0, 5) over 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Point3DOrthogonalize,
    testing::Values(OrthoCase{"general", TOVRPoint3D(1, 2, 3), 2 / std::sqrt(5.0),
                              -1 / std::sqrt(5.0), 0},
                    OrthoCase{"negativeAxis", TOVRPoint3D(-5, 0, 0), 0, 0, 1},
                    // Near the positive half of an axis the fallback keeps the length.
                    OrthoCase{"positiveX", TOVRPoint3D(5, 0, 0), 0, 5, 0},
                    OrthoCase{"positiveZ", TOVRPoint3D(0, 0, 2), 2, 0, 0},
                    OrthoCase{"origin", TOVRPoint3D(0, 0, 0), 0, 0, 0},
                    OrthoCase{"tiesToLowerIndex", TOVRPoint3D(1, 1, 1), 0, 1 / std::sqrt(2.0),
                              -1 / std::sqrt(2.0)}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.name); }));

TEST(Point3D, OrthogonalizeIsPerpendicular) {
    // The largest signed coordinate is z, x and y in turn, so each position is covered once.
    for (TOVRPoint3D const& p :
         {TOVRPoint3D(0.3, -7.0, 2.0), TOVRPoint3D(-1, -2, -3), TOVRPoint3D(1e-3, 4.0, -4.0)}) {
        TOVRPoint3D const o = p.Orthogonalize();
        EXPECT_NEAR(o * p, 0.0, 1e-12);
        EXPECT_NEAR(o.Length(), 1.0, 1e-15);
    }
    // Within 1e-10 of the positive x axis: perpendicular, with this point's length.
    TOVRPoint3D const nearAxis(2.0, 1e-11, 0.0);
    TOVRPoint3D const o = nearAxis.Orthogonalize();
    EXPECT_NEAR(o * nearAxis, 0.0, 1e-12);
    EXPECT_NEAR(o.Length(), nearAxis.Length(), 1e-15);
    // Only the call's completion and the dimension are checked, since no coordinates are promised
    // for such input.
    TOVRPoint3D nan = TOVRPoint3D(kNaN, 0.0, 1.0).Orthogonalize();
    EXPECT_EQ(nan.GetDimension(), 3);
}

TEST(Point2D, Operators) {
    TOVRPoint2D p(1.0, 2.0);
    TOVRPoint2D const q(3.0, 5.0);
    EXPECT_EQ((p + q)[1], 7.0);
    EXPECT_EQ((p - q)[0], -2.0);
    EXPECT_EQ(p * q, 13.0);
    EXPECT_EQ((0.5 * p)[1], 1.0);
    // Division by zero returns the point undivided, so the 2 remains.
    EXPECT_EQ((p / 0.0)[1], 2.0);
    EXPECT_EQ((-p)[0], -1.0);
    p.Shift(q);
    EXPECT_EQ(p[0], 4.0);
    EXPECT_EQ(p[1], 7.0);
    // Negative zero compares equal to zero and is treated the same way.
    p /= -0.0;
    EXPECT_EQ(p[0], 4.0);
    EXPECT_EQ(TOVRPoint2D(3.0, 4.0).Length(), 5.0);
    TOVRPoint2D const n = TOVRPoint2D(3.0, 4.0).Normalize();
    EXPECT_DOUBLE_EQ(n[0], 0.6);
    EXPECT_EQ(TOVRPoint2D().Normalize()[0], 0.0);
    EXPECT_DOUBLE_EQ(TOVRPoint2D(1e308, 1e308).Normalize()[1], TOVRINVSQRT2);
}

TEST(Point2D, Orthogonalize) {
    // The larger coordinate decides the sense: (x, y) gives (-y, x) when y is larger, as here, and
    // (y, -x) when x is, as for (4, 3). Both are then divided by the length 5.
    TOVRPoint2D const a = TOVRPoint2D(3.0, 4.0).Orthogonalize();
    EXPECT_DOUBLE_EQ(a[0], -0.8);
    EXPECT_DOUBLE_EQ(a[1], 0.6);
    TOVRPoint2D const b = TOVRPoint2D(4.0, 3.0).Orthogonalize();
    EXPECT_DOUBLE_EQ(b[0], 0.6);
    EXPECT_DOUBLE_EQ(b[1], -0.8);
    TOVRPoint2D const c = TOVRPoint2D(0.0, 0.0).Orthogonalize();
    EXPECT_EQ(c[0], 1.0);
    EXPECT_EQ(c[1], 0.0);
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(c[1])) << "(1, -0)";
    // Near the origin above the diagonal: (tiny, 1).
    TOVRPoint2D const d = TOVRPoint2D(0.0, 1e-12).Orthogonalize();
    EXPECT_EQ(d[0], -1e-12);
    EXPECT_EQ(d[1], 1.0);
}

} // namespace
