// The blocks of the memory managers: a 16-byte prefix in front of the caller's bytes, so that
// the address handed out keeps malloc's alignment. The last 8 bytes of the prefix name the
// allocator that made the block: all ones for the standard heap, otherwise the block's total size
// from the kernel's allocator. A block is freed by the allocator its tag names, whatever the
// allocator choice has become since. The counted allocator keeps the asked size in the same place.
#ifndef TOVRTAGGEDBLOCK_H
#define TOVRTAGGEDBLOCK_H

#include "tovtesk.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace TOVRTaggedBlock {

constexpr std::size_t kPrefix = 16;
constexpr std::uint64_t kSystemTag = ~std::uint64_t(0);

// The size of a block for n bytes; false when it would not fit in a size_t.
inline bool BlockSize(unsigned long n, std::size_t& total) {
    if (n > SIZE_MAX - kPrefix) return false;
    total = static_cast<std::size_t>(n) + kPrefix;
    return true;
}

// Tags a new block and returns the caller's address in it.
inline void* Hand(void* block, std::uint64_t tag) {
    unsigned char* const address = static_cast<unsigned char*>(block) + kPrefix;
    std::memcpy(address - sizeof tag, &tag, sizeof tag);
    return address;
}

inline std::uint64_t Tag(void const* address) {
    std::uint64_t tag;
    std::memcpy(&tag, static_cast<unsigned char const*>(address) - sizeof tag, sizeof tag);
    return tag;
}

inline void* Block(void* address) {
    return static_cast<unsigned char*>(address) - kPrefix;
}

// n bytes from the standard heap, or null.
inline void* AllocateFromSystem(unsigned long n) {
    std::size_t total = 0;
    if (!BlockSize(n, total)) return nullptr;
    void* const block = std::malloc(total);
    return block != nullptr ? Hand(block, kSystemTag) : nullptr;
}

// Gives a tagged block back to the allocator its tag names; null does nothing. Inline: it is the
// whole of both memory managers' release.
inline void Free(void* address) noexcept {
    if (address == nullptr) return;
    if (Tag(address) == kSystemTag)
        std::free(Block(address));
    else
        tesk_discard(Block(address), 12, 0);
}

} // namespace TOVRTaggedBlock

#endif
