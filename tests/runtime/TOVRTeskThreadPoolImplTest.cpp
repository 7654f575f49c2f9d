// What only the kernel pool does: the hooks of its workers (at their start, while they run, at
// their stop), hooks that throw, and the workers' start and stop functions.
#include "TOVRTeskThreadPoolImpl.h"
#include "TOVRTeskKernel.h"
#include "ThreadPoolTestSupport.h"

#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using tovrtest::FunctionJob;
using tovrtest::Gathered;
using tovrtest::JobBarrier;
using tovrtest::PoolHook;
using tovrtest::ThreadCountSetting;

// One call of a hook: which hook, begin or end, and the thread id the pool gave at that moment.
struct HookCall {
    std::string what;
    int id;
    bool operator==(HookCall const& other) const { return what == other.what && id == other.id; }
};

void PrintTo(HookCall const& call, std::ostream* os) {
    *os << call.what << "@" << call.id;
}

// The calls of every hook, by the thread that made them.
class HookLog {
public:
    void Add(std::string what, int id) {
        std::lock_guard<std::mutex> hold(_lock);
        _calls[std::this_thread::get_id()].push_back(HookCall{std::move(what), id});
    }
    std::map<std::thread::id, std::vector<HookCall>> Calls() {
        std::lock_guard<std::mutex> hold(_lock);
        return _calls;
    }
    bool Saw(std::string const& what) {
        std::lock_guard<std::mutex> hold(_lock);
        for (HookCall const& call : _calls[std::this_thread::get_id()]) {
            if (call.what == what) return true;
        }
        return false;
    }

private:
    std::mutex _lock;
    std::map<std::thread::id, std::vector<HookCall>> _calls;
};

class TeskPool : public ::testing::Test {
protected:
    void TearDown() override {
        if (_initialized) _pool.Shutdown();
        // The hook list belongs to the class: no test leaves a hook of its own in it.
        for (PoolHook* hook : _hooks)
            _pool.RemoveInitializerCallback(hook);
        EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
    }

    void Start(int threads) {
        ThreadCountSetting const setting(std::to_string(threads));
        _pool.Initialize(true);
        _initialized = true;
    }
    void Stop() {
        _pool.Shutdown();
        _initialized = false;
    }
    void Add(PoolHook* hook) {
        _hooks.push_back(hook);
        _pool.AddInitializerCallback(hook);
    }

    // Has each of the workers run one job (held at a barrier), which calls run.
    void OneJobEach(int workers, std::function<void()> const& run) {
        JobBarrier barrier(workers);
        FunctionJob job([&](void*) {
            barrier.ArriveAndWait();
            run();
        });
        for (int i = 0; i < workers; ++i)
            _pool.Enqueue(&job, nullptr);
        _pool.WaitForAllCurrentJobs();
        EXPECT_FALSE(barrier.TimedOut());
    }

    std::set<int> WorkerIds(int workers) {
        Gathered<int> ids;
        OneJobEach(workers, [&] { ids.Add(_pool.GetCurrentThreadID()); });
        std::vector<int> const values = ids.Values();
        return std::set<int>(values.begin(), values.end());
    }

    TOVRTeskThreadPoolImpl _pool;
    bool _initialized = false;
    std::vector<PoolHook*> _hooks;
};

// Records its calls in a log under its name.
class LoggingHook : public PoolHook {
public:
    LoggingHook(HookLog& log, TOVRTeskThreadPoolImpl& pool, std::string name)
        : _log(log), _pool(pool), _name(std::move(name)) {}
    void ThreadBegin() override { _log.Add(_name + ".begin", _pool.GetCurrentThreadID()); }
    void ThreadEnd() override { _log.Add(_name + ".end", _pool.GetCurrentThreadID()); }

private:
    HookLog& _log;
    TOVRTeskThreadPoolImpl& _pool;
    std::string _name;
};

class ThrowingHook : public PoolHook {
public:
    explicit ThrowingHook(bool atBegin) : _atBegin(atBegin) {}
    void ThreadBegin() override {
        if (_atBegin) throw std::runtime_error("hook begin");
    }
    void ThreadEnd() override {
        if (!_atBegin) throw std::runtime_error("hook end");
    }

private:
    bool _atBegin;
};

} // namespace

TEST_F(TeskPool, HooksAddedBeforeTheFirstJobBeginAtEachWorkersStartAndEndNewestFirst) {
    HookLog log;
    LoggingHook a(log, _pool, "A");
    LoggingHook b(log, _pool, "B");
    Add(&a);
    Start(4);
    Add(&b);
    FunctionJob job([](void*) {});
    _pool.Enqueue(&job, nullptr);
    _pool.WaitForAllCurrentJobs();
    Stop();
    auto const calls = log.Calls();
    ASSERT_EQ(calls.size(), 4u);
    std::set<int> ids;
    for (auto const& thread : calls) {
        ASSERT_EQ(thread.second.size(), 4u);
        int const id = thread.second[0].id;
        ids.insert(id);
        // The id hook is the oldest: it gives the id before the other hooks begin, and takes it
        // back after they have ended.
        EXPECT_EQ(thread.second,
                  (std::vector<HookCall>{
                      {"A.begin", id}, {"B.begin", id}, {"B.end", id}, {"A.end", id}}));
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(TeskPool, HookAddedWhileTheWorkersRunBeginsBeforeTheirNextJob) {
    Start(2);
    EXPECT_EQ(WorkerIds(2), (std::set<int>{1, 2}));
    HookLog log;
    LoggingHook c(log, _pool, "C");
    Add(&c);
    Gathered<bool> begunFirst;
    OneJobEach(2, [&] { begunFirst.Add(log.Saw("C.begin")); });
    EXPECT_EQ(begunFirst.Values(), (std::vector<bool>{true, true}));
    // Begun once per worker; at the stop only the end follows.
    Stop();
    auto const calls = log.Calls();
    ASSERT_EQ(calls.size(), 2u);
    for (auto const& thread : calls) {
        int const id = thread.second.empty() ? 0 : thread.second[0].id;
        EXPECT_NE(id, 0);
        EXPECT_EQ(thread.second, (std::vector<HookCall>{{"C.begin", id}, {"C.end", id}}));
    }
}

TEST_F(TeskPool, HookAddedWhileTheWorkersRunBeginsAtTheirStopWithoutAJob) {
    Start(3);
    EXPECT_EQ(WorkerIds(3), (std::set<int>{1, 2, 3}));
    HookLog log;
    LoggingHook c(log, _pool, "C");
    LoggingHook d(log, _pool, "D");
    Add(&c);
    Add(&d);
    Stop();
    auto const calls = log.Calls();
    ASSERT_EQ(calls.size(), 3u);
    for (auto const& thread : calls) {
        int const id = thread.second.empty() ? 0 : thread.second[0].id;
        EXPECT_EQ(thread.second,
                  (std::vector<HookCall>{
                      {"C.begin", id}, {"D.begin", id}, {"D.end", id}, {"C.end", id}}));
    }
}

TEST_F(TeskPool, RemovedHooksAreNotCalled) {
    HookLog log;
    LoggingHook kept(log, _pool, "kept");
    LoggingHook early(log, _pool, "early");
    LoggingHook late(log, _pool, "late");
    LoggingHook never(log, _pool, "never");
    Add(&kept);
    Add(&early);
    _pool.RemoveInitializerCallback(&early);
    // Neither a hook that was never added nor a null hook changes anything.
    _pool.RemoveInitializerCallback(&never);
    _pool.AddInitializerCallback(nullptr);
    _pool.RemoveInitializerCallback(nullptr);
    Start(2);
    EXPECT_EQ(WorkerIds(2), (std::set<int>{1, 2}));
    // Added and removed while the workers run: no worker begins it.
    Add(&late);
    _pool.RemoveInitializerCallback(&late);
    EXPECT_EQ(WorkerIds(2), (std::set<int>{1, 2}));
    Stop();
    auto const calls = log.Calls();
    ASSERT_EQ(calls.size(), 2u);
    for (auto const& thread : calls) {
        int const id = thread.second.empty() ? 0 : thread.second[0].id;
        EXPECT_EQ(thread.second, (std::vector<HookCall>{{"kept.begin", id}, {"kept.end", id}}));
    }
}

TEST_F(TeskPool, HookThatThrowsAtTheEndStillLetsTheWorkersGiveTheirIdsBack) {
    ThrowingHook throwing(false);
    Add(&throwing);
    tovtesk_test::call_counts const before = tovtesk_test::calls();
    Start(2);
    EXPECT_EQ(WorkerIds(2), (std::set<int>{1, 2}));
    Stop();
    // Both workers stopped their modellers all the same.
    EXPECT_EQ(tovtesk_test::calls().stop_modeller - before.stop_modeller,
              tovtesk_test::calls().start_modeller - before.start_modeller);
    for (int round = 0; round < 2; ++round) {
        Start(2);
        EXPECT_EQ(WorkerIds(2), (std::set<int>{1, 2})) << "round " << round;
        Stop();
    }
}

TEST_F(TeskPool, HookThatThrowsAtTheBeginningLeavesTheWorkersTheirIds) {
    ThrowingHook throwing(true);
    Add(&throwing);
    Start(2);
    EXPECT_EQ(WorkerIds(2), (std::set<int>{1, 2}));
    Stop();
}

TEST_F(TeskPool, WorkerStartAndStopFunctionsStartAndStopTheCallingThreadsModeller) {
    int started = -1;
    int stopped = -1;
    int results[2] = {0, 0};
    std::thread([&] {
        results[0] = TOVRTeskKernel_StartWorkerThread();
        started = tovtesk_test::modeller_start_count();
        results[1] = TOVRTeskKernel_StopWorkerThread();
        stopped = tovtesk_test::modeller_start_count();
    }).join();
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 0);
}

TEST_F(TeskPool, ThreadBeyondTheThreadCountGetsNoId) {
    Start(2);
    EXPECT_EQ(WorkerIds(2), (std::set<int>{1, 2}));
    // A third thread starting as a worker while both ids are held would index past the codes.
    int id = -1;
    std::thread([&] {
        TOVRTeskKernel_StartWorkerThread();
        id = _pool.GetCurrentThreadID();
        TOVRTeskKernel_StopWorkerThread();
    }).join();
    EXPECT_EQ(id, 0);
    EXPECT_EQ(WorkerIds(2), (std::set<int>{1, 2}));
    Stop();
    Start(3);
    EXPECT_EQ(WorkerIds(3), (std::set<int>{1, 2, 3}));
}
