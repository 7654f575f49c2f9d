// The float 4x4 display transform applied to 1e6 float points and 1e6 double points, against the
// same products hand-written on plain structs.
#include "TOVR4x4Matrix.h"
#include "TOVRPoint3D.h"
#include "math_bench_support.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using mathbench::FatPoint;
using mathbench::Finish;
using mathbench::kPoints;
using mathbench::PlainPoint;
using mathbench::PlainPointf;

// The library and hand-written benchmarks all build their map here from the same constants, so
// both sides multiply by equal entries.
TOVR4x4Matrix TestMatrix() {
    return TOVR4x4Matrix(TOVRVectorf(5, -1, 2), TOVRVectorf(0.3f, -0.2f, 0.9f), TOVRPointf(1, 1, 1),
                         2.0f);
}

// P needs a default constructor and x, y and z members. TOVRPoint3D is filled by MakePoints
// instead, with the same coordinates: element 2 is (3, 0, 0.5) on either path.
template <class P>
std::vector<P> Make() {
    return mathbench::MakePlain<P>(1.0);
}

void BM_Matrix4x4TimesPointf(benchmark::State& state) {
    TOVR4x4Matrix const m = TestMatrix();
    auto const in = Make<TOVRPointf>();
    std::vector<TOVRPointf> out(kPoints);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i)
            out[i] = m * in[i];
        benchmark::ClobberMemory();
    }
    Finish(state);
}
void BM_PlainMatrix4x4TimesPointf(benchmark::State& state) {
    float m[16];
    // The matrix is rebuilt for each of the sixteen entries, which costs nothing in the result
    // because it happens before the timed loop.
    for (int k = 0; k < 16; ++k)
        m[k] = TestMatrix().GetValues()[k];
    auto const in = Make<PlainPointf>();
    std::vector<PlainPointf> out(kPoints);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            PlainPointf const& p = in[i];
            // The point is a row vector, so each output coordinate takes every fourth entry and
            // the translation sits in m[12] to m[14]. Point 0 is (1, 1, 0), so its x becomes m[0]
            // + m[4] + m[12]. Entries 3, 7, 11 and 15 are not read and there is no division by w.
            out[i] = {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12],
                      p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                      p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
        }
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// The double point is read through its virtual indexer and a new point is returned.
void BM_Matrix4x4TimesPoint3D(benchmark::State& state) {
    TOVR4x4Matrix const m = TestMatrix();
    std::vector<TOVRPoint3D> const in = mathbench::MakePoints(1.0);
    std::vector<TOVRPoint3D> out(kPoints);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i)
            out[i] = m * in[i];
        benchmark::ClobberMemory();
    }
    Finish(state);
}
template <class P>
void BM_PlainMatrix4x4TimesPoint(benchmark::State& state) {
    // The float entries are widened once here, so the loop works in double without a conversion
    // per product.
    double m[16];
    for (int k = 0; k < 16; ++k)
        m[k] = TestMatrix().GetValues()[k];
    auto const in = Make<P>();
    std::vector<P> out(kPoints);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            P const& p = in[i];
            // Assigned by member because a braced list would fill FatPoint from its table pointer
            // on.
            out[i].x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
            out[i].y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
            out[i].z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
        }
        benchmark::ClobberMemory();
    }
    Finish(state);
}

BENCHMARK(BM_Matrix4x4TimesPointf);
BENCHMARK(BM_PlainMatrix4x4TimesPointf);
BENCHMARK(BM_Matrix4x4TimesPoint3D);
BENCHMARK(BM_PlainMatrix4x4TimesPoint<FatPoint>);
BENCHMARK(BM_PlainMatrix4x4TimesPoint<PlainPoint>);

} // namespace
