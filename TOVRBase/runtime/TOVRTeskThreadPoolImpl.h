// TOVRTeskThreadPoolImpl: the default pool behind TOVRSingletonThreadPool. It runs the callers'
// jobs on the workers of the modelling kernel's worker service, started by the first Enqueue;
// every worker starts the modeller for itself, applies the cached session resolutions and runs
// the registered hooks, the first of which gives it its thread id (1..N, in the order in which the
// workers start).
#ifndef TOVRTESKTHREADPOOLIMPL_H
#define TOVRTESKTHREADPOOLIMPL_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRPair.h"
#include "TOVRSingletonThreadPool.h"
#include "TOVRThreadJob.h"

#include "tovtesk.h"

#include <atomic>

// The hook list, the pending hooks of the running workers, the determinism queue, the
// out-of-memory flag and the session resolutions belong to the class, not to one pool object:
// one pool object is in use at a time.
class TOVRBASE_EXPORT TOVRTeskThreadPoolImpl : public thread_work_base {
public:
    // How a worker's last failed job failed; kept per thread id and passed back to the caller.
    enum UncaughtException_t {
        UNCAUGHT_NONE = 0,
        UNCAUGHT_OTHER = 1,
        UNCAUGHT_OUT_OF_MEMORY = 2,
        UNCAUGHT_ABORT = 3
    };

    // Multi-threading off and N 0 until Initialize: a job handed in before it is not run.
    TOVRTeskThreadPoolImpl();
    // Ends workers that still run.
    ~TOVRTeskThreadPoolImpl() override;

    // Starts the kernel for the calling thread and configures N ("KVT_FORCE_NO_TESK_THREADS",
    // "KVT_NUM_THREADS", forced determinism); starts no worker. An unreadable "KVT_NUM_THREADS"
    // throws the parser's TOVRException after the kernel start has been taken back.
    void Initialize(bool multiThreaded);
    // Starts the N workers, once, while multi-threading is on.
    void doInitialize();
    // Nothing while multi-threading is off. Otherwise the workers are started if need be and the
    // job goes to them; under forced determinism it waits in order for WaitForAllCurrentJobs.
    void Enqueue(TOVRThreadJob* job, void* argument);
    // See TOVRSingletonThreadPool::WaitForAllCurrentJobs. Under forced determinism one worker
    // runs the jobs handed in, one after another in their order, here.
    void WaitForAllCurrentJobs();

    // The kernel hands each item to one worker: a job record of Enqueue, or the signal to run
    // the determinism queue.
    void process(void* item) override;
    // Runs one record of Enqueue (and frees it) on the calling worker, after the worker's
    // pending hooks.
    void NormalProcess(void* record);
    // Runs the determinism queue in order on the calling worker.
    void DeterministicProcess();

    int GetCurrentThreadID() const;
    int GetThreadCount() const;
    bool IsMTEnabled() const;
    int GetNumberOfProcessors() const;
    static void CacheSessionValues(double position, double fitting);

    // Both wait for the running jobs first. A hook added while the workers run also begins in
    // each worker before its next job, or at its stop.
    void AddInitializerCallback(TOVRSingletonThreadPool::ThreadInitializerCallback_t* hook);
    void RemoveInitializerCallback(TOVRSingletonThreadPool::ThreadInitializerCallback_t* hook);

    // Waits for the jobs, ends the workers (ids are handed out from 1 again afterwards) and
    // releases the kernel; N 0, multi-threading off. Jobs still waiting for a determinism wait
    // are dropped.
    void Shutdown();

private:
    // A record's job, after the calling worker's pending hooks, with its failure recorded.
    void RunRecord(TOVRPair<TOVRThreadJob*, void*> const& record);

    std::atomic<bool> _isMTEnabled;
    bool _isStarted; // the workers run
    std::atomic<int> _numThreads;
    TOVRDynamicArray<UncaughtException_t> _uncaughtExceptions; // by thread id, 0..N
};

// The start and stop functions of the kernel's workers (both return 1): the start starts the
// modeller for the worker, applies the session resolutions and begins every hook, oldest first;
// the stop begins the worker's pending hooks, ends every hook, newest first (the thread id last,
// even when a hook throws), and stops the worker's modeller.
TOVRBASE_EXPORT int TOVRTeskKernel_StartWorkerThread();
TOVRBASE_EXPORT int TOVRTeskKernel_StopWorkerThread();

#endif
