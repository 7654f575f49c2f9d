// TOVRThirdPartyProgressEvent: the progress of an outside component (level 50), a fraction that
// listeners show as they like; it has no report of its own.
#ifndef TOVRTHIRDPARTYPROGRESSEVENT_H
#define TOVRTHIRDPARTYPROGRESSEVENT_H

#include "TOVMEvent.h"
#include "TOVRBaseExport.h"
#include "TOVRResult.h"

class TOVRBASE_EXPORT TOVRThirdPartyProgressEvent : public TOVMEvent {
public:
    explicit TOVRThirdPartyProgressEvent(double progress);

    // TOVR_S_SUCCESS.
    TOVRResult GetProgress(double& progress) const;

    static void Fire(double progress);

private:
    double _progress;
};

#endif
