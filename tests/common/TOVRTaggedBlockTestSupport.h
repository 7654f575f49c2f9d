// Test helpers for the blocks of the memory managers: the tag in the 8 bytes before a block names
// its allocator, and blocks keep malloc's 16-byte alignment.
#ifndef TOVRTAGGEDBLOCKTESTSUPPORT_H
#define TOVRTAGGEDBLOCKTESTSUPPORT_H

#include <cstdint>
#include <cstring>

namespace tovrtest {

// The tag of a block from the standard heap.
constexpr std::uint64_t kHeapTag = ~std::uint64_t(0);

inline std::uint64_t TagOf(void const* block) {
    std::uint64_t tag;
    std::memcpy(&tag, static_cast<unsigned char const*>(block) - sizeof tag, sizeof tag);
    return tag;
}

inline bool Aligned(void const* block) {
    return reinterpret_cast<std::uintptr_t>(block) % 16 == 0;
}

} // namespace tovrtest

#endif
