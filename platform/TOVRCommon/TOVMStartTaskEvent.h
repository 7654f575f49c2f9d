// TOVMStartTaskEvent: the start of a task.
#ifndef TOVMSTARTTASKEVENT_H
#define TOVMSTARTTASKEVENT_H

#include "TOVMTaskEvent.h"

class TOVMStartTaskEvent : public TOVMTaskEvent {
public:
    using TOVMTaskEvent::TOVMTaskEvent;
    int GetKind() const override { return 0; }
};

#endif
