// TOVRKvtTeskDepthCounter: counts how deeply the calling thread is nested in kernel calls, for the
// sibling libraries; the library itself reads neither value.
#ifndef TOVRKVTTESKDEPTHCOUNTER_H
#define TOVRKVTTESKDEPTHCOUNTER_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRKvtTeskDepthCounter {
public:
    // One level deeper on the calling thread for the object's life.
    TOVRKvtTeskDepthCounter();
    ~TOVRKvtTeskDepthCounter();
    TOVRKvtTeskDepthCounter(TOVRKvtTeskDepthCounter const&) = delete;
    TOVRKvtTeskDepthCounter& operator=(TOVRKvtTeskDepthCounter const&) = delete;

    // The calling thread's depth; 0 in every new thread.
    static int GetCurrentDepthCount();
    // False when "KVT_DO_NOT_PROPAGATE_ACCESS_VIOLATIONS" was on when the library loaded.
    static bool ShouldPropagateAccessViolations();
};

#endif
