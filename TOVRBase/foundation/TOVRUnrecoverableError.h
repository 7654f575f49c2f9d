// TOVRUnrecoverableError: thrown when the current work cannot go on at all. A process-wide
// within-throw flag keeps a second abort-type error from being thrown while one is in flight.
#ifndef TOVRUNRECOVERABLEERROR_H
#define TOVRUNRECOVERABLEERROR_H

#include "TOVRBaseExport.h"
#include <atomic>

class TOVRBASE_EXPORT TOVRUnrecoverableError {
public:
    static bool GetWithinThrow() { return _isWithinThrow.load(); }
    static void SetWithinThrow(bool withinThrow) { _isWithinThrow.store(withinThrow); }
    // Sets the flag unless it is set already; true when this call set it. Throwers of abort-type
    // errors throw only when it returns true.
    static bool ClaimWithinThrow() {
        bool expected = false;
        return _isWithinThrow.compare_exchange_strong(expected, true);
    }

    // Atomic: an abort is requested, thrown and handled on different threads.
    static std::atomic<bool> _isWithinThrow;
};

#endif
