/*
 * Chooses the allocator at load time and implements the counted allocator and the typed delete
 * functions. The global initializer object sets _allocType from the environment, and its
 * destructor shuts the kernel allocator down if that type is in force at unload. The counted
 * allocator ignores this choice: it takes memory from malloc, stores the requested size with the
 * block and reads it back on freeing, so that the totals balance.
 */
#include "TOVRMemoryManager.h"

#include "TOVRAllocException.h"
#include "TOVREnvironmentFlag.h"
#include "TOVRRGBColor.h"
#include "TOVRString.h"
#include "TOVRTeskMemoryManager.h"

#include <cstdlib>

// Constant-initialised: the standard heap until the load-time choice below.
AllocationType TOVRMemoryManager::_allocType = SystemAllocation;

// Zero before any load-time code runs, so allocations by other files' static objects are counted
// too.
std::uint64_t TOVRHeapAllocCounter = 0;
std::uint64_t TOVRHeapDeallocCounter = 0;
std::uint64_t TOVRHeapSizeAllocated = 0;
std::uint64_t TOVRHeapSizeDeallocated = 0;
std::uint64_t TOVRHeapSizeCurrent = 0;
std::uint64_t TOVRHeapSizeMax = 0;

namespace {

TOVRMemoryManagerInitializer const g_memoryManagerInitializer;

} // namespace

void TOVRMemoryManager::ThrowOutOfMemory() {
    throw TOVRAllocException();
}

void TOVRMemoryManager::Initialize(AllocationType type) {
    if (type == KernelAllocation) TOVRTeskMemoryManager::Initialize();
    _allocType = type;
}

void TOVRMemoryManager::Shutdown() {
    if (_allocType == KernelAllocation) TOVRTeskMemoryManager::Shutdown();
}

void TOVRMemoryManager::SetAllocType(AllocationType type) {
    // Changes the switch alone; unlike Initialize, it does not start the kernel allocator.
    _allocType = type;
}

TOVRMemoryManagerInitializer::TOVRMemoryManagerInitializer() {
    // Only the first character counts, and "1" is not among the yes words here.
    if (TOVRIsEnvironmentFlagOn("KVT_USE_TESK_ALLOCATOR", "TtYy")) {
        TOVRTeskMemoryManager::Initialize();
        TOVRMemoryManager::_allocType = KernelAllocation;
    } else {
        TOVRMemoryManager::_allocType = SystemAllocation;
    }
}

TOVRMemoryManagerInitializer::~TOVRMemoryManagerInitializer() {
    if (TOVRMemoryManager::_allocType == KernelAllocation) TOVRTeskMemoryManager::Shutdown();
}

void* TOVRMemoryBoundAllocate(unsigned long size) {
    std::size_t total = 0;
    if (!TOVRTaggedBlock::BlockSize(size, total)) return nullptr;
    void* const block = std::malloc(total);
    if (block == nullptr) return nullptr;
    // The statistics count the size asked for, without the header.
    std::uint64_t const counted = size;
    ++TOVRHeapAllocCounter;
    TOVRHeapSizeAllocated += counted;
    TOVRHeapSizeCurrent += counted;
    if (TOVRHeapSizeCurrent > TOVRHeapSizeMax) TOVRHeapSizeMax = TOVRHeapSizeCurrent;
    return TOVRTaggedBlock::Hand(block, counted);
}

void TOVRMemoryBoundFree(void* address) {
    if (address == nullptr) return;
    // Read before the block that holds it is freed. Allocating 100 and 50, then freeing the 100,
    // leaves the current size at 50 and the maximum at 150.
    std::uint64_t const counted = TOVRTaggedBlock::Tag(address);
    ++TOVRHeapDeallocCounter;
    TOVRHeapSizeDeallocated += counted;
    TOVRHeapSizeCurrent -= counted;
    std::free(TOVRTaggedBlock::Block(address));
}

void deleteCharArray(char*& array) {
    // Fits only memory from new[]; blocks of TOVRMemoryBoundAllocate go to TOVRMemoryBoundFree.
    delete[] array;
    array = nullptr;
}

void deleteDoubleArray(double*& array) {
    delete[] array;
    array = nullptr;
}

void DeleteTOVRString(TOVRString*& text) {
    delete text;
    text = nullptr;
}

void DeleteTOVRObject(TOVRRGBColor*& color) {
    delete color;
    color = nullptr;
}
