// TOVMEventListener: what the event bus delivers events to.
#ifndef TOVMEVENTLISTENER_H
#define TOVMEVENTLISTENER_H

#include "TOVRCommonExport.h"

class TOVMEvent;

class TOVRCOMMON_EXPORT TOVMEventListener {
public:
    // Takes the listener off every bus still holding it, so that no event reaches it afterwards.
    virtual ~TOVMEventListener();
    virtual void HandleEvent(TOVMEvent const& event) = 0;
};

#endif
