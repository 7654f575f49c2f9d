#include "TOVRSingletonThreadPool.h"

#include "TOVRAtomicCounter.h"
#include "TOVREnvironment.h"
#include "TOVRStandardThreadPoolImpl.h"
#include "TOVRString.h"
#include "TOVRTeskKernel.h"
#include "TOVRTeskSetUp.h"
#include "TOVRTeskThreadPoolImpl.h"
#include "TOVRUnrecoverableError.h"

#include <atomic>

namespace {

// Only a variable that is present and reads as false chooses the standard pool.
bool ChooseTeskPool() {
    bool useTesk = false;
    return !TOVREnvironment::GetVariable(TOVRString("TOVKVT_USE_TESK_THREADS"), useTesk)
                .IsSuccess() ||
           useTesk;
}

// In this order at load: the kernel's memory manager, then the pool choice, fixed for the life of
// the process.
TOVRTeskSetUp const g_teskSetUp;
bool const g_useTeskPool = ChooseTeskPool();

TOVRAtomicCounter g_useCount(0);
TOVRAtomicCounter g_kernelUseCount(0);
std::atomic<bool> g_isReady{false};
// Set by the kernel release that brought the count to 0 or below, for the rest of the process.
std::atomic<bool> g_kernelShutDown{false};

// Made on first use; any thread may be the first to ask.
TOVRTeskThreadPoolImpl& TeskPool() {
    static TOVRTeskThreadPoolImpl pool;
    return pool;
}

TOVRStandardThreadPoolImpl& StandardPool() {
    static TOVRStandardThreadPoolImpl pool;
    return pool;
}

} // namespace

void TOVRSingletonThreadPool::Initialize(bool multiThreaded) {
    if (g_useCount.AtomicIncrement() != 1) return;
    try {
        if (g_useTeskPool)
            TeskPool().Initialize(multiThreaded);
        else
            StandardPool().Initialize(multiThreaded);
    } catch (...) {
        // The pool has taken its kernel start back; a later Initialize must try again.
        g_useCount.AtomicDecrement();
        throw;
    }
    g_isReady.store(true);
}

void TOVRSingletonThreadPool::Shutdown() {
    if (g_useCount.AtomicDecrement() != 0) return;
    if (g_useTeskPool)
        TeskPool().Shutdown();
    else
        StandardPool().Shutdown();
    g_isReady.store(false);
}

void TOVRSingletonThreadPool::InitializeKernel() {
    // While an unrecoverable error is already in flight the acquire goes on.
    if (g_kernelShutDown.load() && TOVRUnrecoverableError::ClaimWithinThrow())
        throw TOVRUnrecoverableError();
    g_kernelUseCount.AtomicIncrement();
    if (g_useTeskPool)
        TOVRTeskKernel::StartMainThread();
    else
        StandardPool().SetLocaleAndStartModeller();
}

void TOVRSingletonThreadPool::ShutdownKernel() {
    if (g_kernelUseCount.AtomicDecrement() <= 0) g_kernelShutDown.store(true);
    if (g_useTeskPool)
        TOVRTeskKernel::StopMainThread();
    else
        StandardPool().ResetLocaleAndStopModeller();
}

void TOVRSingletonThreadPool::Enqueue(TOVRThreadJob* job, void* argument) {
    if (g_useTeskPool)
        TeskPool().Enqueue(job, argument);
    else
        StandardPool().EnqueueJobs(job, argument);
}

void TOVRSingletonThreadPool::WaitForAllCurrentJobs() {
    if (g_useTeskPool)
        TeskPool().WaitForAllCurrentJobs();
    else
        StandardPool().WaitForAllCurrentJobs();
}

int TOVRSingletonThreadPool::GetCurrentThreadID() {
    return g_useTeskPool ? TeskPool().GetCurrentThreadID() : StandardPool().GetCurrentThreadID();
}

int TOVRSingletonThreadPool::GetThreadCount() {
    return g_useTeskPool ? TeskPool().GetThreadCount() : StandardPool().GetThreadCount();
}

bool TOVRSingletonThreadPool::IsMTEnabled() {
    return g_useTeskPool ? TeskPool().IsMTEnabled() : StandardPool().IsMTEnabled();
}

void TOVRSingletonThreadPool::CacheSessionValues(double position, double fitting) {
    if (g_useTeskPool)
        TOVRTeskThreadPoolImpl::CacheSessionValues(position, fitting);
    else
        TOVRStandardThreadPoolImpl::CacheSessionValues(position, fitting);
}

void TOVRSingletonThreadPool::AddInitializerCallback(ThreadInitializerCallback_t* hook) {
    if (g_useTeskPool) TeskPool().AddInitializerCallback(hook);
}

void TOVRSingletonThreadPool::RemoveInitializerCallback(ThreadInitializerCallback_t* hook) {
    if (g_useTeskPool) TeskPool().RemoveInitializerCallback(hook);
}

bool TOVRSingletonThreadPool::IsReadyForUse() {
    return g_isReady.load();
}

bool TOVRSingletonThreadPool::HasKernelBeenInitialized() {
    return TOVRTeskKernel::IsReadyForUse();
}

bool TOVRSingletonThreadPool::IsTeskThreadpoolBeingUsed() {
    return g_useTeskPool;
}
