// The stand-in kernel's worker service, the contract the kernel thread pool is built on: exactly n
// workers, each started before it processes anything; one process per run; sync waits for all
// that was handed in; no workers runs inline; nothing a worker runs escapes its thread.
#include "tovtesk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// What the start and stop functions of the workers saw. They are plain functions, so they report
// into one shared record.
struct WorkerLog {
    std::mutex lock;
    std::vector<std::thread::id> started;
    std::vector<std::thread::id> stopped;
    bool throwInStart = false;
    bool throwInStop = false;

    void clear() {
        std::lock_guard<std::mutex> hold(lock);
        started.clear();
        stopped.clear();
        throwInStart = throwInStop = false;
    }
};

WorkerLog g_log;

int Start() {
    std::lock_guard<std::mutex> hold(g_log.lock);
    g_log.started.push_back(std::this_thread::get_id());
    if (g_log.throwInStart) throw std::runtime_error("start failed");
    return 1;
}

int Stop() {
    std::lock_guard<std::mutex> hold(g_log.lock);
    g_log.stopped.push_back(std::this_thread::get_id());
    if (g_log.throwInStop) throw 5;
    return 1;
}

// Counts each item it is given and the threads it runs on; items are indices into hits.
class CountingWork : public thread_work_base {
public:
    explicit CountingWork(int items) : hits(items) {
        for (std::atomic<int>& hit : hits)
            hit.store(0);
    }
    ~CountingWork() override { terminate(); }

    void process(void* item) override {
        {
            std::lock_guard<std::mutex> hold(lock);
            threads.insert(std::this_thread::get_id());
            if (item == nullptr) ++nullItems;
        }
        if (item == nullptr) return;
        std::atomic<int>& hit = *static_cast<std::atomic<int>*>(item);
        if (delay) std::this_thread::sleep_for(std::chrono::microseconds(200));
        hit.fetch_add(1);
        if (throwEvery != 0 && (&hit - &hits[0]) % throwEvery == 0)
            throw std::runtime_error("item failed");
    }

    void RunAll() {
        for (std::atomic<int>& hit : hits)
            run(&hit);
    }
    // Whether every item was processed exactly that many times.
    bool AllHit(int times) const {
        for (std::atomic<int> const& hit : hits) {
            if (hit.load() != times) return false;
        }
        return true;
    }

    std::vector<std::atomic<int>> hits;
    std::mutex lock;
    std::set<std::thread::id> threads;
    int nullItems = 0;
    bool delay = false;
    int throwEvery = 0;
};

class ThreadWork : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override { g_log.clear(); }

    static std::set<std::thread::id> Distinct(std::vector<std::thread::id> const& ids) {
        return std::set<std::thread::id>(ids.begin(), ids.end());
    }
};

} // namespace

TEST_F(ThreadWork, StartsExactlyTheWorkersAskedForBeforeReturning) {
    CountingWork work(0);
    ASSERT_TRUE(work.initialize(3, Start, Stop));
    EXPECT_EQ(work.worker_count(), 3);
    std::vector<std::thread::id> started;
    {
        std::lock_guard<std::mutex> hold(g_log.lock);
        started = g_log.started;
    }
    ASSERT_EQ(started.size(), 3u);
    std::set<std::thread::id> const workers = Distinct(started);
    EXPECT_EQ(workers.size(), 3u);
    EXPECT_EQ(workers.count(std::this_thread::get_id()), 0u);
    // Live workers cannot be initialised again.
    EXPECT_FALSE(work.initialize(2, Start, Stop));
    EXPECT_EQ(work.worker_count(), 3);
    work.terminate();
    EXPECT_EQ(work.worker_count(), 0);
    std::lock_guard<std::mutex> hold(g_log.lock);
    EXPECT_EQ(g_log.stopped.size(), 3u);
    EXPECT_EQ(Distinct(g_log.stopped), workers);
}

TEST_F(ThreadWork, EachItemIsProcessedOnceOnAWorkerAndSyncWaitsForAll) {
    CountingWork work(1000);
    work.delay = true;
    ASSERT_TRUE(work.initialize(4, Start, Stop));
    work.RunAll();
    work.sync();
    EXPECT_TRUE(work.AllHit(1));
    std::set<std::thread::id> workers;
    {
        std::lock_guard<std::mutex> hold(g_log.lock);
        workers = Distinct(g_log.started);
    }
    std::lock_guard<std::mutex> hold(work.lock);
    EXPECT_EQ(work.threads.count(std::this_thread::get_id()), 0u);
    for (std::thread::id const& id : work.threads)
        EXPECT_EQ(workers.count(id), 1u);
}

TEST_F(ThreadWork, NullIsAnItemLikeAnyOther) {
    CountingWork work(0);
    ASSERT_TRUE(work.initialize(2, Start, Stop));
    work.run(nullptr);
    work.sync();
    EXPECT_EQ(work.nullItems, 1);
    // The workers are still there for more.
    work.run(nullptr);
    work.sync();
    EXPECT_EQ(work.nullItems, 2);
}

TEST_F(ThreadWork, SyncWithNothingPendingReturnsAtOnce) {
    CountingWork work(0);
    work.sync();
    ASSERT_TRUE(work.initialize(2, nullptr, nullptr));
    work.sync();
    work.sync();
}

TEST_F(ThreadWork, WithoutWorkersItemsRunOnTheCallingThread) {
    CountingWork work(2);
    ASSERT_TRUE(work.initialize(0, Start, Stop));
    EXPECT_EQ(work.worker_count(), 0);
    work.run(&work.hits[0]);
    // Done before run returns.
    EXPECT_EQ(work.hits[0].load(), 1);
    CountingWork never(1);
    never.run(&never.hits[0]);
    EXPECT_EQ(never.hits[0].load(), 1);
    EXPECT_EQ(work.threads, std::set<std::thread::id>{std::this_thread::get_id()});
    std::lock_guard<std::mutex> hold(g_log.lock);
    EXPECT_TRUE(g_log.started.empty());
}

TEST_F(ThreadWork, ExceptionsStayInTheWorker) {
    g_log.throwInStart = true;
    g_log.throwInStop = true;
    CountingWork work(100);
    work.throwEvery = 3;
    ASSERT_TRUE(work.initialize(2, Start, Stop));
    EXPECT_EQ(work.worker_count(), 2);
    work.RunAll();
    work.sync();
    EXPECT_TRUE(work.AllHit(1));
    work.terminate();
    std::lock_guard<std::mutex> hold(g_log.lock);
    EXPECT_EQ(g_log.stopped.size(), 2u);
    // Inline processing catches too.
    CountingWork inlineWork(1);
    inlineWork.throwEvery = 1;
    EXPECT_NO_THROW(inlineWork.run(&inlineWork.hits[0]));
}

TEST_F(ThreadWork, TerminateProcessesWhatIsLeftAndInitializeMayFollow) {
    CountingWork work(200);
    work.delay = true;
    ASSERT_TRUE(work.initialize(2, Start, Stop));
    work.RunAll();
    work.terminate();
    EXPECT_TRUE(work.AllHit(1));
    ASSERT_TRUE(work.initialize(3, Start, Stop));
    EXPECT_EQ(work.worker_count(), 3);
    work.RunAll();
    work.sync();
    EXPECT_TRUE(work.AllHit(2));
    work.terminate();
    std::lock_guard<std::mutex> hold(g_log.lock);
    EXPECT_EQ(g_log.started.size(), 5u);
    EXPECT_EQ(g_log.stopped.size(), 5u);
}

TEST_F(ThreadWork, WorkersMayHandInMoreWork) {
    // A worker that hands in the next item itself: sync waits for the whole chain.
    class Chain : public thread_work_base {
    public:
        ~Chain() override { terminate(); }
        void process(void* item) override {
            int const left = static_cast<int>(reinterpret_cast<std::intptr_t>(item));
            done.fetch_add(1);
            if (left > 0) run(reinterpret_cast<void*>(static_cast<std::intptr_t>(left - 1)));
        }
        std::atomic<int> done{0};
    } chain;
    ASSERT_TRUE(chain.initialize(2, nullptr, nullptr));
    chain.run(reinterpret_cast<void*>(std::intptr_t(49)));
    chain.sync();
    EXPECT_EQ(chain.done.load(), 50);
}

TEST_F(ThreadWork, DestructorEndsLiveWorkers) {
    {
        CountingWork work(0);
        ASSERT_TRUE(work.initialize(2, Start, Stop));
    }
    std::lock_guard<std::mutex> hold(g_log.lock);
    EXPECT_EQ(g_log.stopped.size(), 2u);
}
