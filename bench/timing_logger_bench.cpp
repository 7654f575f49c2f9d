// The timing logger's pairing of a million task starts and ends against the plain way of timing
// tasks: a steady-clock reading stored under the task's name in a std::unordered_map at the
// start, the difference added to the name's statistics at the end. Both sides read the steady
// clock twice per task: the logger through the clock stamped into its events.
#include "TOVMStartTaskEvent.h"
#include "TOVREndTaskEvent.h"
#include "TOVRTimingLogger.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>

namespace {

constexpr int kTasks = 1000000;
char const* const kIdentifiers[] = {"Read File", "Read Entities", "Source Document Preprocessing",
                                    "Translation"};
constexpr int kIdentifierCount = 4;

unsigned long SteadyTicks() {
    return static_cast<unsigned long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

void BM_TimingLoggerTasks(benchmark::State& state) {
    TOVMStartTaskEvent* starts[kIdentifierCount];
    TOVREndTaskEvent* ends[kIdentifierCount];
    for (int i = 0; i < kIdentifierCount; ++i) {
        starts[i] =
            new TOVMStartTaskEvent(kIdentifiers[i], kIdentifiers[i], TOVREventLevel::Message);
        ends[i] = new TOVREndTaskEvent(TOVRResult(TOVR_S_SUCCESS), kIdentifiers[i], kIdentifiers[i],
                                       TOVREventLevel::Message, false);
    }
    for (auto _ : state) {
        TOVRTimingLogger logger;
        for (int task = 0; task < kTasks; ++task) {
            int const id = task % kIdentifierCount;
            starts[id]->SetClock(SteadyTicks());
            logger.HandleEvent(*starts[id]);
            ends[id]->SetClock(SteadyTicks());
            logger.HandleEvent(*ends[id]);
        }
        benchmark::DoNotOptimize(&logger);
    }
    for (int i = 0; i < kIdentifierCount; ++i) {
        delete starts[i];
        delete ends[i];
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}

struct Statistics {
    int count = 0;
    double elapsed = 0.0;
};

void BM_SteadyClockInUnorderedMap(benchmark::State& state) {
    std::string const names[] = {kIdentifiers[0], kIdentifiers[1], kIdentifiers[2],
                                 kIdentifiers[3]};
    for (auto _ : state) {
        std::unordered_map<std::string, std::chrono::steady_clock::time_point> starts;
        std::unordered_map<std::string, Statistics> statistics;
        for (int task = 0; task < kTasks; ++task) {
            std::string const& name = names[task % kIdentifierCount];
            starts[name] = std::chrono::steady_clock::now();
            auto const end = std::chrono::steady_clock::now();
            Statistics& s = statistics[name];
            ++s.count;
            s.elapsed += std::chrono::duration<double>(end - starts[name]).count();
        }
        benchmark::DoNotOptimize(statistics);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}

BENCHMARK(BM_TimingLoggerTasks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyClockInUnorderedMap)->Unit(benchmark::kMillisecond);

} // namespace
