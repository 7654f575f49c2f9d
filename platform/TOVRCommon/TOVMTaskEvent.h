// TOVMTaskEvent: an event that marks the start or the end of a task. Start and end share a task
// identifier, by which timing listeners pair them.
#ifndef TOVMTASKEVENT_H
#define TOVMTASKEVENT_H

#include "TOVMEvent.h"
#include "TOVRCommonExport.h"

class TOVRCOMMON_EXPORT TOVMTaskEvent : public TOVMEvent {
public:
    TOVMTaskEvent(char const* eventName, char const* taskIdentifier, TOVREventLevel level);
    ~TOVMTaskEvent() override;

    bool IsTimed() const override { return true; }
    // 0 with the identifier, or 0x1000001 (failure) leaving the pointer null when there is none.
    virtual long GetTaskIdentifier(char*& identifier) const;
    // 0 for a start, 1 for an end.
    virtual int GetKind() const = 0;

    char const* GetTaskName() const { return _taskName; }
    void SetTaskName(char const* name);
    void SetTaskIdentifier(char const* identifier);

private:
    char* _taskName;
    char* _taskIdentifier;
};

#endif
