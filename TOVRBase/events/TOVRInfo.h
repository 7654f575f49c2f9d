// TOVRInfo: the printf-style printer of information for the log: each call raises one message
// event, indented by its own counter.
#ifndef TOVRINFO_H
#define TOVRINFO_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRInfo {
public:
    TOVRInfo() = default;
    virtual ~TOVRInfo();

    // Indented by 3 spaces a level; the text is cut at the 1024-byte buffer. A null format
    // prints nothing. Printf and NoTabPrintf report with the "Message : " header.
    static void Printf(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static void NoTabPrintf(char const* format, ...) __attribute__((format(printf, 1, 2)));
    // Indented, without the header.
    static void PrintfAsItIs(char const* format, ...) __attribute__((format(printf, 1, 2)));
    // The text itself, neither formatted nor indented, without the header.
    static void PrintfRaw(char const* text);

    // One indented line each: count points of three floats; matrices stored column by column.
    static void PrintPointArray(float* points, int count);
    static void Print3x3Matrix(float* m);
    static void Print3x4Matrix(double* m);
    static void Print4x4Matrix(float* m);

    // The counter is not bounded: below 1 nothing is indented.
    static void Tab();
    static void Untab();
};

// TOVRInfo::NoTabPrintf under a plain name.
extern "C" TOVRBASE_EXPORT void TOVRInfo_NoTabPrintf(char const* format, ...)
    __attribute__((format(printf, 1, 2)));

#endif
