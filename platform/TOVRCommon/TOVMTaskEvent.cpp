/*
 * Holds a task event's own heap copies of its name and identifier, made by TOVMCopyText and
 * released with delete[].
 */
#include "TOVMTaskEvent.h"

TOVMTaskEvent::TOVMTaskEvent(char const* eventName, char const* taskIdentifier,
                             TOVREventLevel level)
    : TOVMEvent(eventName, level), _taskName(TOVMCopyText(eventName)),
      _taskIdentifier(TOVMCopyText(taskIdentifier)) {
    StampClock();
}

TOVMTaskEvent::~TOVMTaskEvent() {
    delete[] _taskName;
    delete[] _taskIdentifier;
}

long TOVMTaskEvent::GetTaskIdentifier(char*& identifier) const {
    identifier = _taskIdentifier;
    return _taskIdentifier != nullptr ? 0L : 0x1000001L;
}

void TOVMTaskEvent::SetTaskName(char const* name) {
    // The copy is made before the old text is freed, so a name pointing into the current text
    // stays readable.
    char* copy = TOVMCopyText(name);
    delete[] _taskName;
    _taskName = copy;
}

void TOVMTaskEvent::SetTaskIdentifier(char const* identifier) {
    char* copy = TOVMCopyText(identifier);
    delete[] _taskIdentifier;
    _taskIdentifier = copy;
}
