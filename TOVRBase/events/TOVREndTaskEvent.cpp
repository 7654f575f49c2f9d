/*
 * Holds the result of a finished task and prints it as a block of lines. The report and the block
 * writer both test the suppress flag: the first so that no report is opened, the second because
 * derived events call it from inside a larger report of their own. Raising through Fire depends on
 * task timing being on, while constructing the event directly does not.
 */
#include "TOVREndTaskEvent.h"

#include "TOVREventText.h"
#include "TOVRPerfTrackerStatus.h"
#include "TOVRStreamFormatter.h"
#include "TOVRTaskEventReport.h"

#include <memory>

TOVREndTaskEvent::TOVREndTaskEvent(TOVRResult const& result, char const* eventName,
                                   char const* taskIdentifier, TOVREventLevel level,
                                   bool suppressReport)
    : TOVMTaskEvent(eventName, taskIdentifier, level), _result(result),
      _suppressReport(suppressReport) {}

// Wraps the bare code in a result and delegates, so both forms set up the event in one place.
TOVREndTaskEvent::TOVREndTaskEvent(long code, char const* eventName, char const* taskIdentifier,
                                   TOVREventLevel level, bool suppressReport)
    : TOVREndTaskEvent(TOVRResult(code), eventName, taskIdentifier, level, suppressReport) {}

TOVREndTaskEvent::~TOVREndTaskEvent() = default;

void TOVREndTaskEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    if (_suppressReport) return;
    tovrevents::WriteFormattedReport(stream,
                                     [this](TOVRStreamFormatter& f) { WriteResultBlock(f); });
}

int TOVREndTaskEvent::GetKind() const {
    return 1;
}

void TOVREndTaskEvent::WriteResultBlock(TOVRStreamFormatter& f) const {
    if (_suppressReport) return;
    tovrevents::WriteTaskResultLines(f, GetEventName(), _result);
}

void TOVREndTaskEvent::Fire(TOVRResult const& result, char const* eventName,
                            char const* taskIdentifier, TOVREventLevel level, bool suppressReport) {
    // Tested before the event is built, so a call with timing off costs neither an allocation nor
    // a delivery.
    if (!TOVRPerfTrackerStatus::instance.IsPerfTracking()) return;
    tovrevents::RaiseEvent(std::make_unique<TOVREndTaskEvent>(result, eventName, taskIdentifier,
                                                              level, suppressReport));
}
