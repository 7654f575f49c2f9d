// TOVRTeskKernel: the library's binding of the modelling kernel for the main thread. It starts and
// stops the kernel under a count, remembers whether the application had started the kernel first,
// and stamps the library's product name and version into the kernel's file information on the
// first start.
#ifndef TOVRTESKKERNEL_H
#define TOVRTESKKERNEL_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"

#include <atomic>

class TOVRBASE_EXPORT TOVRTeskKernel {
public:
    // Counted start for the calling thread. The first start starts the modeller, unless the
    // application had already, and stamps the file information. A failed modeller start gives
    // TOVR_E_FAILURE and an error event; the start still counts (the kernel reads as ready until
    // the matching stop), so that every start stays paired with one stop.
    static TOVRResult StartMainThread();
    // Counted stop; the stop that brings the count to 0 stops the modeller (releasing the base
    // reference the library added, if any) and deletes the record. A stop without a record leaves
    // one with the count -1, so that the next start only brings it back to 0.
    static void StopMainThread();
    // Any thread may ask, also while the main thread starts or stops the kernel. Inline: every
    // allocation through the kernel allocator asks.
    static bool IsReadyForUse() { return _readyForUse.load(std::memory_order_acquire); }
    static bool IsStartedByApplication();
    static TOVRTeskKernel* Get();
    // The modeller start and stop for the calling thread; true when the kernel succeeded.
    static bool StartKernel();
    static bool StopKernel();
    static void SetKernelOptions();
    static void ResetKernelOptions();
    // Deletes the record; the kernel is stopped first only when the record was started and its
    // count is back at 0.
    static void Destroy();

    TOVRTeskKernel();
    ~TOVRTeskKernel();
    TOVRTeskKernel(TOVRTeskKernel const&) = delete;
    TOVRTeskKernel& operator=(TOVRTeskKernel const&) = delete;

    static TOVRTeskKernel* _pInstance;
    // The calling thread's position resolution over its normal resolution, recomputed by every
    // StartMainThread.
    static double _dynamicRangeHigh;

private:
    // Outside the record: allocating threads ask at any time, and the last stop deletes the
    // record.
    static std::atomic<bool> _readyForUse;

    // How the modeller came to be started.
    enum StartedBy { NotKnown = -1, ByLibrary = 0, ByApplication = 1, ByApplicationWithBase = 2 };

    int _startCount;
    int _startedBy;
};

#endif
