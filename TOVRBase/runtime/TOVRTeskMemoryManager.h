// TOVRTeskMemoryManager: the allocator that the memory manager uses when the kernel allocator is
// chosen. While the kernel is ready for use its blocks come from the kernel's allocator, otherwise
// from the standard heap; a tag in front of each block tells the two apart, so every block goes
// back to the allocator that made it.
#ifndef TOVRTESKMEMORYMANAGER_H
#define TOVRTESKMEMORYMANAGER_H

#include "TOVRBaseExport.h"
#include "TOVRTaggedBlock.h"
#include "TOVRTeskKernel.h"

class TOVRBASE_EXPORT TOVRTeskMemoryManager {
public:
    // n bytes, aligned as malloc aligns, or null when neither allocator has them or the size does
    // not fit with the block's tag. A kernel error met in the kernel's allocator, or a kernel
    // interrupt pending when it returns, reaches the caller as the kernel's error (tesk_exception).
    static void* Allocate(unsigned long n) {
        if (TOVRTeskKernel::IsReadyForUse()) return AllocateFromKernel(n);
        return TOVRTaggedBlock::AllocateFromSystem(n);
    }
    // A block of Allocate back to its allocator; null does nothing. Throws nothing.
    static void Deallocate(void* block) noexcept { TOVRTaggedBlock::Free(block); }
    // The kernel allocator's part of Allocate: the kernel's allocator inside its error trap.
    static void* AllocateFromKernel(unsigned long n);
    // The memory manager calls these when it chooses or releases the kernel allocator; nothing
    // needs doing.
    static void Initialize();
    static void Shutdown();
};

#endif
