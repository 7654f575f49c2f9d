// TOVRQuillforgeGlobal: tells the translators whether the Quillforge reader library
// "TOVRQFGReader" can be loaded in this installation.
#ifndef TOVRQUILLFORGEGLOBAL_H
#define TOVRQUILLFORGEGLOBAL_H

#include "TOVRBaseExport.h"

// No locks: the answer is unsynchronised process-wide state, used by one thread at a time.
class TOVRBASE_EXPORT TOVRQuillforgeGlobal {
public:
    virtual ~TOVRQuillforgeGlobal();

    // False whenever "TOVRDisableQFG" reads a true word (asked at every call). Otherwise the
    // library is probed once, and that answer kept for the rest of the process: a reader library
    // installed after a failed probe is not seen. A successful probe leaves the library loaded.
    static bool IsQFGReaderAvailable();

private:
    static bool _bQFGReaderSearched;
    static bool _bQFGReaderAvailable;
};

#endif
