// TOVMStartTaskEvent: the start of a task.
#ifndef TOVMSTARTTASKEVENT_H
#define TOVMSTARTTASKEVENT_H

#include "TOVMTaskEvent.h"
#include "TOVRCommonExport.h"

class TOVRCOMMON_EXPORT TOVMStartTaskEvent : public TOVMTaskEvent {
public:
    using TOVMTaskEvent::TOVMTaskEvent;
    int GetKind() const override { return 0; }
};

#endif
