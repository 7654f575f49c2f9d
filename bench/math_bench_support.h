// The plain structs and inputs that the geometry benchmarks share: each compares the library with
// the same operation hand-written on these structs, in one run.
#ifndef MATH_BENCH_SUPPORT_H
#define MATH_BENCH_SUPPORT_H

#include "TOVRPoint3D.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace mathbench {

// Large enough to leave the caches.
constexpr int kPoints = 1000000;

struct PlainPoint {
    double x, y, z;
};

struct PlainPointf {
    float x, y, z;
};

// A plain struct of a TOVRPoint3D's footprint (table pointer, count, coordinates, dimension):
// the same operation on it separates the cost of the point's abstraction (virtual indexer,
// checks) from the cost of the 48-byte layout that the point's data model fixes, which alone
// doubles the memory traffic against PlainPoint.
struct FatPoint {
    void const* table;
    long long count;
    double x, y, z;
    int dimension;
};
static_assert(sizeof(FatPoint) == sizeof(TOVRPoint3D), "the footprint of a point");

// kPoints values of any struct with x, y and z members.
template <class P>
std::vector<P> MakePlain(double seed) {
    std::vector<P> points(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        points[i].x = static_cast<decltype(points[i].x)>(seed + i);
        points[i].y = static_cast<decltype(points[i].x)>(seed - 0.5 * i);
        points[i].z = static_cast<decltype(points[i].x)>(0.25 * seed * i);
    }
    return points;
}

// The same values as points.
inline std::vector<TOVRPoint3D> MakePoints(double seed) {
    std::vector<TOVRPoint3D> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i)
        points.emplace_back(seed + i, seed - 0.5 * i, 0.25 * seed * i);
    return points;
}

inline void Finish(benchmark::State& state, int items = kPoints) {
    state.SetItemsProcessed(state.iterations() * items);
}

} // namespace mathbench

#endif
