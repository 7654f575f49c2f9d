// TOVRDynamicArray against std::vector, and handle copies against std::shared_ptr copies.
#include "TOVRDynamicArray.h"
#include "TOVRReferenceHandle.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>
#include <vector>

namespace {

// Keep large blocks on the heap for the whole run. Otherwise glibc's adaptive mmap threshold
// makes a benchmark's speed depend on which benchmarks ran before it (fresh pages from the kernel
// for one, reused heap for the next), and the comparison measures page faults, not the arrays.
int const g_mallocSettings = [] {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    return 0;
}();

template <class T>
void BM_DynamicArrayAdd(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TOVRDynamicArray<T> a;
        for (int i = 0; i < n; ++i)
            a.add(static_cast<T>(i));
        benchmark::DoNotOptimize(a.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <class T>
void BM_StdVectorPushBack(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<T> v;
        for (int i = 0; i < n; ++i)
            v.push_back(static_cast<T>(i));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <class T>
void BM_DynamicArrayIndex(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    TOVRDynamicArray<T> a;
    for (int i = 0; i < n; ++i)
        a.add(static_cast<T>(i));
    for (auto _ : state) {
        T sum = 0;
        for (int i = 0; i < a.size(); ++i)
            sum += a[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <class T>
void BM_StdVectorIndex(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    std::vector<T> v;
    for (int i = 0; i < n; ++i)
        v.push_back(static_cast<T>(i));
    for (auto _ : state) {
        T sum = 0;
        for (std::size_t i = 0; i < v.size(); ++i)
            sum += v[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK_TEMPLATE(BM_DynamicArrayAdd, int)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorPushBack, int)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_DynamicArrayAdd, double)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorPushBack, double)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_DynamicArrayIndex, int)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorIndex, int)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_DynamicArrayIndex, double)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorIndex, double)->Range(1 << 10, 1 << 22);

class Counted : public TOVRReferenceCount {};
TOVR_DECLARE_HANDLE(Counted);

void BM_HandleCopy(benchmark::State& state) {
    CountedHandle h(new Counted);
    for (auto _ : state) {
        CountedHandle copy(h);
        benchmark::DoNotOptimize(copy.GetInstance());
    }
}

void BM_SharedPtrCopy(benchmark::State& state) {
    auto p = std::make_shared<Counted>();
    for (auto _ : state) {
        std::shared_ptr<Counted> copy(p);
        benchmark::DoNotOptimize(copy.get());
    }
}

BENCHMARK(BM_HandleCopy);
BENCHMARK(BM_SharedPtrCopy);
BENCHMARK(BM_HandleCopy)->Threads(4);
BENCHMARK(BM_SharedPtrCopy)->Threads(4);

} // namespace
