// TOVRMProcSystemBase: the multi-process settings of a translation: whether work may be spread
// over child processes, how many processes the host asks for, whether this process is a child. On
// this platform the two enabling settings take effect only once the host has called
// AllowNonWindowsPlatform().
#ifndef TOVRMPROCSYSTEMBASE_H
#define TOVRMPROCSYSTEMBASE_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRMProcSystemBase {
public:
    // Unlocks the two setters below, for the rest of the process.
    static void AllowNonWindowsPlatform();
    // Each does nothing before AllowNonWindowsPlatform().
    static void SetMultiProcessMode(bool on);
    static void SetNumberOfProcessorsToUseRequested(unsigned int count);

    static bool IsMultiProcessAllowed();
    static unsigned int GetNumberOfProcessorsToUseRequested();
    static void SetAsChildProcess();
    static void SetAsParentProcess();
    static bool IsChildProcess();
    static bool IsDebugInSingleProcess();

    static unsigned int _nProcessorsToUseRequested;
    // Read only: nothing in the library sets it.
    static bool _debugInSingleProcess;
    static bool _isMultiProcOn;
    static bool _isChildProcess;
    static bool _allowNonWindows;
};

#endif
