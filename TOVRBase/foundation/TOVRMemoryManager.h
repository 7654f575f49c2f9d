// TOVRMemoryManager: the library's allocation switch between the standard heap and the modelling
// kernel's allocator (chosen at load from "KVT_USE_TESK_ALLOCATOR"), the counted allocator with
// its heap statistics, and the delete functions offered to hosts.
#ifndef TOVRMEMORYMANAGER_H
#define TOVRMEMORYMANAGER_H

#include "TOVRBaseExport.h"
#include "TOVRTaggedBlock.h"
#include "TOVRTeskMemoryManager.h"

#include <cstdint>

class TOVRRGBColor;
class TOVRString;

enum AllocationType {
    SystemAllocation = 0, // the standard heap
    KernelAllocation = 1  // TOVRTeskMemoryManager
};

class TOVRBASE_EXPORT TOVRMemoryManager {
public:
    // size bytes from the allocator in force, aligned as malloc aligns; throws TOVRAllocException
    // when there are none (also for a size too large to be had at all). Inline, with the kernel's
    // allocator and the failure out of line.
    static void* Allocate(unsigned long size) {
        void* const block = _allocType == KernelAllocation
                                ? TOVRTeskMemoryManager::Allocate(size)
                                : TOVRTaggedBlock::AllocateFromSystem(size);
        if (block == nullptr) ThrowOutOfMemory();
        return block;
    }
    // Gives a block of Allocate back to the allocator that made it, whatever the allocator in force
    // is now; null does nothing.
    static void Deallocate(void* block) { TOVRTaggedBlock::Free(block); }
    static void Initialize(AllocationType type);
    static void Shutdown();
    static void SetAllocType(AllocationType type);

    static AllocationType _allocType;

private:
    [[noreturn]] static void ThrowOutOfMemory();
};

// Makes the allocator choice while the library loads and releases the kernel allocator at unload.
class TOVRBASE_EXPORT TOVRMemoryManagerInitializer {
public:
    TOVRMemoryManagerInitializer();
    ~TOVRMemoryManagerInitializer();
    TOVRMemoryManagerInitializer(TOVRMemoryManagerInitializer const&) = delete;
    TOVRMemoryManagerInitializer& operator=(TOVRMemoryManagerInitializer const&) = delete;
};

// Statistics of the counted allocator. Plain values: the counted allocator is used by one thread
// at a time.
extern TOVRBASE_EXPORT std::uint64_t TOVRHeapAllocCounter;
extern TOVRBASE_EXPORT std::uint64_t TOVRHeapDeallocCounter;
extern TOVRBASE_EXPORT std::uint64_t TOVRHeapSizeAllocated;
extern TOVRBASE_EXPORT std::uint64_t TOVRHeapSizeDeallocated;
extern TOVRBASE_EXPORT std::uint64_t TOVRHeapSizeCurrent;
extern TOVRBASE_EXPORT std::uint64_t TOVRHeapSizeMax;

// size bytes from malloc, counted in the statistics; null (statistics unchanged) when malloc has
// none or the size does not fit with the block's header. The header keeps the full 64-bit size.
TOVRBASE_EXPORT void* TOVRMemoryBoundAllocate(unsigned long size);
// Frees a block of TOVRMemoryBoundAllocate, counted; null does nothing.
TOVRBASE_EXPORT void TOVRMemoryBoundFree(void* block);

// Each deletes what the pointer holds (nothing for null) and leaves the pointer null.
TOVRBASE_EXPORT void deleteCharArray(char*& array);
TOVRBASE_EXPORT void deleteDoubleArray(double*& array);
TOVRBASE_EXPORT void DeleteTOVRString(TOVRString*& text);
TOVRBASE_EXPORT void DeleteTOVRObject(TOVRRGBColor*& color);

#endif
