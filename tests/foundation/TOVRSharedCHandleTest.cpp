// The counted shared "C" handle over a factory that counts what it makes and destroys: the handle
// lives while anyone holds it, whether the owner's exit comes first or last, and is given back
// once. The factory is not safe for threads: the threads below only acquire and release.
#include "TOVRSharedCHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct CountingFactory {
    static int made;
    static int destroyed;
    static int handles[16];
    static void* make(char const*) { return &handles[made++]; }
    static void* makeCopy(void const*) { return make("C"); }
    static void destroy(void*& h) {
        if (h != nullptr) ++destroyed;
        h = nullptr;
    }
};
int CountingFactory::made = 0;
int CountingFactory::destroyed = 0;
int CountingFactory::handles[16];

class SharedCHandle : public ::testing::Test {
protected:
    void SetUp() override { CountingFactory::made = CountingFactory::destroyed = 0; }
};

} // namespace

TEST_F(SharedCHandle, GivenBackWithTheOwnersExitWhenNobodyHoldsIt) {
    TOVRSharedCHandle<CountingFactory> shared;
    shared.Hold();
    void* a = shared.Acquire();
    void* b = shared.Acquire();
    EXPECT_EQ(a, b);
    EXPECT_TRUE(shared.IsShared(a));
    shared.Release();
    shared.Release();
    EXPECT_EQ(CountingFactory::destroyed, 0);
    shared.Retire();
    shared.Retire();
    EXPECT_EQ(CountingFactory::made, 1);
    EXPECT_EQ(CountingFactory::destroyed, 1);
    // Gone: users now get private handles, which Give destroys.
    EXPECT_EQ(shared.Acquire(), nullptr);
    void* own = shared.Take();
    EXPECT_NE(own, nullptr);
    EXPECT_FALSE(shared.IsShared(own));
    shared.Give(own);
    EXPECT_EQ(own, nullptr);
    EXPECT_EQ(CountingFactory::destroyed, 2);
}

TEST_F(SharedCHandle, OutlivesTheOwnersExitWhileHeld) {
    TOVRSharedCHandle<CountingFactory> shared;
    // A load-time user of another file may come before the owner's own initialiser.
    void* early = shared.Take();
    void* copy = shared.Copy(early);
    EXPECT_EQ(copy, early);
    shared.Hold();
    shared.Retire();
    EXPECT_EQ(CountingFactory::destroyed, 0);
    // After the owner's exit a copy is private, while the shared handle lives on for its users.
    void* late = shared.Copy(early);
    EXPECT_NE(late, early);
    EXPECT_TRUE(shared.IsShared(early));
    shared.Give(early);
    EXPECT_EQ(CountingFactory::destroyed, 0);
    shared.Give(copy);
    EXPECT_EQ(CountingFactory::destroyed, 1);
    EXPECT_FALSE(shared.IsShared(late));
    shared.Give(late);
    EXPECT_EQ(CountingFactory::destroyed, 2);
    EXPECT_EQ(CountingFactory::made, 2);
}

TEST_F(SharedCHandle, CopiesOfPrivateHandlesArePrivate) {
    TOVRSharedCHandle<CountingFactory> shared;
    void* own = CountingFactory::make("de");
    void* copy = shared.Copy(own);
    EXPECT_NE(copy, own);
    EXPECT_FALSE(shared.IsShared(copy));
    shared.Give(copy);
    shared.Give(own);
    EXPECT_EQ(CountingFactory::destroyed, 2);
    EXPECT_FALSE(shared.IsShared(nullptr));
}

TEST_F(SharedCHandle, ThreadsTakeAndGiveWhileTheOwnerRetires) {
    TOVRSharedCHandle<CountingFactory> shared;
    shared.Hold();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                void* h = shared.Acquire();
                if (h == nullptr) return;
                shared.Release();
            }
        });
    }
    shared.Retire();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(CountingFactory::made, 1);
    EXPECT_EQ(CountingFactory::destroyed, 1);
}
