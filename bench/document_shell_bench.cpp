// TOVRSurfacicShell::CopyData of 1e6 points (three floats each) and 1e6 face indices, against
// memcpy of the same bytes. The data renewed in one shell (whose arrays keep their sizes and are
// written over) against memcpy into buffers made once; the data copied into a new shell each
// time against memcpy into buffers allocated anew each time and freed a step later, as a new
// shell's arrays are. The target is within 1.2x.
#include "TOVRSurfacicShell.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kCount = 1000000;

struct Input {
    std::vector<float> points;
    std::vector<int> faces;
    Input() : points(3 * static_cast<std::size_t>(kCount)), faces(kCount) {
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = static_cast<float>(i % 1000) * 0.25f;
        for (int i = 0; i < kCount; ++i)
            faces[i] = i;
    }
    std::size_t PointBytes() const { return points.size() * sizeof(float); }
    std::size_t FaceBytes() const { return faces.size() * sizeof(int); }
};

Input const& Data() {
    static Input const input;
    return input;
}

void BM_ShellCopyData(benchmark::State& state) {
    Input const& in = Data();
    TOVRSurfacicShell shell(1, 0, 0);
    for (auto _ : state) {
        shell.CopyData(kCount, in.points.data(), 0, nullptr, kCount, in.faces.data(), 0, nullptr);
        int n = 0;
        float* points = nullptr;
        shell.GetPoints(n, points);
        benchmark::DoNotOptimize(points);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(in.PointBytes() + in.FaceBytes()));
}
BENCHMARK(BM_ShellCopyData)->Unit(benchmark::kMicrosecond);

void BM_NewShellCopyData(benchmark::State& state) {
    Input const& in = Data();
    std::unique_ptr<TOVRSurfacicShell> shell;
    for (auto _ : state) {
        auto next = std::make_unique<TOVRSurfacicShell>(1, 0, 0);
        next->CopyData(kCount, in.points.data(), 0, nullptr, kCount, in.faces.data(), 0, nullptr);
        shell = std::move(next);
        int n = 0;
        float* points = nullptr;
        shell->GetPoints(n, points);
        benchmark::DoNotOptimize(points);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(in.PointBytes() + in.FaceBytes()));
}
BENCHMARK(BM_NewShellCopyData)->Unit(benchmark::kMicrosecond);

void BM_MemcpyIntoBuffers(benchmark::State& state) {
    Input const& in = Data();
    std::unique_ptr<float[]> points(new float[in.points.size()]);
    std::unique_ptr<int[]> faces(new int[in.faces.size()]);
    for (auto _ : state) {
        std::memcpy(points.get(), in.points.data(), in.PointBytes());
        std::memcpy(faces.get(), in.faces.data(), in.FaceBytes());
        benchmark::DoNotOptimize(points.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(in.PointBytes() + in.FaceBytes()));
}
BENCHMARK(BM_MemcpyIntoBuffers)->Unit(benchmark::kMicrosecond);

void BM_MemcpyIntoNewBuffers(benchmark::State& state) {
    Input const& in = Data();
    std::unique_ptr<float[]> points;
    std::unique_ptr<int[]> faces;
    for (auto _ : state) {
        std::unique_ptr<float[]> newPoints(new float[in.points.size()]);
        std::unique_ptr<int[]> newFaces(new int[in.faces.size()]);
        std::memcpy(newPoints.get(), in.points.data(), in.PointBytes());
        std::memcpy(newFaces.get(), in.faces.data(), in.FaceBytes());
        points = std::move(newPoints);
        faces = std::move(newFaces);
        benchmark::DoNotOptimize(points.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(in.PointBytes() + in.FaceBytes()));
}
BENCHMARK(BM_MemcpyIntoNewBuffers)->Unit(benchmark::kMicrosecond);

} // namespace
