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
    struct StartRecord;

    void HandleStart(TOVRString const& identifier, long time, unsigned long clock);
    void HandleEnd(TOVRString const& identifier, long time, unsigned long clock);
    void DropPendingStarts();

    bool _registered;
    TOVRStack _pendingStarts; // StartRecord*, owned
    TOVRHashMap<TOVRString, TOVRTaskOccurenceInfo> _statistics;
};

#endif
