#include "TOVRAffine.h"

#include "Gk_Def.h"
#include "Gk_ErrMgr.h"
#include "Gk_Exception.h"
#include "Gk_Func.h"
#include "TOVRStreamFormatter.h"

TOVRAffine::TOVRAffine(int dimension) : _n(dimension), _a{} {
    if (dimension > 3) ThrowIndexError();
}

TOVRAffine::~TOVRAffine() = default;

void TOVRAffine::ThrowIndexError() {
    // Thrown directly, without the error report of Gk_ErrMgr::raise.
    throw Gk_Exception("Array index is out of bound", 0);
}

void TOVRAffine::Initialize(double value) {
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            _a[i][j] = value;
}

TOVRAffine& TOVRAffine::SetTo(TOVRAffine const& other) {
    Gk_ErrMgr::checkAbort();
    if (other._n != _n) Gk_ErrMgr::doAssert(__FILE__, __LINE__);
    // Where a smaller other's block ends the entries become zero, never stale values.
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            _a[i][j] = i < other._n && j < other._n ? other._a[i][j] : 0.0;
    return *this;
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

TOVRAffine& TOVRAffine::Multiply(double factor) {
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            _a[i][j] *= factor;
    return *this;
}

TOVRAffine& TOVRAffine::Divide(double divisor) {
    Gk_ErrMgr::checkAbort();
    if (Gk_Func::equal(divisor, 0.0, Gk_Def::FuzzReal)) Gk_ErrMgr::doAssert(__FILE__, __LINE__);
    return Multiply(1.0 / divisor);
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
    Gk_ErrMgr::checkAbort();
    double const(&a)[3][3] = _a;
    switch (_n) {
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

void TOVRAffine::Transpose() {
    for (int i = 0; i < _n; ++i)
        for (int j = i + 1; j < _n; ++j) {
            double const kept = _a[i][j];
            _a[i][j] = _a[j][i];
            _a[j][i] = kept;
        }
}

void TOVRAffine::GetTranspose(TOVRAffine& result) const {
    result.SetTo(*this);
    result.Transpose();
}

double TOVRAffine::DeterminantOfCofactor(int i, int j) const {
    double const(&a)[3][3] = _a;
    if (_n == 2) {
        CheckIndex(i);
        CheckIndex(j);
        double const minor = a[1 - i][1 - j];
        return (i + j) % 2 == 0 ? minor : -minor;
    }
    if (_n != 3) return 0.0;
    CheckIndex(i);
    CheckIndex(j);
    // The minor without row i and column j, rows and columns ascending, signed (-1)^(i+j) ...
    int const r0 = i == 0 ? 1 : 0, r1 = i == 2 ? 1 : 2;
    int const c0 = j == 0 ? 1 : 0, c1 = j == 2 ? 1 : 2;
    double const minor = a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
    double const signedMinor = (i + j) % 2 == 0 ? minor : -minor;
    // ... and the cyclic rule; without contraction both give the same products in the same
    // order, so the check below holds for every finite matrix.
    int const i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
    double const cyclic = a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1];
    Gk_ErrMgr::checkAbort();
    if (signedMinor - cyclic >= 1e-10 || cyclic - signedMinor >= 1e-10)
        Gk_ErrMgr::doAssert(__FILE__, __LINE__);
    return cyclic;
}

void TOVRAffine::GetInverse(TOVRAffine& result) const {
    // Everything is read before result is written: result may be this matrix.
    double cofactors[3][3] = {};
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            cofactors[i][j] = DeterminantOfCofactor(i, j);
    double const d = Determinant();
    for (int i = 0; i < _n; ++i)
        for (int j = 0; j < _n; ++j)
            result.SetElement(i, j, cofactors[i][j]);
    result.Transpose();
    result.Divide(d);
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
