#include "Gk_ErrMgr.h"

#include "Gk_Exception.h"
#include "TOVRAbortException.h"
#include "TOVRError.h"

#include <atomic>

namespace {

std::atomic<bool> g_abortRequested{false};

} // namespace

void Gk_ErrMgr::setAbort() {
    g_abortRequested.store(true);
}

bool Gk_ErrMgr::shouldAbort() {
    return g_abortRequested.load();
}

void Gk_ErrMgr::checkAbort() {
    // Test and clear in one step, so two threads cannot both take one request.
    if (!g_abortRequested.exchange(false)) return;
    if (TOVRUnrecoverableError::ClaimWithinThrow()) throw TOVRAbortException();
}

void Gk_ErrMgr::raise(Gk_Exception const& exception) {
    // The name is text, never a format.
    TOVRError::Printf("%s", exception.name());
    throw exception;
}

void Gk_ErrMgr::doAssert(char const*, int) {}

void Gk_ErrMgr::trap() {}
