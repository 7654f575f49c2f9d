// TOVRAffine::GetInverse against a hand-written 3 x 3 adjugate inverse, and
// TOVR4x4Matrix::GetInvertedMatrix against a hand-written inverse of the same affine 4 x 4 map,
// each on a ring of well-conditioned matrices.
#include "TOVR4x4Matrix.h"
#include "TOVRAffine3D.h"
#include "math_bench_support.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <vector>

namespace {

// Small enough that a pass stays far below the size of the 1e6-point benchmarks, yet the inputs
// differ from one call to the next. The vectors are filled before timing, and every pass inverts
// all 1024 matrices again into the same outputs.
constexpr int kMatrices = 1024;

struct Plain3x3 {
    double a[3][3];
};
// The entries and the two caches the library's matrix keeps beside them.
struct Plain4x4 {
    float m[16];
    float determinant, scale;
};

// Entry (i, j) is 0.001 k + 0.1 (i - j), plus 4 on the diagonal. For k = 0 the first row is 4,
// -0.1, -0.2; for k = 1023 the last row is 1.223, 1.123, 5.023. The diagonal outweighs the rest of
// its row for every k below kMatrices, so no matrix is singular; a much larger count would lose
// that property.
std::vector<TOVRAffine3D> MakeAffines() {
    std::vector<TOVRAffine3D> matrices(kMatrices);
    for (int k = 0; k < kMatrices; ++k)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                matrices[k].SetElement(i, j, (i == j ? 4.0 : 0.0) + 0.001 * k + 0.1 * (i - j));
    return matrices;
}

// Only the first component of the first vector and the last component of the second change with k,
// running from 0 to 1023 and from 0 to 1.023, so the matrices differ while the other arguments
// stay fixed.
std::vector<TOVR4x4Matrix> Make4x4() {
    std::vector<TOVR4x4Matrix> matrices;
    matrices.reserve(kMatrices);
    for (int k = 0; k < kMatrices; ++k)
        matrices.emplace_back(TOVRVectorf(1.0f * k, 2, 3), TOVRVectorf(0.3f, -0.2f, 0.001f * k),
                              TOVRPointf(1, 1, 1), 1.5f);
    return matrices;
}

// Passes the ring size explicitly, since the shared function would otherwise count its default of
// 1000000 items per pass instead of 1024.
void Finish(benchmark::State& state) {
    mathbench::Finish(state, kMatrices);
}

void BM_AffineGetInverse(benchmark::State& state) {
    std::vector<TOVRAffine3D> const in = MakeAffines();
    std::vector<TOVRAffine3D> out(kMatrices);
    for (auto _ : state) {
        for (int k = 0; k < kMatrices; ++k)
            in[k].GetInverse(out[k]);
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// The adjugate over the determinant, the determinant expanded along the first column.
void PlainInverse(Plain3x3 const& m, Plain3x3& r) {
    double const(&a)[3][3] = m.a;
    // The determinant must not be zero, as there is no test before the division; the matrices from
    // MakeAffines meet this.
    double const d = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) +
                     a[1][0] * (a[2][1] * a[0][2] - a[2][2] * a[0][1]) +
                     a[2][0] * (a[0][1] * a[1][2] - a[0][2] * a[1][1]);
    double const k = 1.0 / d;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Rows are picked from j and columns from i, which transposes the cofactors, and the
            // cyclic order supplies their signs without a separate factor. For i = 0, j = 1 the
            // entry is (a[2][1] * a[0][2] - a[2][2] * a[0][1]) * k. The input is still read while
            // r is written, so m and r must be different objects.
            int const i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            r.a[i][j] = (a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1]) * k;
        }
}
void BM_PlainInverse3x3(benchmark::State& state) {
    std::vector<TOVRAffine3D> const source = MakeAffines();
    std::vector<Plain3x3> in(kMatrices), out(kMatrices);
    for (int k = 0; k < kMatrices; ++k)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                in[k].a[i][j] = source[k].GetElement(i, j);
    for (auto _ : state) {
        for (int k = 0; k < kMatrices; ++k)
            PlainInverse(in[k], out[k]);
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_Matrix4x4GetInvertedMatrix(benchmark::State& state) {
    std::vector<TOVR4x4Matrix> const in = Make4x4();
    std::vector<TOVR4x4Matrix> out(kMatrices);
    for (auto _ : state) {
        for (int k = 0; k < kMatrices; ++k)
            in[k].GetInvertedMatrix(out[k]);
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// Determinant of the upper-left 3 x 3 block, expanded along its first column. Translation and last
// column are ignored, which is exact for an affine map whose last column is 0, 0, 0, 1. A block
// with 2 on the diagonal and 0 elsewhere gives 8.
float BlockDeterminant(float const* m) {
    return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[4] * (m[1] * m[10] - m[2] * m[9]) +
           m[8] * (m[1] * m[6] - m[2] * m[5]);
}

// The inverse of the affine map x A + t (row vectors): A^-1 and -t A^-1, with the determinant
// of the result and its uniform scale (1 near a unit determinant, else its cube root), as the
// library's operation gives them.
void PlainInverse(Plain4x4 const& in, Plain4x4& out) {
    float const* m = in.m;
    float* r = out.m;
    // The stored determinant is used as it stands, so the caller has to fill it along with the
    // entries.
    float const d = in.determinant;
    // Written as a negated test so that NaN is rejected together with values near zero. On this
    // path out keeps its former contents.
    if (!(d > 1e-15f || d < -1e-15f)) return;
    float const k = 1.0f / d;
    r[0] = (m[5] * m[10] - m[6] * m[9]) * k;
    r[1] = (m[2] * m[9] - m[1] * m[10]) * k;
    r[2] = (m[1] * m[6] - m[2] * m[5]) * k;
    r[4] = (m[6] * m[8] - m[4] * m[10]) * k;
    r[5] = (m[0] * m[10] - m[2] * m[8]) * k;
    r[6] = (m[2] * m[4] - m[0] * m[6]) * k;
    r[8] = (m[4] * m[9] - m[5] * m[8]) * k;
    r[9] = (m[1] * m[8] - m[0] * m[9]) * k;
    r[10] = (m[0] * m[5] - m[4] * m[1]) * k;
    r[3] = r[7] = r[11] = 0.0f;
    r[15] = 1.0f;
    // Needs the finished block of r, so it must follow the lines above. With 2 on the diagonal and
    // a translation of (4, 0, 0), r[0] is 0.5 and r[12] is -2: x = 1 maps to 6, and 6 * 0.5 - 2
    // gives 1 again.
    for (int j = 0; j < 3; ++j)
        r[12 + j] = -(m[12] * r[j] + m[13] * r[4 + j] + m[14] * r[8 + j]);
    float const rd = BlockDeterminant(r);
    out.determinant = rd;
    // The scale drops the sign of the determinant: 0.125 gives 0.5 and -8 gives 2. Near 1 the
    // power call is skipped.
    out.scale = std::fabs(std::fabs(rd) - 1.0f) <= 1e-6f
                    ? 1.0f
                    : static_cast<float>(std::pow(std::fabs(static_cast<double>(rd)), 1.0 / 3.0));
}
void BM_PlainInverse4x4(benchmark::State& state) {
    std::vector<TOVR4x4Matrix> const source = Make4x4();
    std::vector<Plain4x4> in(kMatrices), out(kMatrices);
    for (int k = 0; k < kMatrices; ++k) {
        for (int e = 0; e < 16; ++e)
            in[k].m[e] = source[k].GetValues()[e];
        // Without this the value-initialized determinant would be 0, and PlainInverse would return
        // at its guard, leaving the loop to time almost nothing.
        in[k].determinant = source[k].GetDeterminant();
    }
    for (auto _ : state) {
        for (int k = 0; k < kMatrices; ++k)
            PlainInverse(in[k], out[k]);
        benchmark::ClobberMemory();
    }
    Finish(state);
}

BENCHMARK(BM_AffineGetInverse);
BENCHMARK(BM_PlainInverse3x3);
BENCHMARK(BM_Matrix4x4GetInvertedMatrix);
BENCHMARK(BM_PlainInverse4x4);

} // namespace
