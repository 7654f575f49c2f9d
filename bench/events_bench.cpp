// A million message events through a file logger against fprintf of the same lines into a FILE*,
// each followed by fflush: the logger has every report in its file when the raising call returns,
// so the baseline writes each line out before the next as well. And events below every
// listener's threshold against the same events delivered to a listener that looks at nothing,
// which is their construction and delivery alone.
#include "TOVMEventBus.h"
#include "TOVMEventListener.h"
#include "TOVRFilePath.h"
#include "TOVRInfo.h"
#include "TOVRLogger.h"
#include "TOVRMessageEvent.h"

#include "BenchOutputFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kCount = 1000000;

using tovrbench::OutputFile;

void BM_FprintfFlushedLines(benchmark::State& state) {
    std::string const path = OutputFile("fprintf.log");
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "w");
        for (int i = 0; i < kCount; ++i) {
            std::fprintf(file, "Message : line %d\n", i);
            std::fflush(file);
        }
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

template <class Raise>
void ThroughFileLogger(benchmark::State& state, Raise raise) {
    TOVRFilePath const path(OutputFile("logger.log").c_str());
    for (auto _ : state) {
        TOVRLogger logger;
        logger.Initialize(path, TOVREventLevel::Message);
        for (int i = 0; i < kCount; ++i)
            raise(i);
        logger.Finalize();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_FileLoggerMessageEvents(benchmark::State& state) {
    ThroughFileLogger(state, [](int i) { TOVRMessageEvent::Fire("line %d", i); });
}

void BM_FileLoggerInfoPrintf(benchmark::State& state) {
    ThroughFileLogger(state, [](int i) { TOVRInfo::Printf("line %d", i); });
}

// Takes every event and does nothing with it.
class IdleListener : public TOVMEventListener {
public:
    void HandleEvent(TOVMEvent const& event) override { benchmark::DoNotOptimize(&event); }
};

void BM_EventsToAnIdleListener(benchmark::State& state) {
    IdleListener idle;
    TOVMEventBus::GetEventBus()->AddListener(idle);
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i)
            TOVRMessageEvent::Fire("line %d", i);
    TOVMEventBus::GetEventBus()->RemoveListener(idle);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_EventsBelowTheLoggersThreshold(benchmark::State& state) {
    TOVRFilePath const path(OutputFile("quiet.log").c_str());
    TOVRLogger logger;
    logger.Initialize(path, TOVREventLevel::Warning);
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i)
            TOVRMessageEvent::Fire("line %d", i);
    logger.Finalize();
    state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_FprintfFlushedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileLoggerMessageEvents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileLoggerInfoPrintf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventsToAnIdleListener)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventsBelowTheLoggersThreshold)->Unit(benchmark::kMillisecond);

} // namespace
