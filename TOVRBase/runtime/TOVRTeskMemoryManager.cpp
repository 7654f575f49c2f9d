#include "TOVRTeskMemoryManager.h"

#include "TOVRTeskSetUp.h"

#include "tovtesk.h"

namespace {

TOVRTeskSetUp const g_teskSetUp;

// The kernel's tracking slot for this allocator's blocks; the kernel does not write it.
int g_trackingIndex = 0;

} // namespace

void* TOVRTeskMemoryManager::AllocateFromKernel(unsigned long n) {
    std::size_t total = 0;
    if (!TOVRTaggedBlock::BlockSize(n, total)) return nullptr;
    void* block = nullptr;
    int kept = 0;
    error_info_base info;
    int const trapped = tesk_trap([&] {
        try {
            block = tesk_allocate(total, 1, 10, __FILE__, __LINE__, &g_trackingIndex);
        } catch (tesk_exception& error) {
            error.set_info(nullptr, __FILE__, __LINE__);
            kept = error.error_number();
            info = error.info();
        }
    });
    // Outside the trap: the kernel's error, or an interrupt that came meanwhile, goes on to the
    // caller; a block the kernel gave before the interrupt goes back, or nobody would free it.
    try {
        tesk_check_error(kept != 0 ? kept : trapped, &info);
    } catch (...) {
        tesk_discard(block, 12, 0);
        throw;
    }
    return block != nullptr ? TOVRTaggedBlock::Hand(block, total) : nullptr;
}

void TOVRTeskMemoryManager::Initialize() {}

void TOVRTeskMemoryManager::Shutdown() {}
