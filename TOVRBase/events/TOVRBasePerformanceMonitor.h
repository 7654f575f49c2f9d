// TOVRBasePerformanceMonitor: what the timing logger asks of a performance monitor (the
// process's kernel and user times and its own statistics). This library installs none.
#ifndef TOVRBASEPERFORMANCEMONITOR_H
#define TOVRBASEPERFORMANCEMONITOR_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"

class TOVRBASE_EXPORT TOVRBasePerformanceMonitor {
public:
    TOVRBasePerformanceMonitor();
    virtual ~TOVRBasePerformanceMonitor();

    // TOVR_E_FAILURE in this base.
    virtual TOVRResult PrintStatistics();
    // The process's kernel and user seconds; TOVR_E_FAILURE, both untouched, in this base.
    virtual TOVRResult QueryProcessTimes(double& kernel, double& user);

    // The installed monitor: null, as this library installs none.
    static TOVRBasePerformanceMonitor* Instance();
    // Does nothing.
    static void Clear();
};

#endif
