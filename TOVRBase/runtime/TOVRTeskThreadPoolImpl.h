// TOVRTeskThreadPoolImpl: the thread pool that runs jobs on the modelling kernel's worker-thread
// service. For now it declares the failure record each worker leaves behind.
#ifndef TOVRTESKTHREADPOOLIMPL_H
#define TOVRTESKTHREADPOOLIMPL_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRTeskThreadPoolImpl {
public:
    // How a worker's last job failed; kept per thread id and passed back to the caller.
    enum UncaughtException_t {
        UNCAUGHT_NONE = 0,
        UNCAUGHT_OTHER = 1,
        UNCAUGHT_OUT_OF_MEMORY = 2,
        UNCAUGHT_ABORT = 3
    };
};

#endif
