// Eight pool workers raising 100,000 events each into the multi-thread bus during a parallel
// section, then the merge that delivers them in raise order, against the same events pushed into
// one vector under a mutex and delivered from it in its order. Both sides build the same events
// on the same workers and deliver them to one listener that looks at nothing.
#include "TOVMEventBus.h"
#include "TOVMEventListener.h"
#include "TOVRMTEventBus.h"
#include "TOVRMessageEvent.h"
#include "TOVRSingletonThreadPool.h"
#include "TOVRThreadJob.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kEach = 100000;

class IdleListener : public TOVMEventListener {
public:
    void HandleEvent(TOVMEvent const& event) override { benchmark::DoNotOptimize(&event); }
};

class FunctionJob : public TOVRThreadJob {
public:
    explicit FunctionJob(std::function<void()> run) : _run(std::move(run)) {}
    void Run(void*) override { _run(); }

private:
    std::function<void()> _run;
};

// The kernel pool with one worker for each raising thread, for the whole run.
class Pool {
public:
    Pool() {
        setenv("KVT_NUM_THREADS", "8", 1);
        TOVRSingletonThreadPool::Initialize(true);
    }
    ~Pool() { TOVRSingletonThreadPool::Shutdown(); }

    static void OnEachWorker(std::function<void()> const& work) {
        FunctionJob job(work);
        for (int i = 0; i < kThreads; ++i)
            TOVRSingletonThreadPool::Enqueue(&job, nullptr);
        TOVRSingletonThreadPool::WaitForAllCurrentJobs();
    }
};

std::unique_ptr<TOVMEvent> MakeEvent() {
    return std::unique_ptr<TOVMEvent>(new TOVRMessageEvent("raised on a worker", false, false));
}

void BM_MTEventBusRaiseAndMerge(benchmark::State& state) {
    Pool const pool;
    IdleListener listener;
    TOVMEventBus* const bus = TOVRMTEventBus::GetEventBus();
    bus->AddListener(listener);
    for (auto _ : state) {
        TOVRMTEventBus::SetParallelMode();
        Pool::OnEachWorker([] {
            for (int i = 0; i < kEach; ++i)
                TOVMEventBus::Fire(MakeEvent());
        });
        TOVRMTEventBus::SetSingleThreadedMode();
    }
    bus->RemoveListener(listener);
    state.SetItemsProcessed(state.iterations() * kThreads * kEach);
}

void BM_MutexGuardedVectorRaiseAndDeliver(benchmark::State& state) {
    Pool const pool;
    IdleListener listener;
    for (auto _ : state) {
        std::mutex lock;
        std::vector<std::unique_ptr<TOVMEvent>> events;
        Pool::OnEachWorker([&] {
            for (int i = 0; i < kEach; ++i) {
                std::unique_ptr<TOVMEvent> event = MakeEvent();
                std::lock_guard<std::mutex> const guard(lock);
                events.push_back(std::move(event));
            }
        });
        for (std::unique_ptr<TOVMEvent>& event : events) {
            listener.HandleEvent(*event);
            event.reset();
        }
    }
    state.SetItemsProcessed(state.iterations() * kThreads * kEach);
}

BENCHMARK(BM_MTEventBusRaiseAndMerge)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MutexGuardedVectorRaiseAndDeliver)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
