// Pins the threads of a threaded benchmark run each to a core of its own, so that a run that
// claims to measure contention does; shared by the benchmark programs.
#ifndef BENCHCOREPIN_H
#define BENCHCOREPIN_H

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sched.h>

namespace tovrbench {

// A threaded run measures contention only when each thread has a core of its own: thread i is
// pinned to the i-th core the process may use, and the run is skipped where there are
// too few. The set is taken once at load, and every pin is undone when the run ends: thread 0 is
// the main thread, and the threads of later runs inherit its affinity.
inline cpu_set_t const g_allowedCores = [] {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}();

class CorePin {
public:
    explicit CorePin(benchmark::State& state) {
        if (state.threads() == 1) return;
        if (CPU_COUNT(&g_allowedCores) < state.threads()) {
            state.SkipWithError("fewer cores than threads: no contention to measure");
            _ok = false;
            return;
        }
        int seen = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &g_allowedCores) || seen++ != state.thread_index()) continue;
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            _pinned = pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
            break;
        }
        if (!_pinned) {
            state.SkipWithError("cannot pin the thread to a core of its own");
            _ok = false;
        }
    }
    ~CorePin() {
        if (_pinned) pthread_setaffinity_np(pthread_self(), sizeof g_allowedCores, &g_allowedCores);
    }
    CorePin(CorePin const&) = delete;
    CorePin& operator=(CorePin const&) = delete;
    bool ok() const { return _ok; }

private:
    bool _ok = true;
    bool _pinned = false;
};

} // namespace tovrbench

#endif
