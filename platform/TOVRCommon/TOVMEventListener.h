// TOVMEventListener: what the event bus delivers events to.
#ifndef TOVMEVENTLISTENER_H
#define TOVMEVENTLISTENER_H

#include "TOVRCommonExport.h"

class TOVMEvent;

class TOVRCOMMON_EXPORT TOVMEventListener {
public:
    virtual ~TOVMEventListener() = default;
    virtual void HandleEvent(TOVMEvent const& event) = 0;
};

#endif
