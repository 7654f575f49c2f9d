// The stand-in kernel's allocator: live blocks, injected failures, discards after the modeller has
// stopped.
#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

class KernelMemory : public ::testing::Test {
protected:
    void TearDown() override { tovtesk_test::clear(); }
};

void* Allocate(std::size_t size) {
    return tesk_allocate(size, 1, 10, __FILE__, __LINE__, nullptr);
}

} // namespace

TEST_F(KernelMemory, CountsLiveBlocksAndCalls) {
    long long const live = tovtesk_test::live_blocks();
    tovtesk_test::call_counts const before = tovtesk_test::calls();
    void* a = Allocate(24);
    void* b = Allocate(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % alignof(std::max_align_t), 0u);
    std::memset(a, 0xab, 24);
    EXPECT_EQ(tovtesk_test::live_blocks(), live + 2);
    tesk_discard(a, 12, 0);
    tesk_discard(nullptr, 12, 0);
    tesk_discard(b, 12, 0);
    EXPECT_EQ(tovtesk_test::live_blocks(), live);
    tovtesk_test::call_counts const after = tovtesk_test::calls();
    EXPECT_EQ(after.allocate - before.allocate, 2);
    EXPECT_EQ(after.discard - before.discard, 2);
}

TEST_F(KernelMemory, InjectedNullBlocksFailExactlyTheCountGiven) {
    long long const live = tovtesk_test::live_blocks();
    tovtesk_test::fail_allocations(2, tovtesk_test::allocation_failure::null_block);
    EXPECT_EQ(Allocate(8), nullptr);
    EXPECT_EQ(Allocate(8), nullptr);
    void* block = Allocate(8);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(tovtesk_test::live_blocks(), live + 1);
    tesk_discard(block, 12, 0);
}

TEST_F(KernelMemory, InjectedKernelErrorRaisesTheOutOfMemoryCode) {
    long long const live = tovtesk_test::live_blocks();
    tovtesk_test::fail_allocations(1, tovtesk_test::allocation_failure::kernel_error);
    try {
        Allocate(8);
        ADD_FAILURE() << "no kernel error";
    } catch (tesk_exception const& e) {
        EXPECT_EQ(e.error_number(), tovtesk_mmgr_errmod.message_code(8));
    }
    EXPECT_EQ(tovtesk_test::live_blocks(), live);
    // Ended by clear() as well as by its count.
    tovtesk_test::fail_allocations(5, tovtesk_test::allocation_failure::kernel_error);
    tovtesk_test::clear();
    void* block = Allocate(8);
    EXPECT_NE(block, nullptr);
    tesk_discard(block, 12, 0);
}

TEST_F(KernelMemory, BlockIsDiscardedAfterTheModellerHasStopped) {
    ASSERT_TRUE(api_start_modeller(0).ok());
    void* block = Allocate(100);
    ASSERT_TRUE(api_stop_modeller().ok());
    long long const live = tovtesk_test::live_blocks();
    tesk_discard(block, 12, 0);
    EXPECT_EQ(tovtesk_test::live_blocks(), live - 1);
}

TEST_F(KernelMemory, MemoryManagerInitialisationsAreCounted) {
    tovtesk_test::call_counts const before = tovtesk_test::calls();
    initialize_mmgr_system();
    terminate_mmgr_system();
    tovtesk_test::call_counts const after = tovtesk_test::calls();
    EXPECT_EQ(after.mmgr_initialize - before.mmgr_initialize, 1);
    EXPECT_EQ(after.mmgr_terminate - before.mmgr_terminate, 1);
}
