// TOVRDebug: the printer of debug output, and a coarse timer for debugging sessions. Only its
// plain Printf form raises events; the indented ones are kept as no-ops for their callers.
#ifndef TOVRDEBUG_H
#define TOVRDEBUG_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRDebug {
public:
    TOVRDebug() = default;
    virtual ~TOVRDebug();

    // Do nothing.
    static void Printf(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static void PrintPointArray(float* points, int count);
    static void Print3x4Matrix(double* m);
    static void Print4x4Matrix(float* m);
    // One debug event with the formatted text (cut at the 1024-byte buffer), never indented.
    static void NoTabPrintf(char const* format, ...) __attribute__((format(printf, 1, 2)));

    // Change a counter that nothing reads.
    static void Tab();
    static void Untab();

    // A token holding the current wall-clock second, or null when no memory is left. The caller
    // owns it and releases it with free().
    static void* StartTimer();
    // Milliseconds since the token was made, at one-second resolution; 0 for a null token. The
    // token stays the caller's.
    static float StopTimer(void* token);
};

// TOVRDebug::Tab and Untab under plain names.
extern "C" TOVRBASE_EXPORT void TOVRDebug_Tab();
extern "C" TOVRBASE_EXPORT void TOVRDebug_Untab();

#endif
