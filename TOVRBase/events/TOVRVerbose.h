// TOVRVerbose: the printf-style printer of verbose output. It raises message events (level 50), not
// verbose events, indented by its own counter.
#ifndef TOVRVERBOSE_H
#define TOVRVERBOSE_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRVerbose {
public:
    TOVRVerbose() = default;
    virtual ~TOVRVerbose();

    // Indented by 3 spaces a level; the text is cut at the 1024-byte buffer. A null format
    // prints nothing.
    static void Printf(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static void NoTabPrintf(char const* format, ...) __attribute__((format(printf, 1, 2)));

    // One indented line each: count points of three floats; matrices stored column by column.
    static void PrintPointArray(float* points, int count);
    static void Print3x4Matrix(double* m);
    static void Print4x4Matrix(float* m);

    // The counter is not bounded: below 1 nothing is indented.
    static void Tab();
    static void Untab();
};

#endif
