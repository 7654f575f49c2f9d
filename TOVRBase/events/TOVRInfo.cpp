#include "TOVRInfo.h"

#include "TOVRPrinterSupport.h"

using tovrevents::PrinterEvent;

namespace {

std::atomic<int> _TOVRInfoTab{0};

} // namespace

TOVRInfo::~TOVRInfo() = default;

void TOVRInfo::Printf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithHeader, tovrevents::TabLevel(_TOVRInfoTab), format);
}

void TOVRInfo::NoTabPrintf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithHeader, 0, format);
}

void TOVRInfo::PrintfAsItIs(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithoutHeader, tovrevents::TabLevel(_TOVRInfoTab), format);
}

void TOVRInfo::PrintfRaw(char const* text) {
    tovrevents::PrintEventText(PrinterEvent::MessageWithoutHeader, text);
}

void TOVRInfo::PrintPointArray(float* points, int count) {
    tovrevents::PrintPointLines(&TOVRInfo::Printf, points, count);
}

void TOVRInfo::Print3x3Matrix(float* m) {
    tovrevents::Print3x3Lines(&TOVRInfo::Printf, m);
}

void TOVRInfo::Print3x4Matrix(double* m) {
    tovrevents::Print3x4Lines(&TOVRInfo::Printf, m);
}

void TOVRInfo::Print4x4Matrix(float* m) {
    tovrevents::Print4x4Lines(&TOVRInfo::Printf, m);
}

void TOVRInfo::Tab() {
    tovrevents::RaiseTab(_TOVRInfoTab);
}

void TOVRInfo::Untab() {
    tovrevents::LowerTab(_TOVRInfoTab);
}

extern "C" void TOVRInfo_NoTabPrintf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithHeader, 0, format);
}
