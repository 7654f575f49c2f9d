// TOVRTimingLogger: the listener that measures the tasks of a translation. It pairs each end of
// a task with the pending start of the same task identifier, adds the task's elapsed (and, with
// a performance monitor, kernel and user) time to per-task statistics, and prints a summary
// table when it is finalised. Every line goes out through TOVRInfo::Printf.
#ifndef TOVRTIMINGLOGGER_H
#define TOVRTIMINGLOGGER_H

#include "TOVMEventListener.h"
#include "TOVRBaseExport.h"
#include "TOVRHashMap.h"
#include "TOVRStack.h"
#include "TOVRString.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class TOVMTaskEvent;
class TOVRBasePerformanceMonitor;

// The statistics of one task identifier.
struct TOVRBASE_EXPORT TOVRTaskOccurenceInfo {
    int count = 0;
    double elapsed = 0.0; // seconds, summed over the ends measured
    double kernel = 0.0;
    double user = 0.0;
};

// One thread at a time: the logger takes no lock. Under the multi-thread bus the task events of
// a parallel section come after it, in raise order, on the thread that ends the section, with
// the times at which they were raised.
class TOVRBASE_EXPORT TOVRTimingLogger : public TOVMEventListener {
public:
    // Unregistered, nothing pending, no statistics; the detailed trace is switched off.
    TOVRTimingLogger();
    // Finalises the logger (printing the summary when it is registered), forgets the monitor
    // and frees the starts still pending.
    ~TOVRTimingLogger() override;
    TOVRTimingLogger(TOVRTimingLogger const&) = delete;
    TOVRTimingLogger& operator=(TOVRTimingLogger const&) = delete;

    // Prints "Task Timing On" and registers on the process bus, unless registered already.
    void Initialize();
    // Timed events only; events without identifier, with the identifier "Repair", without a
    // time or clock, or of another kind than start and end are left alone. An end without a
    // matching start drops every pending start.
    void HandleEvent(TOVMEvent const& event) override;
    // When registered: prints the summary and leaves the bus. The statistics stay.
    void Finalize();

    bool IsRegistered() const { return _registered; }
    // The statistics of a task identifier; false, info untouched, when it was never measured.
    bool GetStatistics(TOVRString const& identifier, TOVRTaskOccurenceInfo& info) const;
    int GetPendingCount();

    // With "TOVRTaskTiming" on: task timing on (TOVRPerfTrackerStatus), the detailed trace from
    // "TOVRTaskInfoDetailed" when that reads as a switch, and the process's timing logger
    // registered.
    static void SetUp();
    // While task timing is on: finalises the process's timing logger and clears the monitor.
    static void Stop();

    static TOVRTimingLogger _timer;
    // The monitor whose times the logger adds; callers set it, every destructor clears it.
    static TOVRBasePerformanceMonitor* _pMonitor;
    static bool _detailedTaskInfo;

private:
    struct TaskName;
    struct StartRecord;

    // The task name of an identifier text: made once per text, so that the text is converted
    // once, and shared by the texts that convert to one identifier.
    TaskName* NameOf(char const* text);
    TOVMTaskEvent const* AsTaskEvent(TOVMEvent const& event);
    void HandleStart(TaskName& name, long time, unsigned long clock);
    void HandleEnd(TaskName& name, long time, unsigned long clock);
    // Brings the statistics map up to date with the names' statistics.
    void StoreStatistics() const;
    void DropPendingStarts();

    bool _registered;
    TOVRStack _pendingStarts; // StartRecord*, owned
    // Per task identifier. The statistics are kept with the task names and stored here before
    // the map is read (GetStatistics, Finalize), in the order in which the identifiers were
    // first measured.
    mutable TOVRHashMap<TOVRString, TOVRTaskOccurenceInfo> _statistics;
    std::vector<std::unique_ptr<TaskName>> _names;
    std::unordered_map<std::string_view, TaskName*> _namesByText;
    TaskName* _lastName;
    std::vector<StartRecord*> _freeRecords; // owned, for the next starts
    mutable bool _statisticsChanged;
    // The casts of the last event classes seen to the task event.
    struct CastOfType {
        std::type_info const* type = nullptr;
        bool isTask = false;
        std::ptrdiff_t offset = 0;
    };
    static constexpr int kKnownCasts = 4;
    CastOfType _casts[kKnownCasts];
    int _nextCast = 0;
};

#endif
