#include "TOVRTest.h"

#include "TOVRPrinterSupport.h"

using tovrevents::PrinterEvent;

namespace {

std::atomic<int> _TOVRTestTab{0};

} // namespace

TOVRTest::~TOVRTest() = default;

void TOVRTest::Printf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::Test, tovrevents::TabLevel(_TOVRTestTab), format);
}

void TOVRTest::NoTabPrintf(char const* format, ...) {
    TOVR_PRINT(PrinterEvent::Test, 0, format);
}

void TOVRTest::PrintPointArray(float* points, int count) {
    tovrevents::PrintPointLines(&TOVRTest::Printf, points, count);
}

void TOVRTest::Print3x4Matrix(double* m) {
    tovrevents::Print3x4Lines(&TOVRTest::Printf, m);
}

void TOVRTest::Print4x4Matrix(float* m) {
    tovrevents::Print4x4Lines(&TOVRTest::Printf, m);
}

void TOVRTest::Tab() {
    tovrevents::RaiseTab(_TOVRTestTab);
}

void TOVRTest::Untab() {
    tovrevents::LowerTab(_TOVRTestTab);
}

extern "C" void TOVRTest_Tab() {
    TOVRTest::Tab();
}

extern "C" void TOVRTest_Untab() {
    TOVRTest::Untab();
}
