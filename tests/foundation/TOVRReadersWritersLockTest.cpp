// TOVRReadersWritersLock: readers share the lock, a writer has it alone, and the guards release.
#include "TOVRReadersWritersLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

// The lock is taken by hand rather than by a guard, so it can be released before the future goes
// out of scope.
TEST(TOVRReadersWritersLock, ReadersHoldItTogether) {
    TOVRReadersWritersLock lock;
    lock.AcquireReadLock();
    // A second reader gets in while the first still holds it.
    std::future<void> second = std::async(
        std::launch::async, [&] { TOVRReadersWritersLock::ReaderGuard_t const hold(lock); });
    // The wait is bounded and only records a failure. The destructor of a future from std::async
    // waits for its thread, so leaving here with the read lock held could block forever if a
    // second reader were kept out.
    EXPECT_EQ(second.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    lock.ReleaseReadLock();
}

TEST(TOVRReadersWritersLock, WriterWaitsForTheReaders) {
    TOVRReadersWritersLock lock;
    std::atomic<bool> written{false};
    // Declared outside the inner block: destroyed inside it, the future would wait for a writer
    // that is itself waiting for the read guard.
    std::future<void> writer;
    {
        TOVRReadersWritersLock::ReaderGuard_t const hold(lock);
        writer = std::async(std::launch::async, [&] {
            TOVRReadersWritersLock::WriterGuard_t const write(lock);
            written.store(true);
        });
        // Gives the writer time to reach the lock. A thread that starts late cannot make the next
        // check fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(written.load());
    }
    writer.wait();
    EXPECT_TRUE(written.load());
}

TEST(TOVRReadersWritersLock, ReadersNeverSeeAHalfWrite) {
    TOVRReadersWritersLock lock;
    long long first = 0; // plain: written by writers under the write lock, read under the read lock
    long long second = 0;
    std::atomic<int> torn{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                TOVRReadersWritersLock::WriterGuard_t const write(lock);
                ++first;
                ++second;
            }
        });
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                lock.AcquireReadLock();
                // A reader let in between the two increments would see first one ahead of second.
                if (first != second) torn.fetch_add(1);
                lock.ReleaseReadLock();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(torn.load(), 0);
    // Four writers of 5000 rounds make 20000. Two writers inside together could lose an increment
    // and leave less.
    EXPECT_EQ(first, 4 * 5000);
    EXPECT_EQ(second, first);
}

TEST(TOVRReadersWritersLock, WriterGuardReleasesWhenAnExceptionLeavesItsScope) {
    TOVRReadersWritersLock lock;
    try {
        TOVRReadersWritersLock::WriterGuard_t const write(lock);
        throw std::runtime_error("leaves the scope");
    } catch (std::runtime_error const&) {
    }
    std::future<void> reader = std::async(
        std::launch::async, [&] { TOVRReadersWritersLock::ReaderGuard_t const hold(lock); });
    // Stops the test here on failure, since the write lock below would wait with no time limit.
    ASSERT_EQ(reader.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    lock.AcquireWriteLock();
    lock.ReleaseWriteLock();
}
