// The memory manager: tagged, aligned blocks from the allocator in force, freed by the allocator
// that made them; the load-time allocator choice; the counted allocator and its statistics; the
// delete functions.
#include "TOVRMemoryManager.h"
#include "TOVRAllocException.h"
#include "TOVRChildProcess.h"
#include "TOVRString.h"
#include "TOVRTaggedBlockTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace {

using tovrtest::Aligned;
using tovrtest::kHeapTag;
using tovrtest::TagOf;

// The allocator choice is a static shared by the whole process. The fixture saves it before each
// test and puts it back afterwards, so a test that selects KernelAllocation does not change what
// later tests allocate from.
class MemoryManager : public ::testing::Test {
protected:
    void SetUp() override { _type = TOVRMemoryManager::_allocType; }
    void TearDown() override { TOVRMemoryManager::SetAllocType(_type); }

    AllocationType _type = SystemAllocation;
};

} // namespace

TEST_F(MemoryManager, BlocksAreAlignedWritableAndTaggedAsTheHeaps) {
    TOVRMemoryManager::SetAllocType(SystemAllocation);
    for (unsigned long size : {0UL, 1UL, 15UL, 16UL, 100UL, 4096UL}) {
        // Size 0 must also give a real block with a tag, one that can be passed to Deallocate like
        // the others.
        void* block = TOVRMemoryManager::Allocate(size);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_TRUE(Aligned(block)) << size;
        EXPECT_EQ(TagOf(block), kHeapTag) << size;
        // Fills exactly the bytes the caller asked for. If the tag lay among them it would be
        // overwritten here, and Deallocate could no longer tell which allocator made the block.
        std::memset(block, 0x5a, size);
        TOVRMemoryManager::Deallocate(block);
    }
    TOVRMemoryManager::Deallocate(nullptr);
}

TEST_F(MemoryManager, SizeThatCannotHoldTheTagThrows) {
    for (AllocationType type : {SystemAllocation, KernelAllocation}) {
        TOVRMemoryManager::SetAllocType(type);
        // The largest sizes whose block would wrap around: refused before any allocator runs.
        EXPECT_THROW(TOVRMemoryManager::Allocate(ULONG_MAX), TOVRAllocException);
        // With 16 bytes added, ULONG_MAX - 15 wraps to 0 and ULONG_MAX wraps to 15. An unchecked
        // sum would therefore ask for a tiny block and hand it out as a huge one.
        EXPECT_THROW(TOVRMemoryManager::Allocate(ULONG_MAX - 15), TOVRAllocException);
    }
}

TEST_F(MemoryManager, KernelChoiceUsesTheHeapWhileTheKernelIsNotReady) {
    TOVRMemoryManager::SetAllocType(KernelAllocation);
    void* block = TOVRMemoryManager::Allocate(32);
    // The tag names the allocator that really made the block, not the one chosen. Here the heap
    // stepped in, so the block must go back to the heap whatever the choice says by then.
    EXPECT_EQ(TagOf(block), kHeapTag);
    // Freed by its tag after the choice has changed back.
    TOVRMemoryManager::SetAllocType(SystemAllocation);
    TOVRMemoryManager::Deallocate(block);
}

TEST_F(MemoryManager, InitializeStoresTheTypeAndShutdownKeepsIt) {
    TOVRMemoryManager::Initialize(KernelAllocation);
    EXPECT_EQ(TOVRMemoryManager::_allocType, KernelAllocation);
    TOVRMemoryManager::Shutdown();
    // Shutdown is not a reset: the choice stays until another Initialize or SetAllocType replaces
    // it.
    EXPECT_EQ(TOVRMemoryManager::_allocType, KernelAllocation);
    TOVRMemoryManager::Initialize(SystemAllocation);
    EXPECT_EQ(TOVRMemoryManager::_allocType, SystemAllocation);
}

namespace {

using ChoiceCase = tovrtest::EnvironmentCase<AllocationType>;

class AllocatorChoice : public ::testing::TestWithParam<ChoiceCase> {};

} // namespace

// The choice is made while the library loads: each case runs in a process started with the
// variable as given.
TEST_P(AllocatorChoice, IsReadFromTheEnvironmentAtLoad) {
    TOVR_RUN_IN_CHILD({{"KVT_USE_TESK_ALLOCATOR", GetParam().value}});
    EXPECT_EQ(TOVRMemoryManager::_allocType, GetParam().expected);
}

// Only the first character decides, in either case: y or t selects the kernel allocator. So
// "yikes" selects it, while "1" and "on" do not, and " yes" fails because it starts with a space.
INSTANTIATE_TEST_SUITE_P(
    Values, AllocatorChoice,
    ::testing::Values(ChoiceCase{"Unset", std::nullopt, SystemAllocation},
                      ChoiceCase{"Empty", std::string(), SystemAllocation},
                      ChoiceCase{"No", std::string("no"), SystemAllocation},
                      ChoiceCase{"One", std::string("1"), SystemAllocation},
                      ChoiceCase{"On", std::string("on"), SystemAllocation},
                      ChoiceCase{"LeadingSpace", std::string(" yes"), SystemAllocation},
                      ChoiceCase{"Yes", std::string("Yes"), KernelAllocation},
                      ChoiceCase{"LowerYes", std::string("yes"), KernelAllocation},
                      ChoiceCase{"True", std::string("TRUE"), KernelAllocation},
                      ChoiceCase{"T", std::string("t"), KernelAllocation},
                      ChoiceCase{"Y", std::string("Y"), KernelAllocation},
                      ChoiceCase{"FirstLetterOnly", std::string("yikes"), KernelAllocation}),
    tovrtest::EnvironmentCaseName());

namespace {

// The member initializers read the global counters, so declaring an object takes a snapshot. The
// tests compare against a snapshot because earlier allocations in the process may already have
// moved the counters.
struct HeapStatistics {
    std::uint64_t allocs = TOVRHeapAllocCounter;
    std::uint64_t deallocs = TOVRHeapDeallocCounter;
    std::uint64_t allocated = TOVRHeapSizeAllocated;
    std::uint64_t deallocated = TOVRHeapSizeDeallocated;
    std::uint64_t current = TOVRHeapSizeCurrent;
    std::uint64_t max = TOVRHeapSizeMax;
};

} // namespace

TEST(CountedAllocator, CountsABlockFromAllocationToFree) {
    HeapStatistics const before;
    void* block = TOVRMemoryBoundAllocate(100);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(Aligned(block));
    std::memset(block, 1, 100);
    // The statistics count the 100 bytes requested, without whatever the allocator adds for its
    // own header.
    EXPECT_EQ(TOVRHeapSizeCurrent, before.current + 100);
    TOVRMemoryBoundFree(block);
    EXPECT_EQ(TOVRHeapAllocCounter, before.allocs + 1);
    EXPECT_EQ(TOVRHeapDeallocCounter, before.deallocs + 1);
    // The two totals only grow, and freeing does not lower the allocated one. Only the current
    // size goes back to where it was.
    EXPECT_EQ(TOVRHeapSizeAllocated, before.allocated + 100);
    EXPECT_EQ(TOVRHeapSizeDeallocated, before.deallocated + 100);
    EXPECT_EQ(TOVRHeapSizeCurrent, before.current);
    // The maximum is a high-water mark that an earlier test may have pushed higher, so only a
    // lower bound can be checked. After an earlier peak of 500 bytes, for example, a block of 100
    // would leave it at 500.
    EXPECT_GE(TOVRHeapSizeMax, before.current + 100);
}

TEST(CountedAllocator, NullAndRefusedSizesCountNothing) {
    HeapStatistics const before;
    TOVRMemoryBoundFree(nullptr);
    // This allocator reports a refused size by returning null, whereas TOVRMemoryManager::Allocate
    // throws for the same sizes.
    EXPECT_EQ(TOVRMemoryBoundAllocate(ULONG_MAX), nullptr);
    EXPECT_EQ(TOVRMemoryBoundAllocate(ULONG_MAX - 15), nullptr);
    HeapStatistics const after;
    EXPECT_EQ(after.allocs, before.allocs);
    EXPECT_EQ(after.deallocs, before.deallocs);
    EXPECT_EQ(after.allocated, before.allocated);
    EXPECT_EQ(after.current, before.current);
    EXPECT_EQ(after.max, before.max);
}

TEST(CountedAllocator, BlocksOfTwoGibibytesAndMoreKeepTheirSize) {
    // Past what a 32-bit header holds; the pages are never touched.
    unsigned long const size = (1UL << 31) + 24;
    HeapStatistics const before;
    void* block = TOVRMemoryBoundAllocate(size);
    if (block == nullptr) GTEST_SKIP() << "no address space for a 2 GiB block";
    // The free receives only the pointer, so the size it counts has to come from the block itself.
    // The size here is 2147483672, which a signed 32-bit field would give back as -2147483624.
    TOVRMemoryBoundFree(block);
    EXPECT_EQ(TOVRHeapSizeAllocated - before.allocated, size);
    EXPECT_EQ(TOVRHeapSizeDeallocated - before.deallocated, size);
    EXPECT_EQ(TOVRHeapSizeCurrent, before.current);
}

TEST(DeleteFunctions, DeleteAndLeaveTheirPointerNull) {
    char* chars = new char[8];
    deleteCharArray(chars);
    EXPECT_EQ(chars, nullptr);
    // The first call set the caller's pointer to null, so this one has nothing to delete. Had the
    // pointer kept its old value, the array would be deleted twice.
    deleteCharArray(chars);
    EXPECT_EQ(chars, nullptr);
    double* doubles = new double[3];
    deleteDoubleArray(doubles);
    EXPECT_EQ(doubles, nullptr);
    deleteDoubleArray(doubles);
    TOVRString* text = new TOVRString(L"text");
    // The string is a single object made with plain new, so it has a delete function apart from
    // the array ones, with the same rule that the pointer ends up null.
    DeleteTOVRString(text);
    EXPECT_EQ(text, nullptr);
    DeleteTOVRString(text);
    EXPECT_EQ(text, nullptr);
}
