#include "TOVRWarning.h"

#include "TOVRPrinterSupport.h"

using tovrevents::PrinterEvent;

namespace {

std::atomic<int> _TOVRWarningTab{0};

} // namespace

TOVR_PRINTER_DEFINITIONS(TOVRWarning, _TOVRWarningTab, PrinterEvent::Warning)
