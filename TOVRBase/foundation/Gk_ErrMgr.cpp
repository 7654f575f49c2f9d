#include "Gk_ErrMgr.h"

#include "Gk_Exception.h"
#include "TOVRAbortException.h"
#include "TOVRError.h"

#include <atomic>

std::atomic<bool> Gk_ErrMgr::_abortRequested{false};

void Gk_ErrMgr::setAbort() {
    _abortRequested.store(true);
}

bool Gk_ErrMgr::shouldAbort() {
    return _abortRequested.load();
}

void Gk_ErrMgr::consumeAbort() {
    // Test and clear in one step, so two threads cannot both take one request.
    if (!_abortRequested.exchange(false)) return;
    if (TOVRUnrecoverableError::ClaimWithinThrow()) throw TOVRAbortException();
}

void Gk_ErrMgr::raise(Gk_Exception const& exception) {
    // The name is text, never a format.
    TOVRError::Printf("%s", exception.name());
    throw exception;
}

void Gk_ErrMgr::doAssert(char const*, int) {}

void Gk_ErrMgr::trap() {}
