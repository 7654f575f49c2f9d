/*
 * Implements a 4 x 4 float matrix acting on row vectors: entries are stored row by row, and A * B
 * applies A first, then B. Translation normally sits in entries 12 to 14; entries 3, 7 and 11 can
 * hold it instead, but the point product does not read those. The matrix caches the determinant of
 * its upper-left 3 x 3 block and a scale derived from it. Code that changes the block has to bring
 * both up to date, since inversion normally divides by the cached determinant.
 */
#include "TOVR4x4Matrix.h"

#include "TOVRPoint3D.h"

#include <cmath>

// Constant-initialised by the default constructor; its destructor runs when the library is
// unloaded.
TOVR4x4Matrix const TOVR4x4MatrixI;

namespace {

// A rotation vector or frame radius below this has no direction.
constexpr double kNoRotation = 1e-15;

float Det3(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// The cofactor of entry (r, c) of the whole 4 x 4 matrix.
float Cofactor4(float const* m, int r, int c) {
    float minor[9];
    int k = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (i != r && j != c) minor[k++] = m[4 * i + j];
    float const d = Det3(minor[0], minor[1], minor[2], minor[3], minor[4], minor[5], minor[6],
                         minor[7], minor[8]);
    return (r + c) % 2 == 0 ? d : -d;
}

// Expands the upper-left 3 x 3 block along its first column; translation and the fourth column
// play no part.
float BlockDeterminant(float const* m) {
    return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[4] * (m[1] * m[10] - m[2] * m[9]) +
           m[8] * (m[1] * m[6] - m[2] * m[5]);
}

// The scale rule: 1 within 1e-6 of a unit determinant (the float bounds nearest those
// decimals), otherwise the cube root of its magnitude, in double.
float ScaleOf(float d) {
    // Snapping keeps rounding noise of a pure rotation or reflection out of the scale. Beyond it
    // the sign is lost: determinants 8 and -8 both give 2.
    if ((d >= 0.999999f && d <= 1.000001f) || (d >= -1.000001f && d <= -0.999999f)) return 1.0f;
    return static_cast<float>(std::pow(std::fabs(static_cast<double>(d)), 0.3333333333333333));
}

} // namespace

TOVR4x4Matrix::TOVR4x4Matrix(float const* m) : TOVR4x4Matrix() {
    // A null array leaves the default matrix.
    if (m == nullptr) return;
    for (int k = 0; k < 16; ++k)
        _m[k] = m[k];
    SetCaches();
}

TOVR4x4Matrix::TOVR4x4Matrix(TOVRVectorf const& row0, TOVRVectorf const& row1,
                             TOVRVectorf const& row2, TOVRVectorf const& translation,
                             bool translationInColumn)
    : TOVR4x4Matrix() {
    TOVRVectorf const* rows[3] = {&row0, &row1, &row2};
    float const t[3] = {translation.x, translation.y, translation.z};
    for (int r = 0; r < 3; ++r) {
        _m[4 * r] = rows[r]->x;
        _m[4 * r + 1] = rows[r]->y;
        _m[4 * r + 2] = rows[r]->z;
        // Only one of the two places receives the translation; the other is zeroed.
        _m[4 * r + 3] = translationInColumn ? t[r] : 0.0f;
        _m[12 + r] = translationInColumn ? 0.0f : t[r];
    }
    SetCaches();
}

TOVR4x4Matrix::TOVR4x4Matrix(TOVRVectorf const& translation, float s) : TOVR4x4Matrix() {
    _m[0] = _m[5] = _m[10] = s;
    SetTranslation(translation, 0.0f);
    _determinant = s * s * s;
    // Stored as given, sign included, whereas ScaleOf would give the magnitude.
    _scale = s;
}

TOVR4x4Matrix::TOVR4x4Matrix(TOVRVectorf const& rotation, TOVRPointf const& centre, float s)
    : TOVR4x4Matrix() {
    // The length of the rotation vector is the angle in radians and its direction the axis.
    // Without a usable length the centre has no effect.
    float const angle = rotation.Norm();
    if (static_cast<double>(angle) > kNoRotation) {
        SetRotation(TOVRDirectionf(rotation), centre, angle);
        if (s != 1.0f) SetScaling(s);
        return;
    }
    _m[0] = _m[5] = _m[10] = s;
    _determinant = s * s * s;
    _scale = s;
}

TOVR4x4Matrix::TOVR4x4Matrix(TOVRVectorf const& translation, TOVRVectorf const& rotation,
                             TOVRPointf const& centre, float s)
    : TOVR4x4Matrix() {
    // The shift is multiplied on after the rotation, so the translation itself is not rotated. The
    // scaling that follows touches only the block and leaves the translation as it is.
    TOVR4x4Matrix shift;
    shift.SetTranslation(translation, 0.0f);
    float const angle = rotation.Norm();
    if (static_cast<double>(angle) > kNoRotation) {
        SetRotation(TOVRDirectionf(rotation), centre, angle);
        *this *= shift;
    } else {
        *this = shift;
    }
    // Not-a-number differs from 1 too.
    if (!(s == 1.0f)) SetScaling(s);
    ComputeDeterminant();
}

TOVR4x4Matrix::TOVR4x4Matrix(float const** rows, TOVRVectorf const& translation) : TOVR4x4Matrix() {
    // A null table or a null row keeps the default entries there; a row that is given must hold
    // three floats.
    for (int r = 0; r < 3; ++r)
        if (rows != nullptr && rows[r] != nullptr)
            for (int c = 0; c < 3; ++c)
                _m[4 * r + c] = rows[r][c];
    SetTranslation(translation, 0.0f);
    SetCaches();
}

TOVR4x4Matrix::~TOVR4x4Matrix() = default;

void TOVR4x4Matrix::ComputeDeterminant() {
    _determinant = BlockDeterminant(_m);
}

void TOVR4x4Matrix::ComputeScaling() {
    _scale = ScaleOf(_determinant);
}

void TOVR4x4Matrix::SetCaches() {
    _determinant = BlockDeterminant(_m);
    _scale = ScaleOf(_determinant);
}

// Replaces the whole matrix, any earlier translation included. With d along +z, the centre at the
// origin and an angle of pi/2, the point (1, 0, 0) goes to (0, -1, 0), up to rounding.
void TOVR4x4Matrix::SetRotation(TOVRDirectionf const& d, TOVRPointf const& centre,
                                float const& angle) {
    // The frame F takes d onto the z axis and the centre to the origin; the result is F^-1, the
    // turn about z, then F.
    float const x = d.x, y = d.y, z = d.z;
    float const r = std::sqrt(x * x + y * y);
    float a = angle;
    TOVR4x4Matrix frame;
    if (static_cast<double>(r) >= kNoRotation) {
        // The rows are the frame's axes with d as the third, so for row vectors the frame takes z
        // to d and the origin to the centre, and its inverse takes them back.
        float const rows[12] = {-y / r, x / r, 0, 0, -x * z / r, -y * z / r, r, 0, x, y, z, 0};
        for (int k = 0; k < 12; ++k)
            frame._m[k] = rows[k];
    } else if (!(z > 0.0f)) {
        // The axis points along -z while the frame keeps its default axes, so the angle changes
        // sign instead.
        a = -angle;
    }
    frame._m[12] = centre.x;
    frame._m[13] = centre.y;
    frame._m[14] = centre.z;
    TOVR4x4Matrix inverse;
    // The frame's entries were written directly, so this divides by the determinant its default
    // constructor cached. That fits because the axes form a right-handed orthonormal set when d
    // has unit length.
    frame.GetInvertedMatrix(inverse);
    TOVR4x4Matrix turn;
    float const c = static_cast<float>(std::cos(static_cast<double>(a)));
    float const s = static_cast<float>(std::sin(static_cast<double>(a)));
    turn._m[0] = c;
    turn._m[1] = -s;
    turn._m[4] = s;
    turn._m[5] = c;
    *this = inverse;
    *this *= turn;
    *this *= frame;
    // Replaces the values multiplied up by the products with ones computed from the final entries.
    SetCaches();
}

// Multiplies what the block already holds, so factors accumulate: 2 and then 3 scale by 6. The
// translation is not scaled.
void TOVR4x4Matrix::SetScaling(float factor) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            _m[4 * r + c] *= factor;
    SetCaches();
}

// The caches stay valid because the block is not touched; the second argument is ignored.
void TOVR4x4Matrix::SetTranslation(TOVRVectorf const& translation, float) {
    _m[12] = translation.x;
    _m[13] = translation.y;
    _m[14] = translation.z;
}

void TOVR4x4Matrix::SetComponents(TOVRDirectionf const& x, TOVRDirectionf const& y,
                                  TOVRDirectionf const& z, TOVRPointf const& origin) {
    SetComponents(TOVRVectorf(x), TOVRVectorf(y), TOVRVectorf(z), origin);
}

void TOVR4x4Matrix::SetComponents(TOVRVectorf const& x, TOVRVectorf const& y, TOVRVectorf const& z,
                                  TOVRPointf const& origin) {
    *this = TOVR4x4Matrix(x, y, z, TOVRVectorf(origin.x, origin.y, origin.z), false);
}

void TOVR4x4Matrix::GetTranslation(TOVRVectorf& translation) const {
    translation = TOVRVectorf(_m[12], _m[13], _m[14]);
}

void TOVR4x4Matrix::GetComponents(TOVRDirectionf& x, TOVRDirectionf& y, TOVRDirectionf& z,
                                  TOVRPointf& origin) const {
    // The rows are copied field by field without normalising, so the axes of a matrix scaled by 2
    // come out with length 2.
    TOVRDirectionf* axes[3] = {&x, &y, &z};
    for (int r = 0; r < 3; ++r) {
        axes[r]->x = _m[4 * r];
        axes[r]->y = _m[4 * r + 1];
        axes[r]->z = _m[4 * r + 2];
    }
    origin = TOVRPointf(_m[12], _m[13], _m[14]);
}

void TOVR4x4Matrix::GetComponents(TOVRVectorf& x, TOVRVectorf& y, TOVRVectorf& z,
                                  TOVRPointf& origin) const {
    x = TOVRVectorf(_m[0], _m[1], _m[2]);
    y = TOVRVectorf(_m[4], _m[5], _m[6]);
    z = TOVRVectorf(_m[8], _m[9], _m[10]);
    origin = TOVRPointf(_m[12], _m[13], _m[14]);
}

void TOVR4x4Matrix::GetAffineMatrixAndTranslationVector(float (*block)[3], float* translation,
                                                        bool fromColumn) const {
    if (block != nullptr)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                block[r][c] = _m[4 * r + c];
    // fromColumn must match the place where the translation was stored; either output may be null
    // to skip it.
    if (translation != nullptr)
        for (int k = 0; k < 3; ++k)
            translation[k] = fromColumn ? _m[4 * k + 3] : _m[12 + k];
}

// Divides the block's adjugate by its determinant, then sends the translation back through the
// inverted block. Scale 2 with translation (4, 0, 0) becomes scale 0.5 with translation (-2, 0,
// 0). For a determinant that is too small the result is left untouched, and the caller gets no
// signal. Entries 3, 7 and 11 are not inverted; the result has zeros there.
void TOVR4x4Matrix::GetInvertedMatrix(TOVR4x4Matrix& result) const {
    float determinant = _determinant;
    if (_m[3] != 0.0f || _m[7] != 0.0f || _m[11] != 0.0f) determinant = BlockDeterminant(_m);
    // "Not above" so that not-a-number leaves the result alone too.
    if (!(std::fabs(static_cast<double>(determinant)) > kNoRotation)) return;
    float const k = 1.0f / determinant;
    float const* m = _m;
    // Into a local first: result may be this matrix.
    float r[16] = {};
    r[0] = (m[5] * m[10] - m[6] * m[9]) * k;
    r[1] = (m[2] * m[9] - m[1] * m[10]) * k;
    r[2] = (m[1] * m[6] - m[2] * m[5]) * k;
    r[4] = (m[6] * m[8] - m[4] * m[10]) * k;
    r[5] = (m[0] * m[10] - m[2] * m[8]) * k;
    r[6] = (m[2] * m[4] - m[0] * m[6]) * k;
    r[8] = (m[4] * m[9] - m[5] * m[8]) * k;
    r[9] = (m[1] * m[8] - m[0] * m[9]) * k;
    r[10] = (m[0] * m[5] - m[4] * m[1]) * k;
    r[15] = 1.0f;
    for (int j = 0; j < 3; ++j)
        r[12 + j] = -(m[12] * r[j] + m[13] * r[4 + j] + m[14] * r[8 + j]);
    float const inverseDeterminant = BlockDeterminant(r);
    for (int e = 0; e < 16; ++e)
        result._m[e] = r[e];
    result._determinant = inverseDeterminant;
    result._scale = ScaleOf(inverseDeterminant);
}

// Cofactors divided by the full 4 x 4 determinant are the entries of the inverse transpose, so
// only its third column needs computing. A uniform scale of 2 gives (0, 0, 0.5, 0), normalised to
// (0, 0, 1, 0).
void TOVR4x4Matrix::ComputeInverseTransposeThirdColumnNormalized(float* out) const {
    if (out == nullptr) return;
    float const none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float d = 0.0f;
    for (int c = 0; c < 4; ++c)
        d += _m[c] * Cofactor4(_m, 0, c);
    float q[4];
    if (d != 0.0f)
        for (int i = 0; i < 4; ++i)
            q[i] = Cofactor4(_m, i, 2) / d;
    // q is filled only for a nonzero determinant, so it must not be read otherwise. A singular
    // matrix and a column without length both end in (0, 0, 0, 1).
    float const squared = d != 0.0f ? q[0] * q[0] + q[1] * q[1] + q[2] * q[2] : 0.0f;
    if (squared == 0.0f) {
        for (int i = 0; i < 4; ++i)
            out[i] = none[i];
        return;
    }
    float const length = std::sqrt(squared);
    // The length comes from the first three components, but the fourth is divided by it as well.
    for (int i = 0; i < 4; ++i)
        out[i] = q[i] / length;
}

bool TOVR4x4Matrix::IsIdentity() const {
    return *this == TOVR4x4Matrix();
}

bool TOVR4x4Matrix::operator==(TOVR4x4Matrix const& other) const {
    // Exact comparison without a tolerance, and the caches are not compared. A matrix holding
    // not-a-number is not even equal to itself.
    for (int k = 0; k < 16; ++k)
        if (!(_m[k] == other._m[k])) return false;
    return true;
}

TOVRPoint3D TOVR4x4Matrix::operator*(TOVRPoint3D const& p) const {
    double const x = p[0], y = p[1], z = p[2];
    // The entries are widened first so that the sums run in double. There is no division by a
    // fourth coordinate.
    double e[16];
    for (int k = 0; k < 16; ++k)
        e[k] = _m[k];
    return TOVRPoint3D(x * e[0] + y * e[4] + z * e[8] + e[12],
                       x * e[1] + y * e[5] + z * e[9] + e[13],
                       x * e[2] + y * e[6] + z * e[10] + e[14]);
}

TOVRDirectionf TOVR4x4Matrix::operator*(TOVRDirectionf const& d) const {
    TOVRVectorf const v = *this * TOVRVectorf(d);
    return TOVRDirectionf(v.x, v.y, v.z);
}

// Writes out while still reading both operands, so out must not be the entries of either one.
void TOVR4x4Matrix::Product(TOVR4x4Matrix const& other, float* out) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += _m[4 * r + k] * other._m[4 * k + c];
            out[4 * r + c] = sum;
        }
}

TOVR4x4Matrix TOVR4x4Matrix::operator*(TOVR4x4Matrix const& other) const {
    TOVR4x4Matrix result;
    Product(other, result._m);
    result.SetCaches();
    return result;
}

TOVR4x4Matrix& TOVR4x4Matrix::operator*=(TOVR4x4Matrix const& other) {
    // The local array keeps the operands intact until the product is complete, also when a matrix
    // is multiplied by itself.
    float product[16];
    Product(other, product);
    for (int k = 0; k < 16; ++k)
        _m[k] = product[k];
    // The caches are multiplied rather than recomputed as in operator*, so their rounding can
    // differ and a negative scale keeps its sign.
    _determinant *= other._determinant;
    _scale *= other._scale;
    return *this;
}
