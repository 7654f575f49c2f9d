#include "TOVRAffine.h"

#include "Gk_Def.h"
#include "Gk_ErrMgr.h"
#include "Gk_Exception.h"
#include "Gk_Func.h"
#include "TOVRStreamFormatter.h"

namespace {
[[noreturn]] void IndexError();
} // namespace

TOVRAffine::TOVRAffine(int dimension) : _n(dimension), _a{} {
    if (dimension > 3) ThrowIndexError();
}

TOVRAffine::~TOVRAffine() = default;

void TOVRAffine::ThrowIndexError() {
    IndexError();
}

void TOVRAffine::Initialize(double value) {
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            _a[i][j] = value;
}

TOVRAffine& TOVRAffine::operator=(TOVRAffine const& other) {
    // Where a smaller other's block ends the entries become zero, never stale values.
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            _a[i][j] = i < other._n && j < other._n ? other._a[i][j] : 0.0;
    return *this;
}

TOVRAffine& TOVRAffine::SetTo(TOVRAffine const& other) {
    Gk_ErrMgr::checkAbort();
    if (other._n != _n) Gk_ErrMgr::doAssert(__FILE__, __LINE__);
    return *this = other;
}

void TOVRAffine::MakeIdentity() {
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            _a[i][j] = i == j ? 1.0 : 0.0;
}

void TOVRAffine::GetRow(int i, double* values) const {
    if (_n < 1) return;
    CheckIndex(i);
    if (values == nullptr) return;
    for (int j = 0; j < _n; ++j)
        values[j] = _a[i][j];
}

void TOVRAffine::GetColumn(int j, double* values) const {
    if (_n < 1) return;
    CheckIndex(j);
    if (values == nullptr) return;
    for (int i = 0; i < _n; ++i)
        values[i] = _a[i][j];
}

void TOVRAffine::SetRow(int i, double const* values) {
    if (_n < 1) return;
    CheckIndex(i);
    if (values == nullptr) return;
    for (int j = 0; j < _n; ++j)
        _a[i][j] = values[j];
}

void TOVRAffine::SetColumn(int j, double const* values) {
    if (_n < 1) return;
    CheckIndex(j);
    if (values == nullptr) return;
    for (int i = 0; i < _n; ++i)
        _a[i][j] = values[i];
}

// The bodies below work on the store directly, so that GetInverse runs them inline instead of
// calling the exported members once per entry.
namespace {

using Store = double[3][3];

[[noreturn]] void IndexError() {
    // Thrown directly, without the error report of Gk_ErrMgr::raise.
    throw Gk_Exception("Array index is out of bound", 0);
}

void Scale(Store& a, int n, double factor) {
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][j] *= factor;
}

void Divide(Store& a, int n, double divisor) {
    Gk_ErrMgr::checkAbort();
    if (Gk_Func::equal(divisor, 0.0, Gk_Def::FuzzReal)) Gk_ErrMgr::doAssert(__FILE__, __LINE__);
    Scale(a, n, 1.0 / divisor);
}

double DeterminantOf(Store const& a, int n) {
    Gk_ErrMgr::checkAbort();
    switch (n) {
    case 1:
        return a[0][0];
    case 2:
        return a[0][0] * a[1][1] - a[0][1] * a[1][0];
    case 3:
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) +
               a[1][0] * (a[2][1] * a[0][2] - a[2][2] * a[0][1]) +
               a[2][0] * (a[0][1] * a[1][2] - a[0][2] * a[1][1]);
    default:
        Gk_ErrMgr::doAssert(__FILE__, __LINE__);
        return 0.0;
    }
}

void Transpose(Store& a, int n) {
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            double const kept = a[i][j];
            a[i][j] = a[j][i];
            a[j][i] = kept;
        }
}

inline double CofactorOf(Store const& a, int n, int i, int j) {
    if (n != 2 && n != 3) return 0.0;
    if (i < 0 || i >= n || j < 0 || j >= n) IndexError();
    if (n == 2) {
        double const minor = a[1 - i][1 - j];
        return (i + j) % 2 == 0 ? minor : -minor;
    }
    // The cyclic rule: rows i + 1, i + 2 and columns j + 1, j + 2, modulo 3. The minor without
    // row i and column j, signed (-1)^(i+j), multiplies the same entries in the same order and
    // differs only by an exact negation, so the check of one against the other that translators
    // know from this operation could never fail: it is not made.
    static int const next[5] = {1, 2, 0, 1, 2};
    int const i1 = next[i], i2 = next[i + 1], j1 = next[j], j2 = next[j + 1];
    Gk_ErrMgr::checkAbort();
    return a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1];
}

// The cofactors of an n x n matrix, n known when it is 2 or 3 so that the loops unroll.
template <int N>
void CofactorsOf(Store const& a, int n, Store& cofactors) {
    int const size = N > 0 ? N : n;
#pragma GCC unroll 3
    for (int i = 0; i < size; ++i)
#pragma GCC unroll 3
        for (int j = 0; j < size; ++j)
            cofactors[i][j] = CofactorOf(a, size, i, j);
}

} // namespace

TOVRAffine& TOVRAffine::Multiply(double factor) {
    Scale(_a, _n, factor);
    return *this;
}

TOVRAffine& TOVRAffine::Divide(double divisor) {
    ::Divide(_a, _n, divisor);
    return *this;
}

void TOVRAffine::Multiply(TOVRAffine const& b, TOVRAffine& result) const {
    if (_n < 1) return;
    if (result._n < _n || b._n < _n) ThrowIndexError();
    // Into a local first: result may be this matrix or b (Multiply(o, *this)).
    double product[3][3] = {};
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j) {
            double sum = 0.0;
            for (int k = 0; k < _n; ++k)
                sum += _a[i][k] * b._a[k][j];
            product[i][j] = sum;
        }
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            result._a[i][j] = product[i][j];
}

double TOVRAffine::Determinant() const {
    return DeterminantOf(_a, _n);
}

void TOVRAffine::Transpose() {
    ::Transpose(_a, _n);
}

void TOVRAffine::GetTranspose(TOVRAffine& result) const {
    result.SetTo(*this);
    result.Transpose();
}

double TOVRAffine::DeterminantOfCofactor(int i, int j) const {
    return CofactorOf(_a, _n, i, j);
}

void TOVRAffine::GetInverse(TOVRAffine& result) const {
    // Everything is read before result is written: result may be this matrix.
    double cofactors[3][3] = {};
    if (_n == 3)
        CofactorsOf<3>(_a, _n, cofactors);
    else if (_n == 2)
        CofactorsOf<2>(_a, _n, cofactors);
    else
        CofactorsOf<0>(_a, _n, cofactors);
    double const d = DeterminantOf(_a, _n);
    if (result._n == _n) {
        // The common case, written once: the transposed cofactors times the reciprocal, which
        // is what storing, transposing and dividing the result gives.
        Gk_ErrMgr::checkAbort();
        if (Gk_Func::equal(d, 0.0, Gk_Def::FuzzReal)) Gk_ErrMgr::doAssert(__FILE__, __LINE__);
        double const factor = 1.0 / d;
        for (int i = 0; i < _n; ++i)
            for (int j = 0; j < _n; ++j)
                result._a[i][j] = cofactors[j][i] * factor;
        return;
    }
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j) {
            result.CheckIndex(i);
            result.CheckIndex(j);
            result._a[i][j] = cofactors[i][j];
        }
    ::Transpose(result._a, result._n);
    ::Divide(result._a, result._n, d);
}

bool TOVRAffine::IsIdentity() const {
    // "Not within" rather than "beyond": not-a-number fails.
    for (int i = 0; i < _n; ++i) {
        double sum = 0.0;
        for (int j = 0; j < _n; ++j)
            sum += _a[i][j];
        if (!Gk_Func::equal(_a[i][i], 1.0, Gk_Def::FuzzReal) ||
            !Gk_Func::equal(sum, 1.0, Gk_Def::FuzzReal))
            return false;
    }
    return true;
}

bool TOVRAffine::operator==(TOVRAffine const& other) const {
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            if (!Gk_Func::equal(_a[i][j], other._a[i][j], Gk_Def::FuzzPos)) return false;
    return true;
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRAffine const& a) {
    int const n = a.GetDimension();
    for (int i = 0; i < n; ++i) {
        f << f.margin;
        for (int j = 0; j < n; ++j)
            f << a.GetElement(i, j) << "\t";
        f << f.endline;
    }
    return f;
}
