// The stand-in kernel's lock and thread-safe region.
#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(KernelMutex, ExcludesOtherThreads) {
    mutex_resource mutex(1);
    EXPECT_EQ(mutex.kind(), 1);
    long long counter = 0; // plain: only the lock keeps the threads apart
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                mutex.acquire();
                ++counter;
                mutex.release();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 8 * 20000);
}

TEST(KernelMutex, LiveObjectsAreCounted) {
    int const live = tovtesk_test::live_mutexes();
    {
        mutex_resource a(1);
        mutex_resource b(2);
        EXPECT_EQ(tovtesk_test::live_mutexes(), live + 2);
    }
    EXPECT_EQ(tovtesk_test::live_mutexes(), live);
}

TEST(ThreadSafeRegion, NestsAndNeverGoesBelowZero) {
    int const depth = tovtesk_test::thread_safe_region_depth();
    thread_safe_region_begin();
    thread_safe_region_begin();
    EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), depth + 2);
    thread_safe_region_end();
    thread_safe_region_end();
    EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), depth);
    for (int i = 0; i <= depth; ++i)
        thread_safe_region_end();
    EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), 0);
}
