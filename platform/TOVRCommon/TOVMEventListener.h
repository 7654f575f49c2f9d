// TOVMEventListener: what the event bus delivers events to.
#ifndef TOVMEVENTLISTENER_H
#define TOVMEVENTLISTENER_H

class TOVMEvent;

class TOVMEventListener {
public:
    virtual ~TOVMEventListener() = default;
    virtual void HandleEvent(TOVMEvent const& event) = 0;
};

#endif
