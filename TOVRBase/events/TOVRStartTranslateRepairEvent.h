// TOVRStartTranslateRepairEvent: the start of repairing one entity during a translation, which
// may be raised on a worker thread; it records the raising thread's pool id.
#ifndef TOVRSTARTTRANSLATEREPAIREVENT_H
#define TOVRSTARTTRANSLATEREPAIREVENT_H

#include "TOVMStartTaskEvent.h"
#include "TOVRBaseExport.h"
#include "TOVREventLevel.h"

// Task "Repair", which the timing logger never times. The event keeps its own copies of the two
// texts, so that it can be delivered after the raiser's texts are gone (the multi-thread bus
// delivers after the parallel section).
class TOVRBASE_EXPORT TOVRStartTranslateRepairEvent : public TOVMStartTaskEvent {
public:
    // The thread id is the pool's id of the constructing thread.
    TOVRStartTranslateRepairEvent(char const* entityType, char const* representation,
                                  int entityNumber, TOVREventLevel level);
    ~TOVRStartTranslateRepairEvent() override;
    TOVRStartTranslateRepairEvent(TOVRStartTranslateRepairEvent const&) = delete;
    TOVRStartTranslateRepairEvent& operator=(TOVRStartTranslateRepairEvent const&) = delete;

    // "<representation> <entity type>[<number>] {<thread id>}"; nothing when either text is
    // null.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    char const* GetEntityType() const { return _entityType; }
    char const* GetRepresentation() const { return _representation; }
    int GetEntityNumber() const { return _entityNumber; }
    int GetThreadID() const { return _threadId; }

    // At level 30 (verbose), below the usual threshold of the loggers.
    static void Fire(char const* entityType, char const* representation, int entityNumber);

private:
    char* _entityType;
    char* _representation;
    int _entityNumber;
    int _threadId;
};

#endif
