/*
 * Implements the 3 x 3 float matrix and keeps its type code in step with its entries. Where the
 * construction fixes the kind of matrix (rotation, reflection, scaling, product) the code is set
 * or derived directly; elsewhere BRXMathComputeType works it out from the columns. Determinant and
 * Inverse then choose their path by that code, so entries must not change without a new code. The
 * free operators reach the private entries through TOVRMath3x3MatrixfOps.
 */
#include "TOVRMath3x3Matrixf.h"

#include <cmath>

namespace {

// An absolute bound, not scaled by the size of the entries, for the products of columns and for
// the determinant.
constexpr float kSmall = 1e-14f;
// The same threshold widened, for the tests made in double.
constexpr double kSmallDouble = static_cast<double>(1e-14f);

// The code of s on the diagonal.
int DiagonalType(float s) {
    // The exact values come first, so 1 is a rotation and not a scaled one. Zero and not-a-number
    // fail all four tests and give 0; -3 gives -2.
    if (s == 1.0f) return 1;
    if (s == -1.0f) return -1;
    if (s > 0.0f) return 2;
    if (s < 0.0f) return -2;
    return 0;
}

// The code of a matrix of code t with every entry multiplied (or divided) by k.
int ScaledType(int t, float k) {
    // A factor k multiplies a 3 x 3 determinant by k cubed, so a negative k swaps rotation and
    // mirror: code 1 with k = -3 gives -2, code -1 with k = -3 gives 2.
    if (k == 1.0f) return t;
    if (k == -1.0f) return -t;
    // A zero or not-a-number factor leaves no usable scaling, whatever the code was.
    if (t == 0 || k == 0.0f || std::isnan(k)) return 0;
    if (k > 0.0f) return t > 0 ? 2 : -2;
    return t < 0 ? 2 : -2;
}

// The code of a product: any general factor makes the product general.
int ProductType(int ta, int tb) {
    // The signs multiply as determinants do and a 0 wins; only two scaled factors go past 2, so 2
    // times -2 gives -4, folded to -2.
    int const t = ta * tb;
    return t == 4 ? 2 : (t == -4 ? -2 : t);
}

// The determinant from the entries alone, without the code, so that classification can use it
// while the code is still unknown.
float Formula(float const* m) {
    return m[0] * m[4] * m[8] + m[1] * m[5] * m[6] + m[2] * m[3] * m[7] - m[2] * m[4] * m[6] -
           m[0] * m[5] * m[7] - m[1] * m[3] * m[8];
}

} // namespace

// The friend that builds matrices from raw entries; each function that returns one also decides
// how its code is obtained.
class TOVRMath3x3MatrixfOps {
public:
    // The type is stored unchecked, so the caller must know that it fits the entries.
    static TOVRMath3x3Matrixf Make(float const* m, int type) {
        TOVRMath3x3Matrixf result;
        for (int k = 0; k < 9; ++k)
            result._m[k] = m[k];
        result._type = type;
        return result;
    }
    static TOVRMath3x3Matrixf Classified(float const* m) {
        TOVRMath3x3Matrixf result = Make(m, 0);
        result.Classify();
        return result;
    }
    static TOVRMath3x3Matrixf Scaled(TOVRMath3x3Matrixf const& a, float k, bool divide) {
        float m[9];
        for (int i = 0; i < 9; ++i)
            m[i] = divide ? a._m[i] / k : a._m[i] * k;
        // The code follows from the old code and k, so rounding in the entries cannot turn a
        // scaled rotation into a general matrix.
        return Make(m, ScaledType(a._type, k));
    }
    // Only the sign of the last argument counts. A sum of rotations is in general no rotation, so
    // the entries are classified afresh.
    static TOVRMath3x3Matrixf Sum(TOVRMath3x3Matrixf const& a, TOVRMath3x3Matrixf const& b,
                                  float sign) {
        float m[9];
        for (int i = 0; i < 9; ++i)
            m[i] = sign > 0.0f ? a._m[i] + b._m[i] : a._m[i] - b._m[i];
        return Classified(m);
    }
    static TOVRMath3x3Matrixf Product(TOVRMath3x3Matrixf const& a, TOVRMath3x3Matrixf const& b) {
        float m[9];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[3 * i + j] = a._m[3 * i] * b._m[j] + a._m[3 * i + 1] * b._m[3 + j] +
                               a._m[3 * i + 2] * b._m[6 + j];
        // Classifying the rounded entries could lose the code of a product of two rotations, so it
        // is taken from the factors.
        return Make(m, ProductType(a._type, b._type));
    }
    // Row i is u's coordinate i times v: (1, 0, 0) and (0, 1, 0) give a single 1, at index 1.
    static TOVRMath3x3Matrixf Outer(TOVRVectorf const& u, TOVRVectorf const& v) {
        float const a[3] = {u.x, u.y, u.z};
        float const b[3] = {v.x, v.y, v.z};
        float m[9];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[3 * i + j] = a[i] * b[j];
        return Classified(m);
    }
    // Leaves the code as it was, so every caller must classify once its columns are in.
    static void SetColumn(TOVRMath3x3Matrixf& a, int j, TOVRVectorf const& c) {
        a._m[j] = c.x;
        a._m[3 + j] = c.y;
        a._m[6 + j] = c.z;
    }
};

TOVRMath3x3Matrixf::TOVRMath3x3Matrixf() : _m{1, 0, 0, 0, 1, 0, 0, 0, 1}, _type(1) {}

TOVRMath3x3Matrixf::TOVRMath3x3Matrixf(float s)
    : _m{s, 0, 0, 0, s, 0, 0, 0, s}, _type(DiagonalType(s)) {}

// Only one value repeated three times gets a scaling code; (1, 2, 3) stays general.
TOVRMath3x3Matrixf::TOVRMath3x3Matrixf(float a, float b, float c)
    : _m{a, 0, 0, 0, b, 0, 0, 0, c}, _type(a == b && b == c ? DiagonalType(a) : 0) {}

TOVRMath3x3Matrixf::TOVRMath3x3Matrixf(float m0, float m1, float m2, float m3, float m4, float m5,
                                       float m6, float m7, float m8)
    : _m{m0, m1, m2, m3, m4, m5, m6, m7, m8}, _type(0) {
    Classify();
}

// Starts from the identity so that entries and code are defined before SetMatrix replaces them.
TOVRMath3x3Matrixf::TOVRMath3x3Matrixf(TOVRVectorf const& c0, TOVRVectorf const& c1,
                                       TOVRVectorf const& c2)
    : TOVRMath3x3Matrixf() {
    SetMatrix(c0, c1, c2);
}

TOVRMath3x3Matrixf::TOVRMath3x3Matrixf(TOVRVectorf const& u, TOVRVectorf const& v)
    : TOVRMath3x3Matrixf(TOVRMath3x3MatrixfOps::Outer(u, v)) {}

TOVRMath3x3Matrixf::TOVRMath3x3Matrixf(TOVRVectorf const& axis, double const& angle) {
    TOVRVectorf n = axis;
    n.Normalize();
    // The entries are worked out in double and rounded once at the end. About (0, 0, 1) by a
    // quarter turn, entry 1 is -1 and entry 3 is 1, so (1, 0, 0) goes to (0, 1, 0).
    double const x = n.x, y = n.y, z = n.z;
    double const c = std::cos(angle), s = std::sin(angle);
    double const m[9] = {
        x * x + (y * y + z * z) * c, x * y * (1.0 - c) - z * s,   x * z * (1.0 - c) + y * s,
        x * y * (1.0 - c) + z * s,   y * y + (x * x + z * z) * c, y * z * (1.0 - c) - x * s,
        x * z * (1.0 - c) - y * s,   y * z * (1.0 - c) + x * s,   z * z + (x * x + y * y) * c};
    for (int k = 0; k < 9; ++k)
        _m[k] = static_cast<float>(m[k]);
    // Set directly, because entries rounded to float may miss the narrow limits of the
    // classification.
    _type = 1;
}

TOVRMath3x3Matrixf::TOVRMath3x3Matrixf(TOVRVectorf const& normal) {
    TOVRVectorf n = normal;
    n.Normalize();
    double const x = n.x, y = n.y, z = n.z;
    // The identity minus twice the outer product of the unit normal with itself. For (0, 0, 1)
    // only the last entry changes, to 1 - 2 = -1, which flips z.
    double const m[9] = {1.0 - 2.0 * x * x, -2.0 * x * y,      -2.0 * x * z,
                         -2.0 * x * y,      1.0 - 2.0 * y * y, -2.0 * y * z,
                         -2.0 * x * z,      -2.0 * y * z,      1.0 - 2.0 * z * z};
    for (int k = 0; k < 9; ++k)
        _m[k] = static_cast<float>(m[k]);
    _type = -1;
}

void TOVRMath3x3Matrixf::Classify() {
    // The code must be cleared first: BRXMathComputeType takes the determinant from a code of 1 or
    // -1, so an old one would decide the sign for new entries.
    _type = 0;
    _type = BRXMathComputeType(*this);
}

void TOVRMath3x3Matrixf::SetCoef(float m0, float m1, float m2, float m3, float m4, float m5,
                                 float m6, float m7, float m8) {
    *this = TOVRMath3x3Matrixf(m0, m1, m2, m3, m4, m5, m6, m7, m8);
}

void TOVRMath3x3Matrixf::SetMatrix(TOVRVectorf const& c0, TOVRVectorf const& c1,
                                   TOVRVectorf const& c2) {
    TOVRMath3x3MatrixfOps::SetColumn(*this, 0, c0);
    TOVRMath3x3MatrixfOps::SetColumn(*this, 1, c1);
    TOVRMath3x3MatrixfOps::SetColumn(*this, 2, c2);
    // One classification after all three columns; the single-column setters classify at each call.
    Classify();
}

void TOVRMath3x3Matrixf::SetFirstColumn(TOVRVectorf const& c) {
    TOVRMath3x3MatrixfOps::SetColumn(*this, 0, c);
    Classify();
}

void TOVRMath3x3Matrixf::SetSecondColumn(TOVRVectorf const& c) {
    TOVRMath3x3MatrixfOps::SetColumn(*this, 1, c);
    Classify();
}

void TOVRMath3x3Matrixf::SetThirdColumn(TOVRVectorf const& c) {
    TOVRMath3x3MatrixfOps::SetColumn(*this, 2, c);
    Classify();
}

void TOVRMath3x3Matrixf::GetCoef(float& m0, float& m1, float& m2, float& m3, float& m4, float& m5,
                                 float& m6, float& m7, float& m8) const {
    m0 = _m[0];
    m1 = _m[1];
    m2 = _m[2];
    m3 = _m[3];
    m4 = _m[4];
    m5 = _m[5];
    m6 = _m[6];
    m7 = _m[7];
    m8 = _m[8];
}

float TOVRMath3x3Matrixf::Determinant() const {
    // An isometry code answers without arithmetic, so the result is free of rounding.
    if (_type == -1) return -1.0f;
    if (_type == 1) return 1.0f;
    return Formula(_m);
}

// The largest entry in magnitude, not a row sum. A not-a-number entry never compares greater and
// is passed over.
float TOVRMath3x3Matrixf::InfiniteNorm() const {
    float largest = 0.0f;
    for (float v : _m)
        if (std::fabs(v) > largest) largest = std::fabs(v);
    return largest;
}

void TOVRMath3x3Matrixf::Transpose(TOVRMath3x3Matrixf& result) const {
    // The entries are copied before result is written, so result may be this matrix. Its code
    // comes from the transposed entries, not from the present code.
    float const m[9] = {_m[0], _m[3], _m[6], _m[1], _m[4], _m[7], _m[2], _m[5], _m[8]};
    result = TOVRMath3x3MatrixfOps::Classified(m);
}

TOVRMath3x3Matrixf TOVRMath3x3Matrixf::Transpose() const {
    TOVRMath3x3Matrixf result;
    Transpose(result);
    return result;
}

bool TOVRMath3x3Matrixf::Inverse(TOVRMath3x3Matrixf& result) const {
    // The inverse of an isometry is its transpose, so no determinant is tested and this path
    // cannot fail.
    if (_type == 1 || _type == -1) {
        Transpose(result);
        return true;
    }
    float const d = Formula(_m);
    // Written as a negated comparison so that a not-a-number determinant is refused too.
    if (!(std::fabs(d) > kSmall)) return false;
    // The transpose still carries the scale s and the determinant is s cubed, so the factor is 1 /
    // s squared. For s = 2, d = 8 and 0.125 to the power 2/3 is 0.25, which turns 2 R^T into R^T /
    // 2.
    if (_type == 2 || _type == -2) {
        // For M = s R with R orthonormal: R^T / s.
        float const k = std::pow(std::fabs(1.0f / d), 0.6666667f);
        result = TOVRMath3x3MatrixfOps::Scaled(Transpose(), k, false);
        return true;
    }
    float const r = 1.0f / d;
    float const* m = _m;
    // The cofactors in transposed order, each over the determinant. All nine are ready before
    // result is assigned, which lets result be this matrix.
    float const adjugate[9] = {(m[4] * m[8] - m[5] * m[7]) * r, (m[2] * m[7] - m[1] * m[8]) * r,
                               (m[1] * m[5] - m[2] * m[4]) * r, (m[5] * m[6] - m[3] * m[8]) * r,
                               (m[0] * m[8] - m[2] * m[6]) * r, (m[2] * m[3] - m[0] * m[5]) * r,
                               (m[3] * m[7] - m[4] * m[6]) * r, (m[1] * m[6] - m[0] * m[7]) * r,
                               (m[0] * m[4] - m[3] * m[1]) * r};
    result = TOVRMath3x3MatrixfOps::Classified(adjugate);
    return true;
}

TOVRMath3x3Matrixf TOVRMath3x3Matrixf::Inverse() const {
    // Starts as the identity, which a failed inversion leaves in place; callers that must notice
    // failure need the overload returning bool.
    TOVRMath3x3Matrixf result;
    Inverse(result);
    return result;
}

int BRXMathComputeType(TOVRMath3x3Matrixf& m) {
    // Each test is written so that not-a-number fails it: such a matrix is general.
    TOVRVectorf const c[3] = {m.Column(0), m.Column(1), m.Column(2)};
    // The columns must be perpendicular in pairs before their lengths matter.
    if (!(std::fabs(c[0] * c[1]) <= kSmall) || !(std::fabs(c[0] * c[2]) <= kSmall) ||
        !(std::fabs(c[1] * c[2]) <= kSmall))
        return 0;
    float const lengths[3] = {c[0].Norm(), c[1].Norm(), c[2].Norm()};
    // A cached isometry code stands in for the computed determinant, so a caller wanting the
    // entries judged alone must clear the code first, as Classify does.
    float const d = m._type == -1 ? -1.0f : (m._type == 1 ? 1.0f : Formula(m._m));
    if (!(std::fabs(d) >= kSmall)) return 0;
    // The floats next to 1 are about 6e-8 below and 1.2e-7 above it, so only a length of exactly 1
    // passes this limit.
    bool unit = true;
    for (float l : lengths)
        if (!(std::fabs(static_cast<double>(l) - 1.0) < kSmallDouble)) unit = false;
    if (unit) return d > 0.0f ? 1 : -1;
    // For perpendicular columns of one length, the cube root of the determinant's magnitude is
    // that length. Diagonal (2, 2, 2) gives d = 8, k = 2 and code 2; (2, 2, 3) gives d = 12, k
    // about 2.29, and fails.
    float const k = std::pow(std::fabs(d), 0.33333334f);
    for (float l : lengths)
        if (!(std::fabs(static_cast<double>(l / k) - 1.0) <= kSmallDouble)) return 0;
    return d > 0.0f ? 2 : -2;
}

TOVRMath3x3Matrixf operator+(TOVRMath3x3Matrixf const& a, TOVRMath3x3Matrixf const& b) {
    return TOVRMath3x3MatrixfOps::Sum(a, b, 1.0f);
}

TOVRMath3x3Matrixf operator-(TOVRMath3x3Matrixf const& a, TOVRMath3x3Matrixf const& b) {
    return TOVRMath3x3MatrixfOps::Sum(a, b, -1.0f);
}

TOVRMath3x3Matrixf operator*(float k, TOVRMath3x3Matrixf const& m) {
    return TOVRMath3x3MatrixfOps::Scaled(m, k, false);
}

TOVRMath3x3Matrixf operator*(TOVRMath3x3Matrixf const& m, float k) {
    return TOVRMath3x3MatrixfOps::Scaled(m, k, false);
}

TOVRMath3x3Matrixf operator/(TOVRMath3x3Matrixf const& m, float k) {
    // Division by zero still returns a matrix, with code 0.
    return TOVRMath3x3MatrixfOps::Scaled(m, k, true);
}

TOVRMath3x3Matrixf operator*(TOVRMath3x3Matrixf const& a, TOVRMath3x3Matrixf const& b) {
    return TOVRMath3x3MatrixfOps::Product(a, b);
}

TOVRVectorf operator*(TOVRMath3x3Matrixf const& m, TOVRVectorf const& v) {
    // Each coordinate is a row times v; the code plays no part.
    float const* e = m.GetValues();
    return TOVRVectorf(e[0] * v.x + e[1] * v.y + e[2] * v.z, e[3] * v.x + e[4] * v.y + e[5] * v.z,
                       e[6] * v.x + e[7] * v.y + e[8] * v.z);
}

TOVRMath3x3Matrixf operator%(TOVRVectorf const& u, TOVRVectorf const& v) {
    return TOVRMath3x3MatrixfOps::Outer(u, v);
}
