// TOVRPerfTrackerStatus: the process-wide switch of task timing. The timing logger turns it on;
// the end-of-task events are raised only while it is on.
#ifndef TOVRPERFTRACKERSTATUS_H
#define TOVRPERFTRACKERSTATUS_H

#include "TOVRBaseExport.h"

#include <atomic>

class TOVRBASE_EXPORT TOVRPerfTrackerStatus {
public:
    TOVRPerfTrackerStatus();
    virtual ~TOVRPerfTrackerStatus();
    TOVRPerfTrackerStatus(TOVRPerfTrackerStatus const&) = delete;
    TOVRPerfTrackerStatus& operator=(TOVRPerfTrackerStatus const&) = delete;

    // Read by the raisers of end-of-task events on whatever thread raises them: atomic, so that
    // a switch made meanwhile is a plain change of value.
    bool IsPerfTracking() const { return _tracking.load(std::memory_order_relaxed); }
    void SetPerfTracking(bool tracking) { _tracking.store(tracking, std::memory_order_relaxed); }

    // The process's switch; off at load.
    static TOVRPerfTrackerStatus instance;

private:
    std::atomic<bool> _tracking;
};

#endif
