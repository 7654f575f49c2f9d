// Applying a morph (rotation, scale and translation, all three flags set) to 1e6 points, against
// the same application hand-written on plain structs that test the same flags. The points are
// moved through their virtual Transform, whose matrix step is the point's own virtual Transform;
// the free function moves loose doubles through references, and has a baseline of that shape.
#include "Gk_Def.h"
#include "TOVRMorph3D.h"
#include "TOVRPoint3D.h"
#include "math_bench_support.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using mathbench::FatPoint;
using mathbench::Finish;
using mathbench::kPoints;
using mathbench::PlainPoint;

struct PlainMorph {
    double a[3][3];
    double t[3];
    double s;
    bool unitScale, identityMatrix, zeroTranslation;
};

TOVRMorph3D TestMorph() {
    TOVRMorph3D const turn(TOVRPoint3D(1, 2, 3), 0.7);
    return TOVRMorph3D(turn.affine(), TOVRPoint3D(5, -1, 2), 2.5);
}

// Out of line and given the morph's address, as the library's constructors are given theirs:
// both morphs are built by code the loop does not see.
[[gnu::noinline]] void Fill(PlainMorph& p, TOVRMorph3D const& m) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            p.a[i][j] = m.affine().GetElement(i, j);
        p.t[i] = m.translation()[i];
    }
    p.s = m.scaleFactor();
    p.unitScale = !m.isScale();
    p.identityMatrix = !m.isAffine();
    p.zeroTranslation = !m.isTranslation();
}

// s (A p) + t with the morph's flags, as the points apply it.
template <class P>
void PlainApply(PlainMorph const& m, P& p) {
    if (m.unitScale && m.identityMatrix && m.zeroTranslation) return;
    double c[3] = {p.x, p.y, p.z};
    if (!m.identityMatrix) {
        double image[3];
        for (int i = 0; i < 3; ++i) {
            double sum = 0.0;
            for (int j = 0; j < 3; ++j)
                sum += m.a[i][j] * c[j];
            image[i] = sum;
        }
        for (int i = 0; i < 3; ++i)
            c[i] = image[i];
    }
    for (int k = 0; k < 3; ++k) {
        if (!m.unitScale) c[k] *= m.s;
        if (!m.zeroTranslation) c[k] += m.t[k];
    }
    p.x = c[0];
    p.y = c[1];
    p.z = c[2];
}

// The free function's shape: loose coordinates through references.
inline void PlainTransform(double& x, double& y, double& z, PlainMorph const& m) {
    PlainPoint p{x, y, z};
    PlainApply(m, p);
    x = p.x;
    y = p.y;
    z = p.z;
}

template <class P>
std::vector<P> MakePlain() {
    return mathbench::MakePlain<P>(1.0);
}

void BM_Point3DTransformByMorph(benchmark::State& state) {
    TOVRMorph3D const m = TestMorph();
    std::vector<TOVRPoint3D> points = mathbench::MakePoints(1.0);
    for (auto _ : state) {
        for (auto& p : points)
            p.Transform(m, false);
        benchmark::ClobberMemory();
    }
    Finish(state);
}
template <class P>
void BM_PlainTransformByMorph(benchmark::State& state) {
    PlainMorph m;
    Fill(m, TestMorph());
    std::vector<P> points = MakePlain<P>();
    for (auto _ : state) {
        for (auto& p : points)
            PlainApply(m, p);
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// The free function on loose doubles.
void BM_FreeTransformByMorph(benchmark::State& state) {
    TOVRMorph3D const m = TestMorph();
    std::vector<PlainPoint> points = MakePlain<PlainPoint>();
    for (auto _ : state) {
        for (auto& p : points)
            Transform(p.x, p.y, p.z, m, false);
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_PlainFreeTransformByMorph(benchmark::State& state) {
    PlainMorph m;
    Fill(m, TestMorph());
    std::vector<PlainPoint> points = MakePlain<PlainPoint>();
    for (auto _ : state) {
        for (auto& p : points)
            PlainTransform(p.x, p.y, p.z, m);
        benchmark::ClobberMemory();
    }
    Finish(state);
}

BENCHMARK(BM_Point3DTransformByMorph);
BENCHMARK(BM_PlainTransformByMorph<FatPoint>);
BENCHMARK(BM_PlainTransformByMorph<PlainPoint>);
BENCHMARK(BM_FreeTransformByMorph);
BENCHMARK(BM_PlainFreeTransformByMorph);

} // namespace
