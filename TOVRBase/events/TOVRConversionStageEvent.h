// TOVRConversionStageEvent: the start of one stage of a conversion, with its progress and the
// pool id of the thread that raised it.
#ifndef TOVRCONVERSIONSTAGEEVENT_H
#define TOVRCONVERSIONSTAGEEVENT_H

#include "TOVMConversionStageEvent.h"
#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRConversionStageEvent : public TOVMConversionStageEvent {
public:
    TOVRConversionStageEvent(char const* stageName, int stage, double progress, bool isLast,
                             bool isSubStage);
    ~TOVRConversionStageEvent() override;

    // The pool's id of the constructing thread: 0 for a thread the pool did not start.
    int GetThreadID() const { return _threadId; }

private:
    int _threadId;
};

#endif
