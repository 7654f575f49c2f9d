#include "TOVRThreadPoolSupport.h"

#include "TOVRAbortException.h"
#include "TOVRAllocException.h"
#include "TOVRErrorEvent.h"
#include "TOVRStandardThreadPoolImpl.h"
#include "TOVRUnrecoverableError.h"

#include "tovtesk.h"

#include <unistd.h>

namespace {

int KernelErrorFailure(int code) {
    if (code == tovtesk_mmgr_errmod.message_code(8)) return TOVR_JOB_FAILURE_OUT_OF_MEMORY;
    if (code == tovtesk_errorbase_errmod.message_code(15)) return TOVR_JOB_FAILURE_ABORT;
    // Any other kernel error still ended the job: it must not read as success.
    return TOVR_JOB_FAILURE_OTHER;
}

} // namespace

int TOVRRunCapturedJob(TOVRThreadJobRecord const& record, std::atomic<bool>& outOfMemory) {
    int failure = TOVR_JOB_FAILURE_NONE;
    try {
        int const code = tesk_trap([&] {
            if (record.first != nullptr) record.first->Run(record.second);
        });
        // A kernel error with code 0 ends the job silently.
        if (code != 0) {
            TOVRErrorEvent::Fire("Uncaught tesk exception during TOVRThreadJob::Run().");
            failure = KernelErrorFailure(code);
        }
        // An interrupt that came while the job ran is raised once more, out of the trap now, and
        // caught below as an other failure.
        if (tesk_interrupted()) tesk_raise_pending(0, nullptr);
    } catch (TOVRAllocException const&) {
        failure = TOVR_JOB_FAILURE_OUT_OF_MEMORY;
        outOfMemory.store(true);
    } catch (TOVRAbortException const&) {
        // The abort stops here; the waiting caller throws its own.
        TOVRUnrecoverableError::SetWithinThrow(false);
        failure = TOVR_JOB_FAILURE_ABORT;
    } catch (...) {
        failure = TOVR_JOB_FAILURE_OTHER;
    }
    return failure;
}

void TOVRRaiseJobFailure(int failure) {
    if (get_error_mark()->armed == 0) {
        if (failure == TOVR_JOB_FAILURE_OUT_OF_MEMORY) throw TOVRAllocException();
        if (TOVRUnrecoverableError::ClaimWithinThrow()) throw TOVRAbortException();
        return;
    }
    // Inside the caller's kernel trap the failure comes back as the kernel's own error.
    if (failure == TOVR_JOB_FAILURE_OUT_OF_MEMORY) sys_error(tovtesk_mmgr_errmod.message_code(8));
    sys_error(tovtesk_errorbase_errmod.message_code(15));
}

int TOVRNumberOfOnlineProcessors() {
    long const online = sysconf(_SC_NPROCESSORS_ONLN);
    return online < 2 ? 1 : static_cast<int>(online);
}

int TOVRConfiguredThreadCount(bool determinism) {
    int count = TOVRNumberOfOnlineProcessors();
    int const requested = GetIntEnvVar("KVT_NUM_THREADS");
    if (requested != 0)
        count = requested > TOVR_MAX_POOL_THREADS ? TOVR_MAX_POOL_THREADS : requested;
    if (determinism) count = 1;
    return count;
}

void TOVRThreadSessionValues::Cache(double position, double fitting) {
    std::lock_guard<std::mutex> hold(_lock);
    if (position > 0.0) _position = position;
    if (fitting > 0.0) _fitting = fitting;
}

void TOVRThreadSessionValues::ApplyToCallingThread() {
    std::lock_guard<std::mutex> hold(_lock);
    bool applied = false;
    if (_position > 0.0) {
        TOVresabs = _position;
        applied = true;
    }
    if (_fitting > 0.0) {
        TOVresfit = _fitting;
        applied = true;
    }
    if (!applied) return;
    bs2_curve_init();
    bs3_curve_init();
    bs3_surface_init();
}
