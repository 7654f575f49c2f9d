// The scratch buffer: short runs stay inside the object, longer ones get a heap block of their
// size, and the non-throwing way to make room reports a lack of memory instead of throwing.
#include "TOVRScratchBuffer.h"
#include "TOVRSanitizedAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

template <class Buffer>
bool IsInside(Buffer const& buffer) {
    auto const* const begin = reinterpret_cast<unsigned char const*>(&buffer);
    auto const* const data = reinterpret_cast<unsigned char const*>(buffer.data());
    return data >= begin && data < begin + sizeof buffer;
}

} // namespace

TEST(ScratchBuffer, KeepsUpToItsInsideRoomInsideAndMoreOnTheHeap) {
    struct Case {
        std::size_t n;
        bool inside;
        std::size_t capacity;
    };
    for (Case const& c : {Case{0, true, 64}, Case{1, true, 64}, Case{64, true, 64},
                          Case{65, false, 65}, Case{100000, false, 100000}}) {
        TOVRScratchBuffer<char16_t, 64> buffer(c.n);
        EXPECT_EQ(IsInside(buffer), c.inside) << c.n;
        EXPECT_EQ(buffer.capacity(), c.capacity) << c.n;
        // Every element of the room is there to be written and read back.
        for (std::size_t i = 0; i < c.n; ++i)
            buffer.data()[i] = static_cast<char16_t>(i);
        for (std::size_t i = 0; i < c.n; ++i)
            ASSERT_EQ(buffer.data()[i], static_cast<char16_t>(i)) << c.n;
    }
}

TEST(ScratchBuffer, RoomOnlyGrows) {
    TOVRScratchBuffer<char, 16> buffer;
    EXPECT_TRUE(IsInside(buffer));
    buffer.Reserve(100);
    char* const block = buffer.data();
    EXPECT_FALSE(IsInside(buffer));
    // Asking for less, or for the same, keeps the block it has.
    buffer.Reserve(10);
    EXPECT_EQ(buffer.data(), block);
    EXPECT_TRUE(buffer.TryReserve(100));
    EXPECT_EQ(buffer.data(), block);
    EXPECT_EQ(buffer.capacity(), 100u);
    EXPECT_TRUE(buffer.TryReserve(1000));
    EXPECT_EQ(buffer.capacity(), 1000u);
    std::memset(buffer.data(), 'x', 1000);
}

TEST(ScratchBuffer, TryReserveReportsAHopelessSizeAndKeepsTheBuffer) {
#ifdef TOVR_TEST_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator stops the program on a hopeless size";
#else
    TOVRScratchBuffer<std::uint64_t, 8> buffer;
    buffer.data()[0] = 42;
    // Read at run time: a compiler may refuse a constant size this large.
    std::size_t volatile hopeless = std::numeric_limits<std::size_t>::max() / 16;
    EXPECT_FALSE(buffer.TryReserve(hopeless));
    EXPECT_TRUE(IsInside(buffer));
    EXPECT_EQ(buffer.capacity(), 8u);
    EXPECT_EQ(buffer.data()[0], 42u);
#endif
}
