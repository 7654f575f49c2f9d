// TOVRCallbackShared: a host-installed callback consulted while an abort is pending.
#ifndef TOVRCALLBACKSHARED_H
#define TOVRCALLBACKSHARED_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRCallbackShared {
public:
    TOVRCallbackShared() {}
    ~TOVRCallbackShared() {}

    // False without a callback or without a pending abort. With both, the callback is asked and
    // TOVRAbortException thrown, unless an unrecoverable error is in flight: then the callback's
    // answer is returned. The abort request stays pending.
    static bool IsAborted();

    // Set once by a host before work starts.
    static bool (*_abortCallback)();
};

#endif
