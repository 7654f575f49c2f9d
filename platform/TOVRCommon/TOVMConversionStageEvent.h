// TOVMConversionStageEvent: the start of one stage of a conversion, with its progress.
#ifndef TOVMCONVERSIONSTAGEEVENT_H
#define TOVMCONVERSIONSTAGEEVENT_H

#include "TOVMStartTaskEvent.h"
#include "TOVRCommonExport.h"

// The stage data is fixed at construction: there are getters but no setters, and the stage number
// and progress come back exactly as passed, with no range check or scaling.
class TOVRCOMMON_EXPORT TOVMConversionStageEvent : public TOVMStartTaskEvent {
public:
    TOVMConversionStageEvent(char const* stageName, int stage, double progress, bool isLast,
                             bool isSubStage);

    int GetStage() const { return _stage; }
    double GetProgress() const { return _progress; }
    bool IsLastStage() const { return _isLast; }
    bool IsSubStage() const { return _isSubStage; }

private:
    int _stage;
    double _progress;
    bool _isLast;
    bool _isSubStage;
};

#endif
