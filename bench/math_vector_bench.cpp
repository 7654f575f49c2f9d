// The plain double vector and the float point and vector against the same arithmetic
// hand-written on plain structs of the same layout, on 1e6 values.
#include "TOVRVector.h"
#include "TOVRVectorf.h"
#include "math_bench_support.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using mathbench::Finish;
using mathbench::PlainPoint;
using mathbench::PlainPointf;

// One count sizes the inputs, the outputs and the loops, and it must equal kPoints because Finish
// reports that many items by default.
constexpr int kCount = mathbench::kPoints;

// V needs a default constructor and x, y and z members, which lets the library's types and the
// plain structs be filled by the same code. The values are computed in double and then converted
// to the type of x, so float and double inputs start from the same numbers.
template <class V>
std::vector<V> Make(double seed) {
    return mathbench::MakePlain<V>(seed);
}

// out = (a + b) ^ (a - b), then the dot product with a: sums, differences, cross and dot.
void BM_VectorArithmetic(benchmark::State& state) {
    auto const a = Make<TOVRVector>(1.0), b = Make<TOVRVector>(2.0);
    std::vector<TOVRVector> out(kCount);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kCount; ++i) {
            // For element 2, a is (3, 0, 0.5) and b is (4, 1, 1): the sum (7, 1, 1.5) crossed with
            // the difference (-1, -1, -0.5) gives (1, 2, -6). This vector is -2 (a x b),
            // perpendicular to a, so its dot product with a is 0 apart from rounding, and a sum
            // near zero is expected.
            out[i] = (a[i] + b[i]) ^ (a[i] - b[i]);
            sum += out[i] * a[i];
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    Finish(state);
}
void BM_PlainVectorArithmetic(benchmark::State& state) {
    auto const a = Make<PlainPoint>(1.0), b = Make<PlainPoint>(2.0);
    std::vector<PlainPoint> out(kCount);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kCount; ++i) {
            // Sum and difference are named once, since each of their coordinates enters the cross
            // product twice.
            PlainPoint const s{a[i].x + b[i].x, a[i].y + b[i].y, a[i].z + b[i].z};
            PlainPoint const d{a[i].x - b[i].x, a[i].y - b[i].y, a[i].z - b[i].z};
            out[i] = {s.y * d.z - s.z * d.y, s.z * d.x - s.x * d.z, s.x * d.y - s.y * d.x};
            sum += out[i].x * a[i].x + out[i].y * a[i].y + out[i].z * a[i].z;
        }
        // The loop has two results: the sum is kept by this call, and the barrier after it covers
        // the writes to out.
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_VectorMagnitude(benchmark::State& state) {
    auto const a = Make<TOVRVector>(1.0);
    for (auto _ : state) {
        double sum = 0.0;
        // The scaled vector is a temporary, so its creation is part of the measured work. Element
        // 0 is (1, 1, 0), doubled to (2, 2, 0), with magnitude sqrt(8).
        for (int i = 0; i < kCount; ++i)
            sum += (2.0 * a[i]).Magnitude();
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}
void BM_PlainVectorMagnitude(benchmark::State& state) {
    auto const a = Make<PlainPoint>(1.0);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kCount; ++i) {
            // Scaling comes before squaring, as in the library loop; taking the factor 2 out of
            // the root would save multiplications and make the comparison uneven.
            double const x = 2.0 * a[i].x, y = 2.0 * a[i].y, z = 2.0 * a[i].z;
            sum += std::sqrt(x * x + y * y + z * z);
        }
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}

// p + (q - p) * 0.5 on float points.
void BM_PointfMidpoint(benchmark::State& state) {
    auto const a = Make<TOVRPointf>(1.0), b = Make<TOVRPointf>(2.0);
    std::vector<TOVRPointf> out(kCount);
    for (auto _ : state) {
        // The factor is a float literal, so the operand itself brings no double into the
        // expression. Element 0 goes from (1, 1, 0) and (2, 2, 0) to (1.5, 1.5, 0).
        for (int i = 0; i < kCount; ++i)
            out[i] = a[i] + (b[i] - a[i]) * 0.5f;
        benchmark::ClobberMemory();
    }
    Finish(state);
}
void BM_PlainPointfMidpoint(benchmark::State& state) {
    auto const a = Make<PlainPointf>(1.0), b = Make<PlainPointf>(2.0);
    std::vector<PlainPointf> out(kCount);
    for (auto _ : state) {
        // The braced list relies on PlainPointf holding just x, y and z in that order.
        for (int i = 0; i < kCount; ++i)
            out[i] = {a[i].x + (b[i].x - a[i].x) * 0.5f, a[i].y + (b[i].y - a[i].y) * 0.5f,
                      a[i].z + (b[i].z - a[i].z) * 0.5f};
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_PointfDistanceTo(benchmark::State& state) {
    auto const a = Make<TOVRPointf>(1.0), b = Make<TOVRPointf>(2.0);
    for (auto _ : state) {
        // Accumulated in float, as in the plain version, so neither loop pays for widening each
        // distance to double.
        float sum = 0.0f;
        for (int i = 0; i < kCount; ++i)
            sum += a[i].DistanceTo(b[i]);
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}
void BM_PlainPointfDistanceTo(benchmark::State& state) {
    auto const a = Make<PlainPointf>(1.0), b = Make<PlainPointf>(2.0);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kCount; ++i) {
            float const dx = a[i].x - b[i].x, dy = a[i].y - b[i].y, dz = a[i].z - b[i].z;
            // The arguments are float, so this picks the single-precision overload of std::sqrt.
            sum += std::sqrt(dx * dx + dy * dy + dz * dz);
        }
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}

// Cross and dot products of float vectors.
void BM_VectorfCrossDot(benchmark::State& state) {
    auto const a = Make<TOVRVectorf>(1.0), b = Make<TOVRVectorf>(2.0);
    for (auto _ : state) {
        float sum = 0.0f;
        // The parentheses around the cross product are required: ^ binds more loosely than * and
        // +, so without them it would take the whole rest of the expression as its right operand.
        for (int i = 0; i < kCount; ++i)
            sum += (a[i] ^ b[i]) * a[i] + a[i] * b[i];
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}
void BM_PlainVectorfCrossDot(benchmark::State& state) {
    auto const a = Make<PlainPointf>(1.0), b = Make<PlainPointf>(2.0);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kCount; ++i) {
            // For element 2 the cross product of (3, 0, 0.5) and (4, 1, 1) is (-0.5, -1, 3). Its
            // dot product with a is 0, and a times b adds 12.5.
            PlainPointf const c{a[i].y * b[i].z - a[i].z * b[i].y,
                                a[i].z * b[i].x - a[i].x * b[i].z,
                                a[i].x * b[i].y - a[i].y * b[i].x};
            sum += (c.x * a[i].x + c.y * a[i].y + c.z * a[i].z) +
                   (a[i].x * b[i].x + a[i].y * b[i].y + a[i].z * b[i].z);
        }
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}

// Every library benchmark is followed by its plain counterpart. One baseline each is enough here,
// because the plain structs already share the layout of the library's types.
BENCHMARK(BM_VectorArithmetic);
BENCHMARK(BM_PlainVectorArithmetic);
BENCHMARK(BM_VectorMagnitude);
BENCHMARK(BM_PlainVectorMagnitude);
BENCHMARK(BM_PointfMidpoint);
BENCHMARK(BM_PlainPointfMidpoint);
BENCHMARK(BM_PointfDistanceTo);
BENCHMARK(BM_PlainPointfDistanceTo);
BENCHMARK(BM_VectorfCrossDot);
BENCHMARK(BM_PlainVectorfCrossDot);

} // namespace
