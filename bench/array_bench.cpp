// TOVRDynamicArray against std::vector, and handle copies against std::shared_ptr copies.
#include "TOVRDynamicArray.h"
#include "TOVRReferenceHandle.h"

#include "BenchCorePin.h"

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

// The best a growable array can do: one allocation up front, no growth at all.
template <class T>
void BM_StdVectorReservedPushBack(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<T> v;
        v.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            v.push_back(static_cast<T>(i));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Eight independent sums: a single running sum of doubles is bound by the latency of one add chain
// (four cycles an element), which would hide any cost of the indexing itself; eight chains keep
// both adders busy, so the loads set the pace.
template <class T, class Array>
T SumInLanes(Array const& a, int n) {
    T s[8] = {};
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        for (int k = 0; k < 8; ++k)
            s[k] += a[i + k];
    }
    for (; i < n; ++i)
        s[0] += a[i];
    return ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
}

template <class T>
void BM_DynamicArrayIndex(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    TOVRDynamicArray<T> a;
    for (int i = 0; i < n; ++i)
        a.add(static_cast<T>(i));
    for (auto _ : state) {
        T sum = SumInLanes<T>(a, a.size());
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
        T sum = SumInLanes<T>(v, static_cast<int>(v.size()));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK_TEMPLATE(BM_DynamicArrayAdd, int)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorPushBack, int)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorReservedPushBack, int)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_DynamicArrayAdd, double)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorPushBack, double)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorReservedPushBack, double)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_DynamicArrayIndex, int)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorIndex, int)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_DynamicArrayIndex, double)->Range(1 << 10, 1 << 22);
BENCHMARK_TEMPLATE(BM_StdVectorIndex, double)->Range(1 << 10, 1 << 22);

class Counted : public TOVRReferenceCount {};
TOVR_DECLARE_HANDLE(Counted);

// Every thread copies handles of the same object, so the threaded run contends on one count.
// The first handle never lets go: the object outlives every run.
CountedHandle const& SharedHandle() {
    static CountedHandle const* const h = new CountedHandle(new Counted);
    return *h;
}

std::shared_ptr<Counted> const& SharedPointer() {
    static auto const* const p = new std::shared_ptr<Counted>(std::make_shared<Counted>());
    return *p;
}

void BM_HandleCopy(benchmark::State& state) {
    tovrbench::CorePin pin(state);
    if (!pin.ok()) return;
    CountedHandle const& h = SharedHandle();
    for (auto _ : state) {
        CountedHandle copy(h);
        benchmark::DoNotOptimize(copy.GetInstance());
    }
}

void BM_SharedPtrCopy(benchmark::State& state) {
    tovrbench::CorePin pin(state);
    if (!pin.ok()) return;
    std::shared_ptr<Counted> const& p = SharedPointer();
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
