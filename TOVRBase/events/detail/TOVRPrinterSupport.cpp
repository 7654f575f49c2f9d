/*
 * Builds a printer's text on the stack, wraps it in the event that matches the printer's kind and
 * raises it. The point and matrix helpers raise nothing themselves: they call the printer's own
 * Printf once per line, so the indentation and kind come from there.
 */
#include "TOVRPrinterSupport.h"

#include "TOVRAssertEvent.h"
#include "TOVRDebugEvent.h"
#include "TOVRErrorEvent.h"
#include "TOVREventText.h"
#include "TOVRMessageEvent.h"
#include "TOVRTestEvent.h"
#include "TOVRWarningEvent.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace tovrevents {

namespace {

std::unique_ptr<TOVMEvent> MakeEvent(PrinterEvent kind, char const* text) {
    switch (kind) {
    case PrinterEvent::MessageWithHeader:
        return std::make_unique<TOVRMessageEvent>(text, true, false);
    case PrinterEvent::MessageWithoutHeader:
        return std::make_unique<TOVRMessageEvent>(text, false, false);
    case PrinterEvent::Warning:
        // The text is already expanded, so it goes in as an argument: a '%' in it must not be read
        // as a format again.
        return std::make_unique<TOVRWarningEvent>("%s", text);
    case PrinterEvent::Test:
        return std::make_unique<TOVRTestEvent>("%s", text);
    case PrinterEvent::Debug:
        return std::make_unique<TOVRDebugEvent>("%s", text);
    case PrinterEvent::Assert:
        return std::make_unique<TOVRAssertEvent>("%s", text);
    case PrinterEvent::Error:
        return std::make_unique<TOVRErrorEvent>("%s", text);
    }
    // Reached just for a value that is none of the enumerators.
    return nullptr;
}

} // namespace

void PrintEvent(PrinterEvent kind, int tab, char const* format, va_list arguments) {
    if (format == nullptr) return;
    char buffer[kTextBufferSize];
    // In 64 bits, and never more than the buffer holds: a huge counter leaves a full buffer of
    // spaces, with the text cut away.
    std::size_t const indent =
        tab > 0 ? std::min<std::size_t>(static_cast<std::size_t>(tab) * 3, sizeof buffer - 1) : 0;
    // Tab 2 gives 6 spaces and leaves 1018 bytes for the text; tab 1000 is held to 1023 spaces,
    // leaving one byte for the terminator that FormatInto writes.
    std::memset(buffer, ' ', indent);
    FormatInto(buffer + indent, sizeof buffer - indent, format, arguments);
    RaiseEvent(MakeEvent(kind, buffer));
}

void PrintEventText(PrinterEvent kind, char const* text) {
    if (text != nullptr) RaiseEvent(MakeEvent(kind, text));
}

void PrintPointLines(PrintfFunction printf, float const* points, int count) {
    if (points == nullptr) return;
    for (int i = 0; i < count; ++i) {
        float const* p = points + 3 * static_cast<std::size_t>(i);
        printf("{%6.3f, %6.3f, %6.3f}\n", p[0], p[1], p[2]);
    }
}

// The values lie column by column, so a printed row steps by 3: row 1 shows m[1], m[4] and m[7].
void Print3x3Lines(PrintfFunction printf, float const* m) {
    if (m == nullptr) return;
    for (int r = 0; r < 3; ++r)
        printf("[%05.3f, %05.3f, %05.3f]\n", m[r], m[r + 3], m[r + 6]);
}

void Print3x4Lines(PrintfFunction printf, double const* m) {
    if (m == nullptr) return;
    for (int r = 0; r < 3; ++r)
        printf("[%05.3f, %05.3f, %05.3f, %05.3f]\n", m[r], m[r + 3], m[r + 6], m[r + 9]);
}

// Columns of four here, so the step is 4: row 1 shows m[1], m[5], m[9] and m[13].
void Print4x4Lines(PrintfFunction printf, float const* m) {
    if (m == nullptr) return;
    for (int r = 0; r < 4; ++r)
        printf("[%6.3f, %6.3f, %6.3f, %6.3f]\n", m[r], m[r + 4], m[r + 8], m[r + 12]);
}

} // namespace tovrevents
