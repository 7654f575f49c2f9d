#include "TOVRWarning.h"

#include "TOVRPrinterSupport.h"

using tovrevents::PrinterEvent;

namespace {

std::atomic<int> _TOVRWarningTab{0};

} // namespace

TOVRWarning::~TOVRWarning() = default;

void TOVRWarning::Printf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::Warning, tovrevents::TabLevel(_TOVRWarningTab), format);
}

void TOVRWarning::NoTabPrintf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::Warning, 0, format);
}

void TOVRWarning::PrintPointArray(float* points, int count) {
    tovrevents::PrintPointLines(&TOVRWarning::Printf, points, count);
}

void TOVRWarning::Print3x4Matrix(double* m) {
    tovrevents::Print3x4Lines(&TOVRWarning::Printf, m);
}

void TOVRWarning::Print4x4Matrix(float* m) {
    tovrevents::Print4x4Lines(&TOVRWarning::Printf, m);
}

void TOVRWarning::Tab() {
    tovrevents::RaiseTab(_TOVRWarningTab);
}

void TOVRWarning::Untab() {
    tovrevents::LowerTab(_TOVRWarningTab);
}
