/*
 * Raises formatted information as message events, with or without a header, indented by a counter
 * that belongs to this printer.
 */
#include "TOVRInfo.h"

#include "TOVRPrinterSupport.h"

using tovrevents::PrinterEvent;

namespace {

// One count for the whole process: a Tab on one thread also indents what other threads print.
std::atomic<int> _TOVRInfoTab{0};

} // namespace

TOVR_PRINTER_DEFINITIONS(TOVRInfo, _TOVRInfoTab, PrinterEvent::MessageWithHeader)

void TOVRInfo::PrintfAsItIs(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithoutHeader, tovrevents::TabLevel(_TOVRInfoTab), format);
}

void TOVRInfo::PrintfRaw(char const* text) {
    tovrevents::PrintEventText(PrinterEvent::MessageWithoutHeader, text);
}

void TOVRInfo::Print3x3Matrix(float* m) {
    // Goes through Printf, so matrix lines get the header and current indentation.
    tovrevents::Print3x3Lines(&TOVRInfo::Printf, m);
}

extern "C" void TOVRInfo_NoTabPrintf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithHeader, 0, format);
}
