// The kernel's process-wide counters and the resets that tovtesk_test::clear() runs in each of
// the kernel's modules.
#ifndef TOVTESK_STATE_H
#define TOVTESK_STATE_H

#include <atomic>

namespace tovtesk_detail {

struct counters {
    std::atomic<long long> start_modeller{0};
    std::atomic<long long> stop_modeller{0};
    std::atomic<long long> initialize_base{0};
    std::atomic<long long> terminate_base{0};
    std::atomic<long long> collapse_free_lists{0};
    std::atomic<long long> set_file_info{0};
    std::atomic<long long> mmgr_initialize{0};
    std::atomic<long long> mmgr_terminate{0};
};

// Constant-initialised: counts from the first call of any library's load-time code.
extern counters g_counters;

void clear_memory_injections();
// The allocator's calls, counted per thread and added up.
long long allocate_calls();
long long discard_calls();
void clear_interrupt();

} // namespace tovtesk_detail

#endif
