// What the printers share: the indented text in the 1024-byte buffer, the event each printer
// raises with it, and the point and matrix lines that go through a printer's own Printf.
#ifndef TOVRPRINTERSUPPORT_H
#define TOVRPRINTERSUPPORT_H

#include <atomic>
#include <cstdarg>

namespace tovrevents {

enum class PrinterEvent {
    MessageWithHeader,
    MessageWithoutHeader,
    Warning,
    Test,
    Debug,
    Assert,
    Error
};

// Formats (tab levels of 3 spaces, none for a tab below 1, then the formatted text, all cut to
// the buffer) and raises one event of the kind with the whole text, taken as it is. A null
// format does nothing.
void PrintEvent(PrinterEvent kind, int tab, char const* format, va_list arguments);
// The text itself, neither indented nor formatted; a null text does nothing.
void PrintEventText(PrinterEvent kind, char const* text);

// The printers' indentation counters. Relaxed: a counter orders nothing else.
inline int TabLevel(std::atomic<int> const& counter) {
    return counter.load(std::memory_order_relaxed);
}
inline void RaiseTab(std::atomic<int>& counter) {
    counter.fetch_add(1, std::memory_order_relaxed);
}
inline void LowerTab(std::atomic<int>& counter) {
    counter.fetch_sub(1, std::memory_order_relaxed);
}

// Each line is one call of printf (the printer's own indented Printf). Null values print
// nothing.
using PrintfFunction = void (*)(char const* format, ...);
void PrintPointLines(PrintfFunction printf, float const* points, int count);
void Print3x3Lines(PrintfFunction printf, float const* m);
void Print3x4Lines(PrintfFunction printf, double const* m);
void Print4x4Lines(PrintfFunction printf, float const* m);

} // namespace tovrevents

// The body of a printer's variadic operation: the arguments handed to Print.
#define TOVR_PRINT(kind, tab, format)                                                              \
    do {                                                                                           \
        va_list arguments;                                                                         \
        va_start(arguments, format);                                                               \
        tovrevents::PrintEvent(kind, tab, format, arguments);                                      \
        va_end(arguments);                                                                         \
    } while (false)

// The operations that the info, warning, verbose and test printers share: destructor, the
// indented and plain Printf, the point and matrix lines, Tab and Untab over counter.
#define TOVR_PRINTER_DEFINITIONS(Class, counter, kind)                                             \
    Class::~Class() = default;                                                                     \
    void Class::Printf(char const* format, ...) {                                                  \
        TOVR_PRINT(kind, tovrevents::TabLevel(counter), format);                                   \
    }                                                                                              \
    void Class::NoTabPrintf(char const* format, ...) {                                             \
        TOVR_PRINT(kind, 0, format);                                                               \
    }                                                                                              \
    void Class::PrintPointArray(float* points, int count) {                                        \
        tovrevents::PrintPointLines(&Class::Printf, points, count);                                \
    }                                                                                              \
    void Class::Print3x4Matrix(double* m) {                                                        \
        tovrevents::Print3x4Lines(&Class::Printf, m);                                              \
    }                                                                                              \
    void Class::Print4x4Matrix(float* m) {                                                         \
        tovrevents::Print4x4Lines(&Class::Printf, m);                                              \
    }                                                                                              \
    void Class::Tab() {                                                                            \
        tovrevents::RaiseTab(counter);                                                             \
    }                                                                                              \
    void Class::Untab() {                                                                          \
        tovrevents::LowerTab(counter);                                                             \
    }

#endif
