// TOVREndTaskEvent: the end of a task of a translation, with the task's result. It shares the
// task identifier of the task's start event, by which the timing logger pairs them, and its
// report is the result block that ends each stage of a log.
#ifndef TOVRENDTASKEVENT_H
#define TOVRENDTASKEVENT_H

#include "TOVMTaskEvent.h"
#include "TOVRBaseExport.h"
#include "TOVREventLevel.h"
#include "TOVRResult.h"

class TOVRStreamFormatter;

class TOVRBASE_EXPORT TOVREndTaskEvent : public TOVMTaskEvent {
public:
    TOVREndTaskEvent(TOVRResult const& result, char const* eventName, char const* taskIdentifier,
                     TOVREventLevel level, bool suppressReport);
    TOVREndTaskEvent(long code, char const* eventName, char const* taskIdentifier,
                     TOVREventLevel level, bool suppressReport);
    ~TOVREndTaskEvent() override;

    // A dash line, the event name + " Result : " + the result's message, a dash line; nothing
    // with the report suppressed.
    void GetFormattedDescription(TOVROutputStream* stream) const override;
    // 1: an end.
    int GetKind() const override;

    TOVRResult getTaskResult() const { return _result; }
    bool IsReportSuppressed() const { return _suppressReport; }

    // Raises such an event only while task timing is on (TOVRPerfTrackerStatus).
    static void Fire(TOVRResult const& result, char const* eventName, char const* taskIdentifier,
                     TOVREventLevel level, bool suppressReport);

protected:
    // The result block; nothing with the report suppressed.
    void WriteResultBlock(TOVRStreamFormatter& f) const;

private:
    TOVRResult _result;
    bool _suppressReport;
};

#endif
