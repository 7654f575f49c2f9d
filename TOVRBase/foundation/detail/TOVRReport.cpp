#include "TOVRReport.h"

#include "TOVMEvent.h"
#include "TOVMEventBus.h"

#include <memory>

// Until the library's own text events exist, the reports go out as bare events of the right name
// and level, so that listeners already see them.
void TOVRReport::Error(char const*) {
    TOVMEventBus::Fire(std::make_unique<TOVMEvent>("TOVRErrorEvent", TOVREventLevel::Error));
}

void TOVRReport::Message(char const*) {
    TOVMEventBus::Fire(std::make_unique<TOVMEvent>("TOVRMessageEvent", TOVREventLevel::Message));
}
