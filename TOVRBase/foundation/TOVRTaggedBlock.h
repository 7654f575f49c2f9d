// TOVRTaggedBlock: the layout of the memory managers' blocks. A 16-byte prefix stands in front of
// the caller's bytes, so the address handed out keeps malloc's alignment; the last 8 bytes of the
// prefix name the allocator that made the block: all ones for the standard heap, otherwise the
// block's total size from the modelling kernel's allocator. A block goes back to the allocator its
// tag names, whatever the allocator choice has become since. The counted allocator keeps the
// asked size in the same place. Inline: the memory managers' common case is malloc and free with
// a few instructions around them.
#ifndef TOVRTAGGEDBLOCK_H
#define TOVRTAGGEDBLOCK_H

#include "TOVRBaseExport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

class TOVRBASE_EXPORT TOVRTaggedBlock {
public:
    static constexpr std::size_t kPrefix = 16;
    static constexpr std::uint64_t kSystemTag = ~std::uint64_t(0);

    // The size of a block for n bytes; false when it would not fit in a size_t.
    static bool BlockSize(unsigned long n, std::size_t& total) {
        if (n > SIZE_MAX - kPrefix) return false;
        total = static_cast<std::size_t>(n) + kPrefix;
        return true;
    }

    // Tags a new block and returns the caller's address in it.
    static void* Hand(void* block, std::uint64_t tag) {
        unsigned char* const address = static_cast<unsigned char*>(block) + kPrefix;
        std::memcpy(address - sizeof tag, &tag, sizeof tag);
        return address;
    }

    static std::uint64_t Tag(void const* address) {
        std::uint64_t tag;
        std::memcpy(&tag, static_cast<unsigned char const*>(address) - sizeof tag, sizeof tag);
        return tag;
    }

    static void* Block(void* address) { return static_cast<unsigned char*>(address) - kPrefix; }

    // n bytes from the standard heap, or null.
    static void* AllocateFromSystem(unsigned long n) {
        std::size_t total = 0;
        if (!BlockSize(n, total)) return nullptr;
        void* const block = std::malloc(total);
        return block != nullptr ? Hand(block, kSystemTag) : nullptr;
    }

    // Gives a block back to the allocator its tag names; null does nothing.
    static void Free(void* address) noexcept {
        if (address == nullptr) return;
        if (Tag(address) == kSystemTag)
            std::free(Block(address));
        else
            FreeToKernel(Block(address));
    }

    // A kernel block, from its start, back to the kernel's allocator.
    static void FreeToKernel(void* block) noexcept;
};

#endif
