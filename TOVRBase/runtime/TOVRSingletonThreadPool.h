// TOVRSingletonThreadPool: the one static entry to the library's worker threads. It drives the
// pool chosen when the library loads (the kernel's worker service, or the library's own standard
// threads), counts the callers' initialisations of the pool and their acquisitions of the
// modelling kernel, and passes the failure of a job on a worker back to the controlling thread.
#ifndef TOVRSINGLETONTHREADPOOL_H
#define TOVRSINGLETONTHREADPOOL_H

#include "TOVRBaseExport.h"
#include "TOVRThreadJob.h"

// Thread ids: every thread the pool did not start (the main thread among them) has id 0; the
// workers of the kernel pool have 1..N in the order in which they start, those of the standard
// pool 1..N-1 (1 when N is 1), N being GetThreadCount(). Ids never exceed N.
//
// Initialize, Shutdown, the kernel acquisitions, Enqueue, WaitForAllCurrentJobs, the hooks and
// CacheSessionValues belong to one controlling thread; the thread id, the thread count and the
// multi-threading state may be asked from any thread, workers included.
class TOVRBASE_EXPORT TOVRSingletonThreadPool {
public:
    // A hook that the kernel pool runs in each of its workers: ThreadBegin before the worker's
    // first job (or, for a hook added while the workers run, before its next job or at its stop),
    // ThreadEnd when it stops. Hooks stay their owner's; the pool never deletes one, so the
    // destructor is not virtual and not public.
    class TOVRBASE_EXPORT ThreadInitializerCallback_t {
    public:
        virtual void ThreadBegin() = 0;
        virtual void ThreadEnd() = 0;

    protected:
        ~ThreadInitializerCallback_t() = default;
    };

    // Counted: the first call initialises the pool (which may throw, for an unreadable
    // "KVT_NUM_THREADS": the count and the pool's kernel start are then taken back) and makes the
    // pool ready; later calls only count.
    static void Initialize(bool multiThreaded);
    // The call that brings the count back to 0 shuts the pool down. A call below 0 does nothing
    // but count, and the next Initialize then only brings the count back to 0.
    static void Shutdown();

    // Counted kernel acquire and release for the calling (main) thread. Once a release has
    // brought the count to 0 or below, the kernel is shut down for the rest of the process and
    // InitializeKernel throws TOVRUnrecoverableError (setting the within-throw flag), unless an
    // unrecoverable error is already in flight.
    static void InitializeKernel();
    static void ShutdownKernel();

    // Hands the job and its argument to the pool. While multi-threading is off nothing happens
    // and the job is not run: callers test IsMTEnabled() and run the job themselves.
    static void Enqueue(TOVRThreadJob* job, void* argument);
    // Returns when every job handed in has run; then the failure of the highest thread id that
    // recorded one comes back: TOVRAllocException for memory, TOVRAbortException otherwise
    // (nothing while the within-throw flag is already set), or, inside an armed kernel error
    // trap, the kernel's own out-of-memory or interrupt error.
    static void WaitForAllCurrentJobs();

    static int GetCurrentThreadID();
    // N: 0 before the pool's first initialisation and after its shutdown.
    static int GetThreadCount();
    static bool IsMTEnabled();
    // The position and fitting resolutions every worker applies when it starts; a value is kept
    // only when it is above 0. They outlive a shutdown.
    static void CacheSessionValues(double position, double fitting);

    // Kernel pool only: with the standard pool nothing happens. A null hook adds nothing;
    // removing a hook that was never added changes nothing.
    static void AddInitializerCallback(ThreadInitializerCallback_t* hook);
    static void RemoveInitializerCallback(ThreadInitializerCallback_t* hook);

    static bool IsReadyForUse();
    // Whether the modelling kernel is started for the main thread, whichever pool is chosen.
    static bool HasKernelBeenInitialized();
    // True for the kernel pool: "TOVKVT_USE_TESK_THREADS" was absent, or not false, at load.
    static bool IsTeskThreadpoolBeingUsed();
};

#endif
