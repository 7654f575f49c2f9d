// TOVRAssert: the printer of assertion texts, and the free TOVRAssert that reports a failed
// condition and ends the process.
#ifndef TOVRASSERT_H
#define TOVRASSERT_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRAssert {
public:
    TOVRAssert() = default;
    virtual ~TOVRAssert();

    // One assertion event with the formatted text (cut at the 1024-byte buffer), never
    // indented. A null format prints nothing.
    static void Printf(char const* format, ...) __attribute__((format(printf, 1, 2)));
};

// A non-zero condition does nothing. Zero raises the formatted text as an error event and ends
// the process with a failure status (after the usual exit processing, so logs are complete).
// The function hides the class's name: write `class TOVRAssert` for an object of the class.
extern "C" TOVRBASE_EXPORT void TOVRAssert(int condition, char const* format, ...)
    __attribute__((format(printf, 2, 3)));

#endif
