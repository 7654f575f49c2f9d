// Test helpers of the thread pools: jobs made of a function, a barrier that holds jobs until each
// worker has one, the drivers through which one table of tests runs against both pools, the
// threads of the process, and a failure switch for the creation of threads.
#ifndef THREADPOOLTESTSUPPORT_H
#define THREADPOOLTESTSUPPORT_H

#include "TOVMEvent.h"
#include "TOVMEventBus.h"
#include "TOVMEventListener.h"
#include "TOVREnvironment.h"
#include "TOVREventRecorder.h"
#include "TOVRSingletonThreadPool.h"
#include "TOVRStandardThreadPoolImpl.h"
#include "TOVRString.h"
#include "TOVRTeskThreadPoolImpl.h"
#include "TOVRThreadJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <dirent.h>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace tovrtest {

typedef TOVRSingletonThreadPool::ThreadInitializerCallback_t PoolHook;

// A job that runs a function of its argument.
class FunctionJob : public TOVRThreadJob {
public:
    explicit FunctionJob(std::function<void(void*)> run) : _run(std::move(run)) {}
    void Run(void* argument) override { _run(argument); }

private:
    std::function<void(void*)> _run;
};

// Holds each arriving job until count jobs have arrived, so that count workers run one each. A
// pool with fewer workers fails the test instead of hanging it.
class JobBarrier {
public:
    explicit JobBarrier(int count) : _count(count) {}
    void ArriveAndWait() {
        std::unique_lock<std::mutex> hold(_lock);
        if (++_arrived == _count) {
            _all.notify_all();
            return;
        }
        bool const met =
            _all.wait_for(hold, std::chrono::seconds(20), [this] { return _arrived >= _count; });
        if (!met) _timedOut = true;
    }
    bool TimedOut() {
        std::lock_guard<std::mutex> hold(_lock);
        return _timedOut;
    }

private:
    std::mutex _lock;
    std::condition_variable _all;
    int const _count;
    int _arrived = 0;
    bool _timedOut = false;
};

// What the threads that ran jobs reported, gathered under a lock.
template <class T>
class Gathered {
public:
    void Add(T value) {
        std::lock_guard<std::mutex> hold(_lock);
        _values.push_back(std::move(value));
    }
    std::vector<T> Values() {
        std::lock_guard<std::mutex> hold(_lock);
        return _values;
    }

private:
    std::mutex _lock;
    std::vector<T> _values;
};

// A hook that counts its calls.
class CountingHook : public PoolHook {
public:
    void ThreadBegin() override { ++begins; }
    void ThreadEnd() override { ++ends; }
    std::atomic<int> begins{0};
    std::atomic<int> ends{0};
};

// The threads of this process.
inline int ThreadsOfProcess() {
    int count = 0;
    DIR* const tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    while (dirent const* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(tasks);
    return count;
}

// Waits (a few seconds at most) until the process has that many threads: a joined thread may
// still be listed for a moment.
inline int ThreadsOfProcessSettle(int expected) {
    int count = ThreadsOfProcess();
    for (int i = 0; i < 500 && count != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = ThreadsOfProcess();
    }
    return count;
}

// The threads of this process once any thread the runtime makes with the first thread of the
// process (the thread sanitizer's own, for one) is there.
inline int ThreadsOfProcessAtRest() {
    std::thread([] {}).join();
    return ThreadsOfProcessSettle(ThreadsOfProcess());
}

// Sets "KVT_NUM_THREADS" for a pool's Initialize, which reads it.
class ThreadCountSetting {
public:
    explicit ThreadCountSetting(std::string const& value)
        : _scoped(TOVRString("KVT_NUM_THREADS"), TOVRString(value.c_str())) {}

private:
    TOVREnvironmentVariableScoped _scoped;
};

// The pools as one table drives them. Workers(n) is the number of workers for N = n, the ids
// they get being 1..Workers(n).
struct TeskPoolDriver {
    typedef TOVRTeskThreadPoolImpl Pool;
    static constexpr bool kRunsHooks = true;
    // Under forced determinism the jobs run on one worker rather than the calling thread.
    static constexpr bool kDeterminismOnCaller = false;
    static int Workers(int n) { return n; }
    static void Enqueue(Pool& pool, TOVRThreadJob* job, void* argument) {
        pool.Enqueue(job, argument);
    }
    static void AddHook(Pool& pool, PoolHook* hook) { pool.AddInitializerCallback(hook); }
    static void RemoveHook(Pool& pool, PoolHook* hook) { pool.RemoveInitializerCallback(hook); }
    static void CacheSessionValues(double position, double fitting) {
        Pool::CacheSessionValues(position, fitting);
    }
};

struct StandardPoolDriver {
    typedef TOVRStandardThreadPoolImpl Pool;
    static constexpr bool kRunsHooks = false;
    static constexpr bool kDeterminismOnCaller = true;
    static int Workers(int n) { return n >= 2 ? n - 1 : 1; }
    static void Enqueue(Pool& pool, TOVRThreadJob* job, void* argument) {
        pool.EnqueueJobs(job, argument);
    }
    // As through the facade: this pool has no hooks.
    static void AddHook(Pool&, PoolHook*) {}
    static void RemoveHook(Pool&, PoolHook*) {}
    static void CacheSessionValues(double position, double fitting) {
        Pool::CacheSessionValues(position, fitting);
    }
};

typedef ::testing::Types<TeskPoolDriver, StandardPoolDriver> PoolDrivers;

// Records the name and report of every event sent on the process bus while it lives, from any
// thread.
class LockedEventRecorder : public TOVMEventListener {
public:
    LockedEventRecorder() { TOVMEventBus::GetEventBus()->AddListener(*this); }
    ~LockedEventRecorder() override { TOVMEventBus::GetEventBus()->RemoveListener(*this); }
    LockedEventRecorder(LockedEventRecorder const&) = delete;
    LockedEventRecorder& operator=(LockedEventRecorder const&) = delete;

    void HandleEvent(TOVMEvent const& event) override {
        char const* const name = event.GetEventName();
        _events.Add({name != nullptr ? name : "", EventReport(event)});
    }
    // Name and report of each event, in the order they came.
    std::vector<std::pair<std::string, std::string>> Events() { return _events.Values(); }

private:
    Gathered<std::pair<std::string, std::string>> _events;
};

// While the object lives, the next count creations of a thread succeed and every one after them
// fails with EAGAIN (see ThreadPoolTestSupport.cpp).
class ThreadCreationFailure {
public:
    explicit ThreadCreationFailure(int succeeding);
    ~ThreadCreationFailure();
    ThreadCreationFailure(ThreadCreationFailure const&) = delete;
    ThreadCreationFailure& operator=(ThreadCreationFailure const&) = delete;
};

} // namespace tovrtest

#endif
