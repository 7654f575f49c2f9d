// TOVRTest: the printf-style printer of test output: each call raises one test event, indented by
// its own counter.
#ifndef TOVRTEST_H
#define TOVRTEST_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRTest {
public:
    TOVRTest() = default;
    virtual ~TOVRTest();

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

// TOVRTest::Tab and Untab under plain names.
extern "C" TOVRBASE_EXPORT void TOVRTest_Tab();
extern "C" TOVRBASE_EXPORT void TOVRTest_Untab();

#endif
