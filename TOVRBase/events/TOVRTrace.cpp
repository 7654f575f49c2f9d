#include "TOVRTrace.h"

#include "TOVREnvironment.h"
#include "TOVRPrinterSupport.h"
#include "TOVRString.h"

using tovrevents::PrinterEvent;

TOVRTrace::TOVRTrace(char const* category) : enabled(false) {
    TOVRString categories;
    TOVREnvironment::GetVariable(TOVRString("TOVRLoggers"), categories);
    // An unset variable holds no category, not even the empty one.
    enabled = categories.length() > 0 && categories.indexOf(TOVRString(category), 0) >= 0;
}

TOVRTrace::~TOVRTrace() {
    enabled = false;
}

void TOVRTrace::Printf(TOVRTraceLevel level, char const* format, ...) {
    if (!enabled) return;
    PrinterEvent kind;
    switch (level) {
    case TOVRTraceDebug:
        kind = PrinterEvent::Debug;
        break;
    case TOVRTraceMessage:
        kind = PrinterEvent::MessageWithHeader;
        break;
    case TOVRTraceError:
        kind = PrinterEvent::Error;
        break;
    default:
        return;
    }
    TOVR_PRINT(kind, 0, format);
}
