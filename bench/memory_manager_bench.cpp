// The memory manager and the kernel allocator against malloc/free, for blocks of 16 B to 4 KiB:
// one block taken and given back at a time (the allocator's fastest path), and batches of 64 live
// blocks (beyond malloc's per-thread cache). The kernel allocator is measured before the kernel is
// ready (it falls back on the heap) and after (the kernel's allocator inside its error trap).
//
// Both managers ask malloc for 16 bytes more than the caller (the tag that names the block's
// allocator, with the alignment kept). Where that moves a request past one of malloc's size limits
// (its per-thread cache ends at 1032-byte requests, so 1024 becomes 1040), malloc itself is
// slower: BM_MallocFreePlusTag asks malloc for those 16 bytes more, to tell the two apart.
#include "TOVRMemoryManager.h"
#include "TOVRTeskKernel.h"
#include "TOVRTeskMemoryManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kBatch = 64;

struct Malloc {
    static void* Allocate(unsigned long n) { return std::malloc(n); }
    static void Deallocate(void* p) { std::free(p); }
};

struct MallocPlusTag {
    static void* Allocate(unsigned long n) { return std::malloc(n + 16); }
    static void Deallocate(void* p) { std::free(p); }
};

struct MemoryManager {
    static void* Allocate(unsigned long n) { return TOVRMemoryManager::Allocate(n); }
    static void Deallocate(void* p) { TOVRMemoryManager::Deallocate(p); }
};

struct TeskMemoryManager {
    static void* Allocate(unsigned long n) { return TOVRTeskMemoryManager::Allocate(n); }
    static void Deallocate(void* p) { TOVRTeskMemoryManager::Deallocate(p); }
};

// Brings the kernel to the state a case measures, and back.
class KernelState {
public:
    KernelState(bool ready, AllocationType type)
        : _ready(ready), _type(TOVRMemoryManager::_allocType) {
        TOVRMemoryManager::SetAllocType(type);
        if (_ready) TOVRTeskKernel::StartMainThread();
    }
    ~KernelState() {
        if (_ready) TOVRTeskKernel::StopMainThread();
        TOVRMemoryManager::SetAllocType(_type);
    }

private:
    bool _ready;
    AllocationType _type;
};

template <class Allocator>
void Pairs(benchmark::State& state, bool ready, AllocationType type) {
    KernelState const kernel(ready, type);
    unsigned long const size = static_cast<unsigned long>(state.range(0));
    for (auto _ : state) {
        void* const p = Allocator::Allocate(size);
        // The const form only reads: GCC mishandles the writable form's two alternatives.
        benchmark::DoNotOptimize(p);
        Allocator::Deallocate(p);
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Allocator>
void Batches(benchmark::State& state, bool ready, AllocationType type) {
    KernelState const kernel(ready, type);
    unsigned long const size = static_cast<unsigned long>(state.range(0));
    void* blocks[kBatch];
    for (auto _ : state) {
        for (void*& block : blocks)
            block = Allocator::Allocate(size);
        void* const* const kept = blocks;
        benchmark::DoNotOptimize(kept);
        benchmark::ClobberMemory();
        for (void* block : blocks)
            Allocator::Deallocate(block);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_MallocFree(benchmark::State& state) {
    Pairs<Malloc>(state, false, SystemAllocation);
}
void BM_MallocFreePlusTag(benchmark::State& state) {
    Pairs<MallocPlusTag>(state, false, SystemAllocation);
}
void BM_MemoryManager(benchmark::State& state) {
    Pairs<MemoryManager>(state, false, SystemAllocation);
}
void BM_TeskMemoryManagerNotReady(benchmark::State& state) {
    Pairs<TeskMemoryManager>(state, false, KernelAllocation);
}
void BM_TeskMemoryManagerReady(benchmark::State& state) {
    Pairs<TeskMemoryManager>(state, true, KernelAllocation);
}
void BM_MemoryManagerKernelReady(benchmark::State& state) {
    Pairs<MemoryManager>(state, true, KernelAllocation);
}

void BM_MallocFreeBatch(benchmark::State& state) {
    Batches<Malloc>(state, false, SystemAllocation);
}
void BM_MallocFreePlusTagBatch(benchmark::State& state) {
    Batches<MallocPlusTag>(state, false, SystemAllocation);
}
void BM_MemoryManagerBatch(benchmark::State& state) {
    Batches<MemoryManager>(state, false, SystemAllocation);
}
void BM_TeskMemoryManagerNotReadyBatch(benchmark::State& state) {
    Batches<TeskMemoryManager>(state, false, KernelAllocation);
}
void BM_TeskMemoryManagerReadyBatch(benchmark::State& state) {
    Batches<TeskMemoryManager>(state, true, KernelAllocation);
}
void BM_MemoryManagerKernelReadyBatch(benchmark::State& state) {
    Batches<MemoryManager>(state, true, KernelAllocation);
}

} // namespace

#define TOVR_SIZES RangeMultiplier(4)->Range(16, 4096)
BENCHMARK(BM_MallocFree)->TOVR_SIZES;
BENCHMARK(BM_MallocFreePlusTag)->TOVR_SIZES;
BENCHMARK(BM_MemoryManager)->TOVR_SIZES;
BENCHMARK(BM_TeskMemoryManagerNotReady)->TOVR_SIZES;
BENCHMARK(BM_TeskMemoryManagerReady)->TOVR_SIZES;
BENCHMARK(BM_MemoryManagerKernelReady)->TOVR_SIZES;
BENCHMARK(BM_MallocFreeBatch)->TOVR_SIZES;
BENCHMARK(BM_MallocFreePlusTagBatch)->TOVR_SIZES;
BENCHMARK(BM_MemoryManagerBatch)->TOVR_SIZES;
BENCHMARK(BM_TeskMemoryManagerNotReadyBatch)->TOVR_SIZES;
BENCHMARK(BM_TeskMemoryManagerReadyBatch)->TOVR_SIZES;
BENCHMARK(BM_MemoryManagerKernelReadyBatch)->TOVR_SIZES;
