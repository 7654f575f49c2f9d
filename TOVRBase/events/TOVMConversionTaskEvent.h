// TOVMConversionTaskEvent: the start of a whole conversion (task "Conversion").
#ifndef TOVMCONVERSIONTASKEVENT_H
#define TOVMCONVERSIONTASKEVENT_H

#include "TOVMStartTaskEvent.h"
#include "TOVRBaseExport.h"

// Level 50; no report of its own.
class TOVRBASE_EXPORT TOVMConversionTaskEvent : public TOVMStartTaskEvent {
public:
    TOVMConversionTaskEvent();
    ~TOVMConversionTaskEvent() override;

    static void Fire();
};

#endif
