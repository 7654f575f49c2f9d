#include "tovtesk.h"
#include "tovtesk_test.h"

#include "detail/tovtesk_state.h"

#include <atomic>
#include <cstdlib>

namespace tovtesk_detail {

counters g_counters;

} // namespace tovtesk_detail

namespace {

using tovtesk_detail::g_counters;

std::atomic<long long> g_liveBlocks{0};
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
    g_counters.allocate.fetch_add(1, std::memory_order_relaxed);
    if (TakeInjectedFailure()) {
        if (g_failWithError.load(std::memory_order_acquire))
            sys_error(tovtesk_mmgr_errmod.message_code(8));
        return nullptr;
    }
    // malloc(0) may give null, which would read as exhaustion.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block != nullptr) g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void tesk_discard(void* block, int, std::size_t) noexcept {
    if (block == nullptr) return;
    g_counters.discard.fetch_add(1, std::memory_order_relaxed);
    g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

namespace tovtesk_detail {

void clear_memory_injections() {
    g_failuresLeft.store(0);
    g_failWithError.store(false);
}

} // namespace tovtesk_detail

long long tovtesk_test::live_blocks() {
    return g_liveBlocks.load();
}

void tovtesk_test::fail_allocations(int count, allocation_failure how) {
    // The mode first: an allocation that takes the failure then reads the mode it was set with.
    g_failWithError.store(how == allocation_failure::kernel_error, std::memory_order_release);
    g_failuresLeft.store(count > 0 ? count : 0, std::memory_order_release);
}
