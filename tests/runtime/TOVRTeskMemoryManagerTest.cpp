// The kernel allocator: heap blocks while the kernel is not ready, kernel blocks once it is, each
// block tagged and freed by the allocator that made it; kernel errors reach the caller as the
// kernel's own; the memory manager on top of it.
#include "TOVRTeskMemoryManager.h"
#include "TOVRAllocException.h"
#include "TOVRMemoryManager.h"
#include "TOVRTaggedBlockTestSupport.h"
#include "TOVRTeskKernel.h"

#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using tovrtest::Aligned;
using tovrtest::kHeapTag;
using tovrtest::TagOf;

class TeskMemory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(TOVRTeskKernel::IsReadyForUse());
        _type = TOVRMemoryManager::_allocType;
    }
    void TearDown() override {
        tovtesk_test::clear();
        while (TOVRTeskKernel::IsReadyForUse())
            TOVRTeskKernel::StopMainThread();
        TOVRMemoryManager::SetAllocType(_type);
    }

    AllocationType _type = SystemAllocation;
};

} // namespace

TEST_F(TeskMemory, HeapBlockBeforeTheKernelIsReadyIsFreedAsAHeapBlockAfterwards) {
    long long const allocations = tovtesk_test::calls().allocate;
    void* block = TOVRTeskMemoryManager::Allocate(0);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(Aligned(block));
    EXPECT_EQ(TagOf(block), kHeapTag);
    EXPECT_EQ(tovtesk_test::calls().allocate, allocations);
    TOVRTeskKernel::StartMainThread();
    long long const discards = tovtesk_test::calls().discard;
    TOVRTeskMemoryManager::Deallocate(block);
    EXPECT_EQ(tovtesk_test::calls().discard, discards);
    TOVRTeskKernel::StopMainThread();
}

TEST_F(TeskMemory, KernelBlockWhileReadyIsDiscardedAlsoAfterTheLastStop) {
    TOVRTeskKernel::StartMainThread();
    long long const live = tovtesk_test::live_blocks();
    void* block = TOVRTeskMemoryManager::Allocate(24);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(Aligned(block));
    // The block's total size, tag included.
    EXPECT_EQ(TagOf(block), 24u + 16u);
    std::memset(block, 0x11, 24);
    EXPECT_EQ(tovtesk_test::live_blocks(), live + 1);
    void* kept = TOVRTeskMemoryManager::Allocate(100);
    TOVRTeskMemoryManager::Deallocate(block);
    EXPECT_EQ(tovtesk_test::live_blocks(), live + 1);
    TOVRTeskKernel::StopMainThread();
    long long const discards = tovtesk_test::calls().discard;
    TOVRTeskMemoryManager::Deallocate(kept);
    EXPECT_EQ(tovtesk_test::calls().discard, discards + 1);
    EXPECT_EQ(tovtesk_test::live_blocks(), live);
    TOVRTeskMemoryManager::Deallocate(nullptr);
}

TEST_F(TeskMemory, SizesThatCannotHoldTheTagGiveNull) {
    long long const allocations = tovtesk_test::calls().allocate;
    EXPECT_EQ(TOVRTeskMemoryManager::Allocate(ULONG_MAX), nullptr);
    TOVRTeskKernel::StartMainThread();
    EXPECT_EQ(TOVRTeskMemoryManager::Allocate(ULONG_MAX), nullptr);
    EXPECT_EQ(TOVRTeskMemoryManager::Allocate(ULONG_MAX - 15), nullptr);
    EXPECT_EQ(tovtesk_test::calls().allocate, allocations);
    TOVRTeskKernel::StopMainThread();
}

TEST_F(TeskMemory, ExhaustedKernelGivesNull) {
    TOVRTeskKernel::StartMainThread();
    tovtesk_test::fail_allocations(1, tovtesk_test::allocation_failure::null_block);
    EXPECT_EQ(TOVRTeskMemoryManager::Allocate(64), nullptr);
    TOVRMemoryManager::SetAllocType(KernelAllocation);
    tovtesk_test::fail_allocations(1, tovtesk_test::allocation_failure::null_block);
    EXPECT_THROW(TOVRMemoryManager::Allocate(64), TOVRAllocException);
    TOVRTeskKernel::StopMainThread();
}

TEST_F(TeskMemory, KernelErrorReachesTheCallerAsTheKernelsOwn) {
    TOVRTeskKernel::StartMainThread();
    long long const live = tovtesk_test::live_blocks();
    tovtesk_test::fail_allocations(1, tovtesk_test::allocation_failure::kernel_error);
    try {
        TOVRTeskMemoryManager::Allocate(64);
        ADD_FAILURE() << "no kernel error";
    } catch (tesk_exception const& error) {
        EXPECT_EQ(error.error_number(), tovtesk_mmgr_errmod.message_code(8));
        ASSERT_NE(error.info().file(), nullptr);
        EXPECT_NE(std::string(error.info().file()).find("TOVRTeskMemoryManager"),
                  std::string::npos);
    }
    EXPECT_EQ(get_error_mark()->armed, 0);
    EXPECT_EQ(tovtesk_test::live_blocks(), live);
    // Inside a caller's own trap it is that trap's error.
    tovtesk_test::fail_allocations(1, tovtesk_test::allocation_failure::kernel_error);
    EXPECT_EQ(tesk_trap([] { TOVRTeskMemoryManager::Allocate(64); }),
              tovtesk_mmgr_errmod.message_code(8));
    TOVRTeskKernel::StopMainThread();
}

TEST_F(TeskMemory, PendingInterruptIsRaisedAndTheBlockGoesBack) {
    TOVRTeskKernel::StartMainThread();
    long long const live = tovtesk_test::live_blocks();
    tovtesk_test::request_interrupt();
    try {
        TOVRTeskMemoryManager::Allocate(64);
        ADD_FAILURE() << "no interrupt";
    } catch (tesk_exception const& error) {
        EXPECT_EQ(error.error_number(), tovtesk_errorbase_errmod.message_code(15));
    }
    EXPECT_FALSE(tesk_interrupted());
    EXPECT_EQ(tovtesk_test::live_blocks(), live);
    TOVRTeskKernel::StopMainThread();
}

TEST_F(TeskMemory, ThreadsAllocateAndFreeWhileTheKernelIsReady) {
    TOVRTeskKernel::StartMainThread();
    long long const live = tovtesk_test::live_blocks();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            std::vector<void*> blocks;
            for (int i = 0; i < 2000; ++i) {
                void* block = TOVRTeskMemoryManager::Allocate(static_cast<unsigned long>(i % 97));
                if (block != nullptr) std::memset(block, t, static_cast<std::size_t>(i % 97));
                blocks.push_back(block);
                if (i % 3 == 0) {
                    TOVRTeskMemoryManager::Deallocate(blocks.back());
                    blocks.pop_back();
                }
            }
            for (void* block : blocks)
                TOVRTeskMemoryManager::Deallocate(block);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(tovtesk_test::live_blocks(), live);
    TOVRTeskKernel::StopMainThread();
}

TEST_F(TeskMemory, MemoryManagerFreesEachBlockWithTheAllocatorThatMadeIt) {
    TOVRTeskKernel::StartMainThread();
    long long const live = tovtesk_test::live_blocks();
    TOVRMemoryManager::SetAllocType(SystemAllocation);
    void* heapBlock = TOVRMemoryManager::Allocate(40);
    EXPECT_EQ(TagOf(heapBlock), kHeapTag);
    TOVRMemoryManager::SetAllocType(KernelAllocation);
    void* kernelBlock = TOVRMemoryManager::Allocate(40);
    EXPECT_EQ(TagOf(kernelBlock), 40u + 16u);
    EXPECT_TRUE(Aligned(kernelBlock));
    EXPECT_EQ(tovtesk_test::live_blocks(), live + 1);
    long long const discards = tovtesk_test::calls().discard;
    // Each goes back to where it came from, whatever the choice is now.
    TOVRMemoryManager::Deallocate(heapBlock);
    EXPECT_EQ(tovtesk_test::calls().discard, discards);
    TOVRMemoryManager::SetAllocType(SystemAllocation);
    TOVRMemoryManager::Deallocate(kernelBlock);
    EXPECT_EQ(tovtesk_test::calls().discard, discards + 1);
    EXPECT_EQ(tovtesk_test::live_blocks(), live);
    TOVRTeskKernel::StopMainThread();
}

TEST(TeskMemorySetUp, KernelMemoryManagerIsInitialisedByEveryKernelUsingFile) {
    // The library's kernel-using files initialised it while loading; none has terminated it yet.
    tovtesk_test::call_counts const counts = tovtesk_test::calls();
    EXPECT_GE(counts.mmgr_initialize, 3);
    EXPECT_EQ(counts.mmgr_terminate, 0);
    TOVRTeskMemoryManager::Initialize();
    TOVRTeskMemoryManager::Shutdown();
}
