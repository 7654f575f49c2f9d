// Test control of the stand-in kernel: reads its state and injects failures. Only tests include
// it; a real kernel has none of this.
#ifndef TOVTESK_TEST_H
#define TOVTESK_TEST_H

#include "TovTESKExport.h"

#include <string>

namespace tovtesk_test {

// Calls made so far in the whole process.
struct call_counts {
    long long allocate = 0;
    long long discard = 0;
    long long start_modeller = 0;
    long long stop_modeller = 0;
    long long initialize_base = 0;
    long long terminate_base = 0;
    long long collapse_free_lists = 0;
    long long set_file_info = 0;
    long long mmgr_initialize = 0;
    long long mmgr_terminate = 0;
};
TOVTESK_EXPORT call_counts calls();

// Blocks of tesk_allocate not yet discarded.
TOVTESK_EXPORT long long live_blocks();

// How the next allocations fail.
enum class allocation_failure {
    null_block,  // tesk_allocate returns null
    kernel_error // tesk_allocate raises message_code(8) of tovtesk_mmgr_errmod
};
// The next count allocations (on any thread) fail; 0 ends an injection.
TOVTESK_EXPORT void fail_allocations(int count, allocation_failure how);

// The modeller's start count on the calling thread.
TOVTESK_EXPORT int modeller_start_count();
// The next api_start_modeller (or api_stop_modeller) on any thread fails with code, changing
// nothing; 0 clears the injection.
TOVTESK_EXPORT void fail_next_start(int code);
TOVTESK_EXPORT void fail_next_stop(int code);

// Live base references.
TOVTESK_EXPORT int base_references();

// What get_*_version report.
TOVTESK_EXPORT void set_versions(int major, int minor, int point);

// Whether find_option knows the option of that name (all the kernel's options are known at load).
TOVTESK_EXPORT void set_option_known(char const* name, bool known);

// The calling thread's calls of bs2_curve_init, bs3_curve_init and bs3_surface_init.
struct curve_init_counts {
    int bs2_curve = 0;
    int bs3_curve = 0;
    int bs3_surface = 0;
};
TOVTESK_EXPORT curve_init_counts curve_inits();

// Sets the interrupt that tesk_interrupted reports until a trap's close raises it.
TOVTESK_EXPORT void request_interrupt();

// Open thread-safe regions.
TOVTESK_EXPORT int thread_safe_region_depth();

// mutex_resource objects alive.
TOVTESK_EXPORT int live_mutexes();

// Clears every injection and brings the versions, the options and the stored file information
// back to their load values. Counts, references and per-thread state stay.
TOVTESK_EXPORT void clear();

} // namespace tovtesk_test

#endif
