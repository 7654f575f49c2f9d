/*
 * Consults the host's callback once an abort is pending, then stops work by exception whatever the
 * answer, if the claim succeeds.
 */
#include "TOVRCallbackShared.h"

#include "Gk_ErrMgr.h"
#include "TOVRAbortException.h"

bool (*TOVRCallbackShared::_abortCallback)() = nullptr;

bool TOVRCallbackShared::IsAborted() {
    bool (*callback)() = _abortCallback;
    if (callback == nullptr || !Gk_ErrMgr::shouldAbort()) return false;
    bool const answer = callback();
    if (TOVRUnrecoverableError::ClaimWithinThrow()) throw TOVRAbortException();
    return answer;
}
