#include "tovtesk.h"
#include "tovtesk_test.h"

#include "TOVRNeverDestroyed.h"
#include "detail/tovtesk_state.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace tovtesk_detail {

counters g_counters;

} // namespace tovtesk_detail

namespace {

using tovtesk_detail::g_counters;

// The allocator's counts are kept per thread, so that an allocation and a discard change no
// counter another thread writes: each thread alone writes its own, and readers add them all up.
// The live blocks are the allocations less the failed ones less the discards.
struct AllocationCounts {
    std::atomic<long long> allocate{0};
    std::atomic<long long> failed{0};
    std::atomic<long long> discard{0};
};

// The counts of live threads, and what ended threads left.
struct CountRegistry {
    std::mutex lock;
    std::vector<AllocationCounts*> live;
    AllocationCounts ended;
};

CountRegistry& Registry() {
    static TOVRNeverDestroyed<CountRegistry> registry;
    return *registry;
}

// Plain thread-locals that are readable at any time; the retirer folds the thread's counts into
// the registry when the thread ends.
thread_local AllocationCounts* t_counts = nullptr;
thread_local bool t_retired = false;

void Add(std::atomic<long long>& to, long long n) {
    to.fetch_add(n, std::memory_order_relaxed);
}

struct Retirer {
    bool armed = false;
    ~Retirer() {
        AllocationCounts* const counts = t_counts;
        if (counts == nullptr) return;
        CountRegistry& registry = Registry();
        {
            std::lock_guard<std::mutex> hold(registry.lock);
            Add(registry.ended.allocate, counts->allocate.load());
            Add(registry.ended.failed, counts->failed.load());
            Add(registry.ended.discard, counts->discard.load());
            for (AllocationCounts*& entry : registry.live) {
                if (entry == counts) {
                    entry = registry.live.back();
                    registry.live.pop_back();
                    break;
                }
            }
        }
        t_counts = nullptr;
        t_retired = true;
        delete counts;
    }
};
thread_local Retirer t_retirer;

// Registers the calling thread's counts on its first count; once the thread has ended its
// thread-locals, its counts go to the registry directly.
[[gnu::noinline, gnu::cold]] void
CountFirstOrLate(std::atomic<long long> AllocationCounts::*which) {
    if (!t_retired) {
        AllocationCounts* const counts = new AllocationCounts;
        CountRegistry& registry = Registry();
        {
            std::lock_guard<std::mutex> hold(registry.lock);
            registry.live.push_back(counts);
        }
        t_counts = counts;
        t_retirer.armed = true; // the first use registers the retirer with the thread
        (counts->*which).store(1, std::memory_order_relaxed);
        return;
    }
    Add(Registry().ended.*which, 1);
}

// One more on a count of the calling thread: a plain store, no other thread writes it.
inline void Count(std::atomic<long long> AllocationCounts::*which) {
    AllocationCounts* const counts = t_counts;
    if (__builtin_expect(counts == nullptr, 0)) return CountFirstOrLate(which);
    std::atomic<long long>& count = counts->*which;
    count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

long long Total(std::atomic<long long> AllocationCounts::*which) {
    CountRegistry& registry = Registry();
    std::lock_guard<std::mutex> hold(registry.lock);
    long long total = (registry.ended.*which).load();
    for (AllocationCounts* counts : registry.live)
        total += (counts->*which).load();
    return total;
}

// Injected failures: how many allocations are still to fail, and how.
std::atomic<int> g_failuresLeft{0};
std::atomic<bool> g_failWithError{false};

// Takes one injected failure if any is left.
bool TakeInjectedFailure() {
    int left = g_failuresLeft.load(std::memory_order_relaxed);
    while (left > 0) {
        if (g_failuresLeft.compare_exchange_weak(left, left - 1, std::memory_order_acq_rel))
            return true;
    }
    return false;
}

} // namespace

void initialize_mmgr_system() {
    g_counters.mmgr_initialize.fetch_add(1, std::memory_order_relaxed);
}

void terminate_mmgr_system() {
    g_counters.mmgr_terminate.fetch_add(1, std::memory_order_relaxed);
}

void* tesk_allocate(std::size_t size, int, int, char const*, int, int*) {
    Count(&AllocationCounts::allocate);
    if (TakeInjectedFailure()) {
        Count(&AllocationCounts::failed);
        if (g_failWithError.load(std::memory_order_acquire))
            sys_error(tovtesk_mmgr_errmod.message_code(8));
        return nullptr;
    }
    // malloc(0) may give null, which would read as exhaustion.
    void* const block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr) Count(&AllocationCounts::failed);
    return block;
}

void tesk_discard(void* block, int, std::size_t) noexcept {
    if (block == nullptr) return;
    Count(&AllocationCounts::discard);
    std::free(block);
}

namespace tovtesk_detail {

void clear_memory_injections() {
    g_failuresLeft.store(0);
    g_failWithError.store(false);
}

long long allocate_calls() {
    return Total(&AllocationCounts::allocate);
}

long long discard_calls() {
    return Total(&AllocationCounts::discard);
}

} // namespace tovtesk_detail

long long tovtesk_test::live_blocks() {
    auto live = [](AllocationCounts const& c) {
        return c.allocate.load() - c.failed.load() - c.discard.load();
    };
    CountRegistry& registry = Registry();
    std::lock_guard<std::mutex> hold(registry.lock);
    long long total = live(registry.ended);
    for (AllocationCounts const* counts : registry.live)
        total += live(*counts);
    return total;
}

void tovtesk_test::fail_allocations(int count, allocation_failure how) {
    // The mode first: an allocation that takes the failure then reads the mode it was set with.
    g_failWithError.store(how == allocation_failure::kernel_error, std::memory_order_release);
    g_failuresLeft.store(count > 0 ? count : 0, std::memory_order_release);
}
