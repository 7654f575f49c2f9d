// TOVRStreamReport: the one way out for the diagnostics of the files and paths classes. It stands
// in for the printers until they exist; then it hands its texts to them.
#ifndef TOVRSTREAMREPORT_H
#define TOVRSTREAMREPORT_H

// Private to the library: nothing here is exported.
#pragma GCC visibility push(hidden)

class TOVRStreamReport {
public:
    // printf-style; the format is always one of the library's own texts, never outside text.
    // The formatted text is cut at 4095 bytes.
    static void Warning(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static void Info(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static void Error(char const* format, ...) __attribute__((format(printf, 1, 2)));
};

#pragma GCC visibility pop
#endif
