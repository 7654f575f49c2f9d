/*
 * Adds a thread id to the stage event; it is read during construction, so the event must be built
 * on the thread it reports.
 */
#include "TOVRConversionStageEvent.h"

#include "TOVRSingletonThreadPool.h"

TOVRConversionStageEvent::TOVRConversionStageEvent(char const* stageName, int stage,
                                                   double progress, bool isLast, bool isSubStage)
    : TOVMConversionStageEvent(stageName, stage, progress, isLast, isSubStage),
      _threadId(TOVRSingletonThreadPool::GetCurrentThreadID()) {}

TOVRConversionStageEvent::~TOVRConversionStageEvent() = default;
