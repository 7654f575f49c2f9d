// What the two thread pools share: the capture of a job's failure on the thread that runs it, the
// pass-back of the recorded failures to the waiting caller, the configured thread count, the
// cached session resolutions and the in-order run of the determinism queue.
#ifndef TOVRTHREADPOOLSUPPORT_H
#define TOVRTHREADPOOLSUPPORT_H

#include "TOVRDynamicArray.h"
#include "TOVRPair.h"
#include "TOVRThreadJob.h"

#include <atomic>
#include <deque>
#include <mutex>

// A job and its argument, as handed to a pool.
typedef TOVRPair<TOVRThreadJob*, void*> TOVRThreadJobRecord;

// The failure codes, numbered as both pools' UncaughtException_t.
enum TOVRThreadJobFailure {
    TOVR_JOB_FAILURE_NONE = 0,
    TOVR_JOB_FAILURE_OTHER = 1,
    TOVR_JOB_FAILURE_OUT_OF_MEMORY = 2,
    TOVR_JOB_FAILURE_ABORT = 3
};

// "KVT_NUM_THREADS" beyond this acts as this: a stray value must not start thousands of threads.
constexpr int TOVR_MAX_POOL_THREADS = 1024;

// Runs the record's job (when it holds one) inside the kernel's error trap on the calling thread
// and gives back how it failed. Nothing leaves: a kernel error is reported as an error event;
// TOVRAllocException also sets outOfMemory; TOVRAbortException clears the within-throw flag.
int TOVRRunCapturedJob(TOVRThreadJobRecord const& record, std::atomic<bool>& outOfMemory);

// The capture for the worker with that id: skipped while outOfMemory is set; a failure goes to
// the id's code (to code 0 for an id that has none, so that it is never lost), overwriting it.
template <class Code>
void TOVRRunJobForThread(TOVRThreadJobRecord const& record, TOVRDynamicArray<Code>& codes, int id,
                         std::atomic<bool>& outOfMemory) {
    if (outOfMemory.load()) return;
    int const failure = TOVRRunCapturedJob(record, outOfMemory);
    if (failure == TOVR_JOB_FAILURE_NONE || codes.size() == 0) return;
    codes[id >= 0 && id < codes.size() ? id : 0] = static_cast<Code>(failure);
}

// Throws the failure of a recorded code to the waiting caller (see WaitForAllCurrentJobs).
void TOVRRaiseJobFailure(int failure);

// Clears every code; the code of the highest id that holds one comes back to the caller, after
// outOfMemory is cleared. Nothing happens when no code is set.
template <class Code>
void TOVRPassBackJobFailure(TOVRDynamicArray<Code>& codes, std::atomic<bool>& outOfMemory) {
    int failure = TOVR_JOB_FAILURE_NONE;
    for (Code& code : codes) {
        if (static_cast<int>(code) == TOVR_JOB_FAILURE_NONE) continue;
        failure = static_cast<int>(code);
        code = static_cast<Code>(TOVR_JOB_FAILURE_NONE);
    }
    if (failure == TOVR_JOB_FAILURE_NONE) return;
    outOfMemory.store(false);
    TOVRRaiseJobFailure(failure);
}

// The online processors, 1 when there are fewer than 2.
int TOVRNumberOfOnlineProcessors();

// N for a pool's initialisation: the processors, replaced by a non-zero "KVT_NUM_THREADS" (at
// most TOVR_MAX_POOL_THREADS; TOVRException when it is no integer), 1 under forced determinism.
// A result below 1 turns the pool's multi-threading off.
int TOVRConfiguredThreadCount(bool determinism);

// A pool's cached position and fitting resolutions, applied to each thread that starts work.
class TOVRThreadSessionValues {
public:
    // Each value is kept only when it is above 0.
    void Cache(double position, double fitting);
    // The kept values become the calling thread's TOVresabs and TOVresfit; when either was
    // applied, the thread's curves and surfaces are brought up to them.
    void ApplyToCallingThread();

private:
    std::mutex _lock;
    double _position = -1.0;
    double _fitting = -1.0;
};

// Runs the queue's records in the order handed in, each taken out before it runs: a run that
// throws leaves the records after it for the next time and is itself never run again.
template <class Run>
void TOVRRunInOrder(std::deque<TOVRThreadJobRecord>& queue, Run&& run) {
    while (!queue.empty()) {
        TOVRThreadJobRecord const record = queue.front();
        queue.pop_front();
        run(record);
    }
}

#endif
