// TOVRThreadJob: a piece of work that a caller hands to the thread pools, with an argument of its
// own for each hand-in. The pools never delete a job: it stays the caller's.
#ifndef TOVRTHREADJOB_H
#define TOVRTHREADJOB_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRThreadJob {
public:
    virtual ~TOVRThreadJob();
    // Runs on a worker thread (or, where the pool says so, on the calling thread). What it
    // throws never leaves the worker: the pool records it, and the caller's wait passes it back.
    virtual void Run(void* argument) = 0;
};

#endif
