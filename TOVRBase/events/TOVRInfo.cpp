#include "TOVRInfo.h"

#include "TOVRPrinterSupport.h"

using tovrevents::PrinterEvent;

namespace {

std::atomic<int> _TOVRInfoTab{0};

} // namespace

TOVRInfo::~TOVRInfo() = default;

void TOVRInfo::Printf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithHeader, tovrevents::TabOf(_TOVRInfoTab), format);
}

void TOVRInfo::NoTabPrintf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithHeader, 0, format);
}

void TOVRInfo::PrintfAsItIs(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithoutHeader, tovrevents::TabOf(_TOVRInfoTab), format);
}

void TOVRInfo::PrintfRaw(char const* text) {
    tovrevents::PrintRaw(PrinterEvent::MessageWithoutHeader, text);
}

void TOVRInfo::PrintPointArray(float* points, int count) {
    tovrevents::PrintPointArray(&TOVRInfo::Printf, points, count);
}

void TOVRInfo::Print3x3Matrix(float* m) {
    tovrevents::Print3x3Matrix(&TOVRInfo::Printf, m);
}

void TOVRInfo::Print3x4Matrix(double* m) {
    tovrevents::Print3x4Matrix(&TOVRInfo::Printf, m);
}

void TOVRInfo::Print4x4Matrix(float* m) {
    tovrevents::Print4x4Matrix(&TOVRInfo::Printf, m);
}

void TOVRInfo::Tab() {
    tovrevents::Tab(_TOVRInfoTab);
}

void TOVRInfo::Untab() {
    tovrevents::Untab(_TOVRInfoTab);
}

extern "C" void TOVRInfo_NoTabPrintf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithHeader, 0, format);
}
