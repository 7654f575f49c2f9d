/*
 * Passes the stage name to the start-task base twice, at Message level, and stores the remaining
 * arguments unchanged.
 */
#include "TOVMConversionStageEvent.h"

TOVMConversionStageEvent::TOVMConversionStageEvent(char const* stageName, int stage,
                                                   double progress, bool isLast, bool isSubStage)
    : TOVMStartTaskEvent(stageName, stageName, TOVREventLevel::Message), _stage(stage),
      _progress(progress), _isLast(isLast), _isSubStage(isSubStage) {}
