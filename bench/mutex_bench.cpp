// TOVRMutex (over the kernel's mutex object) against std::mutex: acquire and release without
// contention, and eight threads, each on a core of its own, taking turns on one lock around a
// shared counter.
#include "TOVRMutex.h"

#include "BenchCorePin.h"

#include <benchmark/benchmark.h>

#include <mutex>

namespace {

// The counter on a cache line of its own: TOVRMutex keeps the kernel's mutex on the heap, away
// from the data it guards, and the baseline is laid out alike so that the locks are compared.
template <class Lock>
struct Shared {
    Lock lock;
    alignas(64) long long counter = 0;
};

struct Std {
    using Lock = std::mutex;
    static void Acquire(Lock& m) { m.lock(); }
    static void Release(Lock& m) { m.unlock(); }
};

struct Tovr {
    using Lock = TOVRMutex;
    static void Acquire(Lock& m) { m.Acquire(); }
    static void Release(Lock& m) { m.Release(); }
};

template <class L>
void Run(benchmark::State& state) {
    // One lock for all the threads of a case.
    static Shared<typename L::Lock> shared;
    tovrbench::CorePin pin(state);
    if (!pin.ok()) return;
    for (auto _ : state) {
        L::Acquire(shared.lock);
        ++shared.counter;
        L::Release(shared.lock);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StdMutex(benchmark::State& state) {
    Run<Std>(state);
}
void BM_TOVRMutex(benchmark::State& state) {
    Run<Tovr>(state);
}

} // namespace

BENCHMARK(BM_StdMutex);
BENCHMARK(BM_TOVRMutex);
BENCHMARK(BM_StdMutex)->Threads(8)->UseRealTime();
BENCHMARK(BM_TOVRMutex)->Threads(8)->UseRealTime();
