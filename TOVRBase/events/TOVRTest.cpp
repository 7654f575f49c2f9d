#include "TOVRTest.h"

#include "TOVRPrinterSupport.h"

using tovrevents::PrinterEvent;

namespace {

std::atomic<int> _TOVRTestTab{0};

} // namespace

TOVR_PRINTER_DEFINITIONS(TOVRTest, _TOVRTestTab, PrinterEvent::Test)

extern "C" void TOVRTest_Tab() {
    TOVRTest::Tab();
}

extern "C" void TOVRTest_Untab() {
    TOVRTest::Untab();
}
