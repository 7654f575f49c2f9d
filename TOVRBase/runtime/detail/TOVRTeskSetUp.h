// The kernel's memory manager is initialised by the load-time code of every source file that uses
// the kernel, and terminated at unload: each such file defines one of these at file scope, before
// any other of its load-time objects.
#ifndef TOVRTESKSETUP_H
#define TOVRTESKSETUP_H

#include "tovtesk.h"

class TOVRTeskSetUp {
public:
    TOVRTeskSetUp() { initialize_mmgr_system(); }
    ~TOVRTeskSetUp() { terminate_mmgr_system(); }
    TOVRTeskSetUp(TOVRTeskSetUp const&) = delete;
    TOVRTeskSetUp& operator=(TOVRTeskSetUp const&) = delete;
};

#endif
