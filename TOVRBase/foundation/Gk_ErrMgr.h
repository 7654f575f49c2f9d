// Gk_ErrMgr: the process-wide abort request that a host sets from any thread and that the
// library's checking points turn into a TOVRAbortException; raise of Gk_Exception; assertion hooks.
#ifndef GK_ERRMGR_H
#define GK_ERRMGR_H

#include "TOVRBaseExport.h"

#include <atomic>

class Gk_Exception;

class TOVRBASE_EXPORT Gk_ErrMgr {
public:
    static void setAbort();
    static bool shouldAbort();
    // Consumes a pending abort request: throws TOVRAbortException once, unless an unrecoverable
    // error is already in flight (then the request is dropped silently). Inline and one relaxed
    // load while no request is pending: point arithmetic runs this check on every operation.
    static void checkAbort() {
        if (_abortRequested.load(std::memory_order_relaxed)) consumeAbort();
    }
    // Reports the exception as an error event, then throws a copy of it.
    [[noreturn]] static void raise(Gk_Exception const& exception);
    // Failed assertions go on: the hooks do nothing.
    static void doAssert(char const* sourceFile, int line);
    static void trap();

private:
    static void consumeAbort();

    static std::atomic<bool> _abortRequested;
};

#endif
