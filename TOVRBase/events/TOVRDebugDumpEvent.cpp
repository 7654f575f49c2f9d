/*
 * Carries a type and an index to the listeners and reports them on one line, such as "Debug Dump
 * RepLinkerMap 3".
 */
#include "TOVRDebugDumpEvent.h"

#include "TOVREventText.h"
#include "TOVRStreamFormatter.h"

#include <memory>

TOVRDebugDumpEvent::TOVRDebugDumpEvent(dumpType type, int index)
    : TOVRDebugEvent("%s", ""), _type(type), _index(index) {
    SetEventName("Debug Dump");
}

void TOVRDebugDumpEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    tovrevents::WriteFormattedReport(stream, [this](TOVRStreamFormatter& f) {
        // Any type but RepLinkerMap still reports its index: type 5 with index 3 reads "Debug Dump
        // unknown 3".
        f << GetEventName() << (_type == RepLinkerMap ? " RepLinkerMap " : " unknown ") << _index
          << f.endline;
    });
}

void TOVRDebugDumpEvent::Fire(dumpType type, int index) {
    tovrevents::RaiseEvent(std::make_unique<TOVRDebugDumpEvent>(type, index));
}
