/*
 * Runs items on a pool of worker threads and keeps two process-wide counts, of open regions and of
 * live mutex objects. initialize() makes the workers and waits for their start functions; run()
 * queues an item for them, or processes it in the caller when there are none; sync() waits until
 * nothing is pending. terminate() lets the queue drain before it joins the workers, while the
 * destructor drops the items still queued. The worker list is read without the lock, so
 * initialize() and terminate() must not overlap.
 */
#include "tovtesk.h"
#include "tovtesk_test.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_regionDepth{0};
std::atomic<int> g_liveMutexes{0};

// Nothing a worker runs may end its thread: report and go on.
template <class F>
void RunGuarded(char const* what, F&& f) {
    // An exception that left a thread's function would end the process through std::terminate.
    try {
        f();
    } catch (std::exception const& e) {
        std::fprintf(stderr, "tovtesk: a worker's %s threw: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "tovtesk: a worker's %s threw\n", what);
    }
}

} // namespace

void thread_safe_region_begin() {
    g_regionDepth.fetch_add(1);
}

void thread_safe_region_end() {
    int depth = g_regionDepth.load();
    // A failed exchange reloads depth, so an end without a matching begin leaves it at 0.
    while (depth > 0 && !g_regionDepth.compare_exchange_weak(depth, depth - 1)) {
    }
}

int tovtesk_test::thread_safe_region_depth() {
    return g_regionDepth.load();
}

mutex_resource::mutex_resource(int kind) : _kind(kind) {
    g_liveMutexes.fetch_add(1);
}

mutex_resource::~mutex_resource() {
    g_liveMutexes.fetch_sub(1);
}

int tovtesk_test::live_mutexes() {
    return g_liveMutexes.load();
}

struct thread_work_base::state {
    std::mutex lock;
    std::condition_variable work;    // items handed in, or the stop
    std::condition_variable idle;    // nothing pending
    std::condition_variable started; // a worker has run its start
    std::deque<void*> queue;
    // Counts an item from run() until its process call is over, so it can exceed the queue: with
    // one item running and two queued it is 3, and sync() waits for all three.
    std::size_t pending = 0; // handed in and not yet processed
    std::size_t startedWorkers = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
    std::atomic<int> workerCount{0};
    thread_work_function start = nullptr;
    thread_work_function stop = nullptr;
};

namespace {

void Process(thread_work_base& work, void* item) {
    RunGuarded("process", [&] { work.process(item); });
}

} // namespace

thread_work_base::thread_work_base() : _state(new state) {}

thread_work_base::~thread_work_base() {
    state& s = *_state;
    if (s.workers.empty()) return;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        // Only the items being processed stay pending: 5 pending with 3 queued leaves 2.
        s.pending -= s.queue.size();
        s.queue.clear();
        s.stopping = true;
    }
    s.work.notify_all();
    for (std::thread& worker : s.workers)
        worker.join();
}

bool thread_work_base::initialize(int count, thread_work_function start,
                                  thread_work_function stop) {
    state& s = *_state;
    if (!s.workers.empty()) return false;
    s.start = start;
    s.stop = stop;
    s.stopping = false;
    s.startedWorkers = 0;
    auto worker = [this, &s] {
        if (s.start != nullptr) RunGuarded("start", [&] { s.start(); });
        {
            std::lock_guard<std::mutex> hold(s.lock);
            ++s.startedWorkers;
        }
        s.started.notify_all();
        for (;;) {
            void* item = nullptr;
            {
                std::unique_lock<std::mutex> hold(s.lock);
                s.work.wait(hold, [&] { return !s.queue.empty() || s.stopping; });
                // Stopping drains the queue first.
                if (s.queue.empty()) break;
                item = s.queue.front();
                s.queue.pop_front();
            }
            // Runs outside the lock, so other workers and run() can go on. A throw is caught
            // inside, so pending is still lowered afterwards.
            Process(*this, item);
            std::lock_guard<std::mutex> hold(s.lock);
            if (--s.pending == 0) s.idle.notify_all();
        }
        if (s.stop != nullptr) RunGuarded("stop", [&] { s.stop(); });
    };
    try {
        for (int i = 0; i < count; ++i)
            s.workers.emplace_back(worker);
    } catch (...) {
        // The workers already made would wait for items for ever.
        terminate();
        throw;
    }
    std::unique_lock<std::mutex> hold(s.lock);
    // With a count of 0 both sides are 0, the wait ends at once and run() processes in the caller.
    s.started.wait(hold, [&] { return s.startedWorkers == s.workers.size(); });
    s.workerCount.store(static_cast<int>(s.workers.size()));
    return true;
}

void thread_work_base::run(void* item) {
    state& s = *_state;
    if (s.workerCount.load() == 0) {
        Process(*this, item);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.queue.push_back(item);
        ++s.pending;
    }
    s.work.notify_one();
}

// Not for use inside process on a worker: the item in hand is still pending, so the wait could not
// end.
void thread_work_base::sync() {
    state& s = *_state;
    std::unique_lock<std::mutex> hold(s.lock);
    s.idle.wait(hold, [&] { return s.pending == 0; });
}

void thread_work_base::terminate() {
    state& s = *_state;
    if (s.workers.empty()) return;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        // Set under the lock, so a worker between testing the condition and going to sleep cannot
        // miss the wake-up.
        s.stopping = true;
    }
    s.work.notify_all();
    for (std::thread& worker : s.workers)
        worker.join();
    s.workers.clear();
    s.workerCount.store(0);
    std::lock_guard<std::mutex> hold(s.lock);
    s.stopping = false;
    s.startedWorkers = 0;
}

int thread_work_base::worker_count() const {
    return _state->workerCount.load();
}
