// TOVRPoint3D arithmetic (other points read through their virtual indexer, the checking
// operations with their abort check) against the same arithmetic hand-written on PlainPoint and
// FatPoint (math_bench_support.h), on 1e6 points.
#include "TOVRPoint3D.h"
#include "math_bench_support.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using mathbench::FatPoint;
using mathbench::Finish;
using mathbench::kPoints;
using mathbench::MakePlain;
using mathbench::MakePoints;
using mathbench::PlainPoint;

// out = a + b, a new point per pair.
void BM_Point3DSum(benchmark::State& state) {
    // The two seeds give different operands: element 2 is (3, 0, 0.5) in a and (4, 1, 1) in b, so
    // its sum is (7, 1, 1.5).
    std::vector<TOVRPoint3D> const a = MakePoints(1.0), b = MakePoints(2.0);
    std::vector<TOVRPoint3D> out(kPoints);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i)
            out[i] = a[i] + b[i];
        benchmark::ClobberMemory();
    }
    Finish(state);
}
template <class P>
void BM_PlainSum(benchmark::State& state) {
    std::vector<P> const a = MakePlain<P>(1.0), b = MakePlain<P>(2.0);
    std::vector<P> out(kPoints);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            // Only the coordinates are touched. FatPoint's other members keep their zeros but
            // still travel through the caches, 48 bytes per point against 24 for PlainPoint.
            out[i].x = a[i].x + b[i].x;
            out[i].y = a[i].y + b[i].y;
            out[i].z = a[i].z + b[i].z;
        }
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// a += b, in place.
void BM_Point3DAddAssign(benchmark::State& state) {
    // The left operand is never reset, so each pass adds b to the result of the last one: x of
    // element 0 is 1, then 3, then 5. Restoring it inside the loop would add a copy to the
    // measured time.
    std::vector<TOVRPoint3D> a = MakePoints(1.0);
    std::vector<TOVRPoint3D> const b = MakePoints(2.0);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i)
            a[i] += b[i];
        benchmark::ClobberMemory();
    }
    Finish(state);
}
// a.Substract(b): the checking operation (abort check, dimension report).
void BM_Point3DSubstract(benchmark::State& state) {
    // It has no hand-written subtraction of its own; the nearest baseline is BM_PlainAddAssign,
    // which also does one addition-type operation per coordinate in place.
    std::vector<TOVRPoint3D> a = MakePoints(1.0);
    std::vector<TOVRPoint3D> const b = MakePoints(2.0);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i)
            a[i].Substract(b[i]);
        benchmark::ClobberMemory();
    }
    Finish(state);
}
template <class P>
void BM_PlainAddAssign(benchmark::State& state) {
    // Updated in place and carried from pass to pass, as in the library loops.
    std::vector<P> a = MakePlain<P>(1.0);
    std::vector<P> const b = MakePlain<P>(2.0);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            a[i].x += b[i].x;
            a[i].y += b[i].y;
            a[i].z += b[i].z;
        }
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// Scaling and the dot product.
void BM_Point3DScaleDot(benchmark::State& state) {
    std::vector<TOVRPoint3D> const a = MakePoints(1.0), b = MakePoints(2.0);
    for (auto _ : state) {
        // The sum restarts in every pass and is the only result, so DoNotOptimize on it is what
        // keeps the loop from being removed. Element 0 adds (0.5, 0.5, 0) times (2, 2, 0), which
        // is 2.
        double sum = 0.0;
        for (int i = 0; i < kPoints; ++i)
            sum += (a[i] * 0.5) * b[i];
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}
template <class P>
void BM_PlainScaleDot(benchmark::State& state) {
    std::vector<P> const a = MakePlain<P>(1.0), b = MakePlain<P>(2.0);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kPoints; ++i) {
            double const sx = a[i].x * 0.5, sy = a[i].y * 0.5, sz = a[i].z * 0.5;
            // The right side is complete before it is added to sum, so each dot product is
            // accumulated from 0.0 on its own. Under strict floating-point rules the compiler may
            // not drop that 0.0, because it turns a negative zero into a positive one.
            sum += 0.0 + sx * b[i].x + sy * b[i].y + sz * b[i].z;
        }
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}

// DistanceTo reads both stores directly, after the abort check.
void BM_Point3DDistanceTo(benchmark::State& state) {
    std::vector<TOVRPoint3D> const a = MakePoints(1.0), b = MakePoints(2.0);
    for (auto _ : state) {
        // Each addition depends on the one before, and without leave to reorder floating-point
        // sums the compiler must keep that chain, here and in the plain version alike.
        double sum = 0.0;
        for (int i = 0; i < kPoints; ++i)
            sum += a[i].DistanceTo(b[i]);
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}
template <class P>
void BM_PlainDistanceTo(benchmark::State& state) {
    std::vector<P> const a = MakePlain<P>(1.0), b = MakePlain<P>(2.0);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kPoints; ++i) {
            // With seeds 1 and 2 the differences are -1, -1 and -0.25 i, so element 4 contributes
            // the square root of 3.
            double const dx = a[i].x - b[i].x, dy = a[i].y - b[i].y, dz = a[i].z - b[i].z;
            sum += std::sqrt(dx * dx + dy * dy + dz * dz);
        }
        benchmark::DoNotOptimize(sum);
    }
    Finish(state);
}

// Each library operation is registered next to its baselines. The FatPoint run shows what the
// layout costs, the PlainPoint run what the bare arithmetic costs.
BENCHMARK(BM_Point3DSum);
BENCHMARK(BM_PlainSum<FatPoint>);
BENCHMARK(BM_PlainSum<PlainPoint>);
BENCHMARK(BM_Point3DAddAssign);
BENCHMARK(BM_Point3DSubstract);
BENCHMARK(BM_PlainAddAssign<FatPoint>);
BENCHMARK(BM_PlainAddAssign<PlainPoint>);
BENCHMARK(BM_Point3DScaleDot);
BENCHMARK(BM_PlainScaleDot<FatPoint>);
BENCHMARK(BM_PlainScaleDot<PlainPoint>);
BENCHMARK(BM_Point3DDistanceTo);
BENCHMARK(BM_PlainDistanceTo<FatPoint>);
BENCHMARK(BM_PlainDistanceTo<PlainPoint>);

} // namespace
