#include "TOVRAssert.h"

#include "TOVRErrorEvent.h"
#include "TOVREventText.h"
#include "TOVRPrinterSupport.h"

#include <cstdlib>

TOVRAssert::~TOVRAssert() = default;

void TOVRAssert::Printf(char const* format, ...) {
    TOVR_PRINT(tovrevents::PrinterEvent::Assert, 0, format);
}

extern "C" void TOVRAssert(int condition, char const* format, ...) {
    if (condition != 0) return;
    if (format != nullptr) {
        TOVR_RAISE_FORMATTED(TOVRErrorEvent, format);
    }
    // A failure status, so that a test harness or a calling script sees the failed assertion.
    std::exit(EXIT_FAILURE);
}
