// TOVRQuorbitTaskTimer: the test instrumentation's scoped timer. Each timer adds the wall-clock
// time between its construction and its destruction to the process-wide table under its name;
// the table is written to the task-timer report when the process exits.
#ifndef TOVRQUORBITTASKTIMER_H
#define TOVRQUORBITTASKTIMER_H

#include "TOVRBaseExport.h"

#include <cstdint>
#include <ostream>
#include <string>

// The value of one timer name in the table.
struct TOVRBASE_EXPORT TOVRTimingData {
    double total = 0.0; // seconds
    std::uint64_t count = 0;
};

// Timers may end on any thread: the table is guarded. A timer that ends after the table is gone
// (during the process's exit) records nothing.
//
// At exit the task-timer report goes to "TimerTasks/<pid>_<random>.txt" (or the directory of
// "KVT_ACTIVE_DIR_OVERRIDE") when the table holds any entry; with "KVT_GET_PERFORMANCE_RESULTS"
// on, the whole run's time is appended to a file named from the test harness's variables.
// "KVT_FORCE_ONE_TIMER" set at load runs one timer, "ForceOneEvent", so that the report is
// written whatever else is timed. Neither file is opened through a link planted in its place.
class TOVRBASE_EXPORT TOVRQuorbitTaskTimer {
public:
    explicit TOVRQuorbitTaskTimer(std::string const& name);
    ~TOVRQuorbitTaskTimer();
    TOVRQuorbitTaskTimer(TOVRQuorbitTaskTimer const&) = delete;
    TOVRQuorbitTaskTimer& operator=(TOVRQuorbitTaskTimer const&) = delete;

    // For every name, in the table's order: "Total <name> : <total>", "Count <name> : <count>",
    // "Avg <name> : <total / count>", each line flushed, numbers in the stream's own format.
    static void PrintTimers(std::ostream& out);

private:
    std::int64_t _start; // steady clock, nanoseconds
    std::int64_t _end;   // 0 until the timer ends
    std::string _name;
};

#endif
