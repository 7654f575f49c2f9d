// TOVREndOptionsTaskEvent: the end of logging a translation's options. The report is the
// subclasses' own, which the translators supply.
#ifndef TOVRENDOPTIONSTASKEVENT_H
#define TOVRENDOPTIONSTASKEVENT_H

#include "TOVRBaseExport.h"
#include "TOVREndTaskEvent.h"

// Event name "Options logging", task "Options", level 50.
class TOVRBASE_EXPORT TOVREndOptionsTaskEvent : public TOVREndTaskEvent {
public:
    explicit TOVREndOptionsTaskEvent(TOVRResult const& result);
    ~TOVREndOptionsTaskEvent() override;

    void GetFormattedDescription(TOVROutputStream* stream) const override = 0;
};

#endif
