// TOVRStandardThreadPoolImpl: the library's own pool on standard threads, which
// TOVRSingletonThreadPool drives instead of the kernel pool when "TOVKVT_USE_TESK_THREADS" reads as
// false at load. Jobs wait in one first-in, first-out queue for N - 1 workers (one when N is 1);
// every worker starts the modeller for itself and takes its id before any worker takes a job.
#ifndef TOVRSTANDARDTHREADPOOLIMPL_H
#define TOVRSTANDARDTHREADPOOLIMPL_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRPair.h"
#include "TOVRThreadJob.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// The determinism queue, the out-of-memory flag and the session resolutions belong to the class,
// not to one pool object: one pool object is in use at a time.
class TOVRBASE_EXPORT TOVRStandardThreadPoolImpl {
public:
    // How a worker's last failed job failed; kept per thread id and passed back to the caller.
    enum UncaughtException_t {
        UNCAUGHT_NONE = 0,
        UNCAUGHT_OTHER = 1,
        UNCAUGHT_OUT_OF_MEMORY = 2,
        UNCAUGHT_ABORT = 3
    };

    // Multi-threading off and N 0 until Initialize: a job handed in before it is not run.
    TOVRStandardThreadPoolImpl();
    // Stops and joins workers that still run.
    ~TOVRStandardThreadPoolImpl();
    TOVRStandardThreadPoolImpl(TOVRStandardThreadPoolImpl const&) = delete;
    TOVRStandardThreadPoolImpl& operator=(TOVRStandardThreadPoolImpl const&) = delete;

    // The kernel part (as SetLocaleAndStartModeller), the session resolutions for the calling
    // thread, and N ("KVT_FORCE_NO_TESK_THREADS", "KVT_NUM_THREADS", forced determinism); creates
    // no worker. An unreadable "KVT_NUM_THREADS" throws the parser's TOVRException after the
    // kernel part has been taken back.
    void Initialize(bool multiThreaded);
    // Counted: the kernel for the calling thread, inside the kernel's thread-safe region, which
    // stays open until the last of the pool's kernel acquisitions is released. No locale changes.
    void SetLocaleAndStartModeller();
    void ResetLocaleAndStopModeller();

    // Nothing while multi-threading is off. Otherwise the workers are created if need be (a
    // failed creation ends those already made and passes the standard library's error on) and
    // the job is queued; under forced determinism it waits in order for WaitForAllCurrentJobs.
    void EnqueueJobs(TOVRThreadJob* job, void* argument);
    // Creates the workers, once, while multi-threading is on.
    void doInitialize();

    // See TOVRSingletonThreadPool::WaitForAllCurrentJobs. Under forced determinism the jobs run
    // here on the calling thread first, in their order, outside the capture: a job that throws
    // passes its exception straight out, and the jobs after it wait for the next call.
    void WaitForAllCurrentJobs();
    // Waits until no job is queued or running, without passing failures back.
    void WaitForAllTasks();
    // Stops and joins the workers; N 0, multi-threading off.
    void TerminateThreadQueue();
    // Waits for the jobs, ends the workers and takes the kernel part back. Jobs still waiting for
    // a determinism wait are dropped.
    void Shutdown();

    int GetCurrentThreadID() const;
    int GetThreadCount() const;
    bool IsMTEnabled() const;
    // Whether the pool's kernel part is started.
    bool IsReadyForUse();
    int GetNumberOfProcessors() const;
    static void CacheSessionValues(double position, double fitting);

    // Runs a record through the capture of a job's failure on the calling thread, as a worker
    // does; under forced determinism the determinism queue instead, in order.
    void process(void* record);
    void NormalProcess(void* record);
    void DeterministicProcess();

private:
    typedef TOVRPair<TOVRThreadJob*, void*> Record;

    void InitializeThreads(unsigned long n);
    void ThreadRun();
    void AssignUniqueThreadIds();
    // Joins the workers after the stop flag is set, and puts the creation state back.
    void JoinWorkers();

    std::vector<std::thread> _workers;
    std::deque<Record> _jobs;
    std::mutex _queueMutex;
    std::condition_variable _queueCondition; // wakes the workers
    std::atomic<bool> _stop;
    std::atomic<bool> _isMTEnabled;
    bool _isStarted; // the workers exist
    std::atomic<bool> _isKernelStarted;
    std::atomic<int> _numThreads;
    TOVRDynamicArray<UncaughtException_t> _uncaughtExceptions; // by thread id, 0..N
    std::mutex _modellerMutex; // the workers' modeller starts and stops, one at a time
    std::mutex _startMutex;
    std::condition_variable _startCondition; // a worker has started, or all have
    std::condition_variable _doneCondition;  // with the queue mutex: nothing queued or running
    std::atomic<unsigned long> _startedWorkers;
    std::atomic<bool> _allStarted;
    std::atomic<long long> _pending; // jobs queued or running
    std::atomic<int> _idCounter;
    std::mutex _idMutex;

    static thread_local int _threadId;
    // The pool's kernel acquisitions, and whether it has the thread-safe region open; changed by
    // the controlling thread only.
    static int _threadSafeCount;
    static bool _isThreadSafetyEnabled;
};

// True when the variable is set and its first character is T, t, Y, y or 1.
TOVRBASE_EXPORT bool GetBoolEnvVar(char const* name);
// 0 when the variable is not set or empty; otherwise the whole value as a 32-bit integer of the
// "C" locale, and TOVRException when it is none.
TOVRBASE_EXPORT int GetIntEnvVar(char const* name);

#endif
