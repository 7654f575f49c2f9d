// TOVRMutex over the kernel's mutex object: exclusion between threads, one kernel mutex per
// object, and a guard that releases on every way out of its scope.
#include "TOVRMutex.h"

#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

// Whether another thread can take the mutex within a few seconds; the mutex is given back if so.
bool FreeForAnotherThread(TOVRMutex& mutex) {
    std::future<void> taken = std::async(std::launch::async, [&] {
        mutex.Acquire();
        mutex.Release();
    });
    if (taken.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    mutex.Release(); // lets the waiting thread through, so the future can end
    return false;
}

} // namespace

TEST(TOVRMutex, GuardsKeepEightThreadsApart) {
    TOVRMutex mutex;
    long long counter = 0; // plain: only the mutex keeps the threads apart
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                TOVRMutex::LockGuard_t const hold(mutex);
                ++counter;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 8 * 20000);
}

TEST(TOVRMutex, GuardReleasesWhenAnExceptionLeavesItsScope) {
    TOVRMutex mutex;
    try {
        TOVRMutex::LockGuard_t const hold(mutex);
        throw std::runtime_error("leaves the scope");
    } catch (std::runtime_error const&) {
    }
    EXPECT_TRUE(FreeForAnotherThread(mutex));
    mutex.Acquire();
    mutex.Release();
    EXPECT_TRUE(FreeForAnotherThread(mutex));
}

TEST(TOVRMutex, OwnsOneKernelMutex) {
    int const live = tovtesk_test::live_mutexes();
    {
        TOVRMutex a;
        TOVRMutex b;
        EXPECT_EQ(tovtesk_test::live_mutexes(), live + 2);
    }
    EXPECT_EQ(tovtesk_test::live_mutexes(), live);
    static_assert(!std::is_copy_constructible<TOVRMutex>::value, "a copy would free it twice");
    static_assert(!std::is_copy_assignable<TOVRMutex>::value, "a copy would free it twice");
}
