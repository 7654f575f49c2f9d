/*
 * Keeps twelve doubles, grouped by column, together with facts derived from them: the determinant
 * and the valid, mirror and identity flags. Whatever writes the values must finish with Update,
 * because the queries and the shortcut in Apply read the stored facts without testing them again.
 * The float matrix methods only reorder entries between the caller's layout and the column groups.
 * Mapping goes through Apply, and composition builds a new object whose constructor derives its
 * own facts.
 */
#include "TOVRAssemblyComponentTransform.h"

#include <cmath>

namespace {

// The identity tolerance of this class, not one of the Gk_Def tolerances.
constexpr double kIdentityTolerance = 1e-6;

constexpr double kIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

} // namespace

TOVRAssemblyComponentTransform::TOVRAssemblyComponentTransform()
    : TOVRAssemblyComponentTransform(nullptr, 1.0) {}

// The determinant and the flags have no initialiser here, so they hold no usable value until
// Update has run on the copied values.
TOVRAssemblyComponentTransform::TOVRAssemblyComponentTransform(double const* values,
                                                               double const& scale)
    : _scale(scale) {
    double const* source = values != nullptr ? values : kIdentity;
    for (int k = 0; k < 12; ++k)
        _values[k] = source[k];
    Update();
}

TOVRAssemblyComponentTransform::~TOVRAssemblyComponentTransform() = default;

// Adds the three positive products of the determinant, then subtracts the three negative ones.
// Axis images (-1, 0, 0), (0, 1, 0), (0, 0, 1) give -1: valid and a mirror, not the identity.
void TOVRAssemblyComponentTransform::Update() {
    double const* m = _values;
    _determinant = m[0] * m[4] * m[8] + m[3] * m[7] * m[2];
    _determinant += m[1] * m[5] * m[6];
    _determinant -= m[6] * m[2] * m[4];
    _determinant -= m[5] * m[0] * m[7];
    _determinant -= m[3] * m[1] * m[8];
    // Not-a-number is no valid determinant, whatever the inequality says.
    _valid = _determinant != 0.0 && !std::isnan(_determinant);
    _mirror = _determinant < 0.0;
    // Starts true and is cleared by the first value that misses. The negated "less than" also
    // clears it for not-a-number, which a "greater or equal" test would let through.
    _identity = true;
    for (int k = 0; k < 12; ++k)
        if (!(std::fabs(m[k] - kIdentity[k]) < kIdentityTolerance)) _identity = false;
}

TOVRResult TOVRAssemblyComponentTransform::Set(double const* values) {
    if (values == nullptr) return TOVR_E_INVALID_ARGUMENT;
    for (int k = 0; k < 12; ++k)
        _values[k] = values[k];
    Update();
    return TOVR_S_SUCCESS;
}

// Values 9 to 11 keep the old translation, so an identity rotation set here does not by itself
// make the transform the identity.
TOVRResult TOVRAssemblyComponentTransform::SetRotation(double const* values) {
    if (values == nullptr) return TOVR_E_INVALID_ARGUMENT;
    for (int k = 0; k < 9; ++k)
        _values[k] = values[k];
    Update();
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::SetTranslation(double const* values) {
    if (values == nullptr) return TOVR_E_INVALID_ARGUMENT;
    for (int k = 0; k < 3; ++k)
        _values[9 + k] = values[k];
    // The determinant does not depend on the translation, but the identity flag does: without this
    // call, moving an identity transform would leave Apply returning early.
    Update();
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::Get(double* values) const {
    if (values == nullptr) return TOVR_E_INVALID_ARGUMENT;
    for (int k = 0; k < 12; ++k)
        values[k] = _values[k];
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::GetRotation(double* values) const {
    if (values == nullptr) return TOVR_E_INVALID_ARGUMENT;
    for (int k = 0; k < 9; ++k)
        values[k] = _values[k];
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::GetTranslation(double* values) const {
    if (values == nullptr) return TOVR_E_INVALID_ARGUMENT;
    for (int k = 0; k < 3; ++k)
        values[k] = _values[9 + k];
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::SetScale(double scale) {
    _scale = scale;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::GetScale(double& scale) const {
    scale = _scale;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::Set3x4ByRow(float const* f) {
    if (f == nullptr) return TOVR_E_INVALID_ARGUMENT;
    // Column c of the 3 x 4 rows (f[c], f[4 + c], f[8 + c]) is value group c.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            _values[3 * c + r] = f[4 * r + c];
    Update();
    return TOVR_S_SUCCESS;
}

// Entries 3, 7, 11 and 15 are skipped, so a projective last row is dropped without an error. The
// translation comes from f[12] to f[14].
TOVRResult TOVRAssemblyComponentTransform::Set4x4ByColumn(float const* f) {
    if (f == nullptr) return TOVR_E_INVALID_ARGUMENT;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            _values[3 * c + r] = f[4 * c + r];
    Update();
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::Get4x4ByRow(float* f) const {
    if (f == nullptr) return TOVR_E_INVALID_ARGUMENT;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            f[4 * r + c] = static_cast<float>(_values[3 * c + r]);
    f[12] = f[13] = f[14] = 0.0f;
    f[15] = 1.0f;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::Get4x4ByColumn(float* f) const {
    if (f == nullptr) return TOVR_E_INVALID_ARGUMENT;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r)
            f[4 * c + r] = static_cast<float>(_values[3 * c + r]);
        f[4 * c + 3] = c == 3 ? 1.0f : 0.0f;
    }
    return TOVR_S_SUCCESS;
}

void TOVRAssemblyComponentTransform::SetFlags() {
    Update();
}

void TOVRAssemblyComponentTransform::ResetFlags() {
    Update();
}

TOVRResult TOVRAssemblyComponentTransform::GetDeterminant(double& determinant) const {
    determinant = _determinant;
    return TOVR_S_SUCCESS;
}

void TOVRAssemblyComponentTransform::Apply(float* xyz, bool withTranslation) const {
    // Also without translation the shortcut needs the full identity, translation included.
    if (_identity) return;
    // The coordinates are copied first because the loop overwrites xyz while later rows still need
    // the old values.
    double const x = xyz[0], y = xyz[1], z = xyz[2];
    double const* m = _values;
    for (int i = 0; i < 3; ++i) {
        double v = (x * m[i] + y * m[3 + i]) + z * m[6 + i];
        if (withTranslation) v += m[9 + i];
        xyz[i] = static_cast<float>(v);
    }
}

TOVRResult TOVRAssemblyComponentTransform::ApplyTransform(float* xyz) const {
    if (xyz == nullptr) return TOVR_E_INVALID_ARGUMENT;
    Apply(xyz, true);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRAssemblyComponentTransform::ApplyRotation(float* xyz) const {
    if (xyz == nullptr) return TOVR_E_INVALID_ARGUMENT;
    Apply(xyz, false);
    return TOVR_S_SUCCESS;
}

// The translation of b is mapped by this linear part before this translation is added. With a
// quarter turn taking x to y and translation (1, 0, 0), a b that only moves by (2, 0, 0) gives the
// translation (1, 2, 0).
TOVRAssemblyComponentTransform
TOVRAssemblyComponentTransform::operator*(TOVRAssemblyComponentTransform const& b) const {
    double const* a = _values;
    double const* bv = b._values;
    double r[12];
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            r[3 * j + i] = a[i] * bv[3 * j] + a[3 + i] * bv[3 * j + 1] + a[6 + i] * bv[3 * j + 2];
    for (int i = 0; i < 3; ++i)
        r[9 + i] = a[i] * bv[9] + a[3 + i] * bv[10] + a[6 + i] * bv[11] + a[9 + i];
    // The constructor recomputes the determinant and flags from the product, so two mirrors
    // combine into a transform that is not one.
    return TOVRAssemblyComponentTransform(r, 1.0);
}
