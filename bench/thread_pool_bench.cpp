// The two thread pools against a minimal first-in, first-out pool on one mutex and two condition
// variables with as many workers: 100,000 empty jobs handed in, then one wait. Items per second are
// jobs per second. The argument is N, the pool's thread count; the kernel pool has N workers, the
// standard pool N - 1, and each baseline as many as the pool it is compared with.
#include "TOVREnvironment.h"
#include "TOVRStandardThreadPoolImpl.h"
#include "TOVRString.h"
#include "TOVRTeskThreadPoolImpl.h"
#include "TOVRThreadJob.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kJobs = 100000;

class EmptyJob : public TOVRThreadJob {
public:
    void Run(void*) override {}
};

// The baseline: what any pool of this kind has to do, and nothing more.
class MinimalPool {
public:
    explicit MinimalPool(int workers) {
        for (int i = 0; i < workers; ++i)
            _workers.emplace_back([this] { Work(); });
    }
    ~MinimalPool() {
        {
            std::lock_guard<std::mutex> hold(_lock);
            _stop = true;
        }
        _work.notify_all();
        for (std::thread& worker : _workers)
            worker.join();
    }
    void Enqueue(TOVRThreadJob* job, void* argument) {
        {
            std::lock_guard<std::mutex> hold(_lock);
            _queue.emplace_back(job, argument);
            ++_pending;
        }
        _work.notify_one();
    }
    void Wait() {
        std::unique_lock<std::mutex> hold(_lock);
        _done.wait(hold, [this] { return _pending == 0; });
    }

private:
    void Work() {
        for (;;) {
            std::pair<TOVRThreadJob*, void*> item;
            {
                std::unique_lock<std::mutex> hold(_lock);
                _work.wait(hold, [this] { return _stop || !_queue.empty(); });
                if (_queue.empty()) return;
                item = _queue.front();
                _queue.pop_front();
            }
            item.first->Run(item.second);
            std::lock_guard<std::mutex> hold(_lock);
            if (--_pending == 0) _done.notify_all();
        }
    }

    std::mutex _lock;
    std::condition_variable _work;
    std::condition_variable _done;
    std::deque<std::pair<TOVRThreadJob*, void*>> _queue;
    long _pending = 0;
    bool _stop = false;
    std::vector<std::thread> _workers;
};

struct Tesk {
    typedef TOVRTeskThreadPoolImpl Pool;
    static int Workers(int n) { return n; }
    static void Enqueue(Pool& pool, TOVRThreadJob* job) { pool.Enqueue(job, nullptr); }
};

struct Standard {
    typedef TOVRStandardThreadPoolImpl Pool;
    static int Workers(int n) { return n >= 2 ? n - 1 : 1; }
    static void Enqueue(Pool& pool, TOVRThreadJob* job) { pool.EnqueueJobs(job, nullptr); }
};

template <class P>
void BM_Pool(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    typename P::Pool pool;
    {
        TOVREnvironmentVariableScoped const threads(TOVRString("KVT_NUM_THREADS"),
                                                    TOVRString(std::to_string(n).c_str()));
        pool.Initialize(true);
    }
    EmptyJob job;
    // The workers start with the first job, outside the measurement.
    P::Enqueue(pool, &job);
    pool.WaitForAllCurrentJobs();
    for (auto _ : state) {
        for (int i = 0; i < kJobs; ++i)
            P::Enqueue(pool, &job);
        pool.WaitForAllCurrentJobs();
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
    pool.Shutdown();
}

template <class P>
void BM_MinimalPool(benchmark::State& state) {
    MinimalPool pool(P::Workers(static_cast<int>(state.range(0))));
    EmptyJob job;
    for (auto _ : state) {
        for (int i = 0; i < kJobs; ++i)
            pool.Enqueue(&job, nullptr);
        pool.Wait();
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}

void Counts(benchmark::internal::Benchmark* bench) {
    bench->Arg(2)->Arg(4);
    int const processors = static_cast<int>(std::thread::hardware_concurrency());
    if (processors > 4) bench->Arg(processors);
    bench->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_TEMPLATE(BM_MinimalPool, Tesk)->Apply(Counts);
BENCHMARK_TEMPLATE(BM_Pool, Tesk)->Apply(Counts);
BENCHMARK_TEMPLATE(BM_MinimalPool, Standard)->Apply(Counts);
BENCHMARK_TEMPLATE(BM_Pool, Standard)->Apply(Counts);
