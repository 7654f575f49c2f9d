#include "TOVRVerbose.h"

#include "TOVRPrinterSupport.h"

using tovrevents::PrinterEvent;

namespace {

std::atomic<int> _TOVRVerboseTab{0};

} // namespace

TOVR_PRINTER_DEFINITIONS(TOVRVerbose, _TOVRVerboseTab, PrinterEvent::MessageWithHeader)
