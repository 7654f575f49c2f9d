#include "TOVRVerbose.h"

#include "TOVRPrinterSupport.h"

using tovrevents::PrinterEvent;

namespace {

std::atomic<int> _TOVRVerboseTab{0};

} // namespace

TOVRVerbose::~TOVRVerbose() = default;

void TOVRVerbose::Printf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithHeader, tovrevents::TabLevel(_TOVRVerboseTab), format);
}

void TOVRVerbose::NoTabPrintf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::MessageWithHeader, 0, format);
}

void TOVRVerbose::PrintPointArray(float* points, int count) {
    tovrevents::PrintPointLines(&TOVRVerbose::Printf, points, count);
}

void TOVRVerbose::Print3x4Matrix(double* m) {
    tovrevents::Print3x4Lines(&TOVRVerbose::Printf, m);
}

void TOVRVerbose::Print4x4Matrix(float* m) {
    tovrevents::Print4x4Lines(&TOVRVerbose::Printf, m);
}

void TOVRVerbose::Tab() {
    tovrevents::RaiseTab(_TOVRVerboseTab);
}

void TOVRVerbose::Untab() {
    tovrevents::LowerTab(_TOVRVerboseTab);
}
