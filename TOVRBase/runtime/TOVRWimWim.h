// TOVRWimWim: hooks the optional instrumentation plug-in "TOVRWimWimLoad" into the start and the
// end of a host's use of the family, when "KVT_FORCE_WIMWIM" was on at load.
#ifndef TOVRWIMWIM_H
#define TOVRWIMWIM_H

#include "TOVRBaseExport.h"

// The switch is read once, when the library loads, and counts as off in a privileged process. The
// plug-in library is loaded directly, never through the registry, and is always unloadable. No
// locks: used from the host's controlling thread.
class TOVRBASE_EXPORT TOVRWimWim {
public:
    // Loads the plug-in afresh (a plug-in already loaded is unloaded first, without its stop entry)
    // and calls its "TOVRStartWimWim"; a plug-in without that entry is unloaded again. Throws
    // TOVRException when the plug-in cannot be loaded. Nothing while the switch is off.
    static void Start();
    // Calls "TOVRStopWimWim" of the loaded plug-in and unloads it. Nothing while the switch is off
    // or no plug-in is loaded.
    static void Stop();
};

#endif
