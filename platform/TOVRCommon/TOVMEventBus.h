// TOVMEventBus: carries events from whoever raises them to the registered listeners. The process
// has one current bus; a library may register a replacement and return to this one later.
#ifndef TOVMEVENTBUS_H
#define TOVMEVENTBUS_H

#include "TOVRCommonExport.h"
#include <memory>
#include <mutex>
#include <vector>

class TOVMEvent;
class TOVMEventListener;

class TOVRCOMMON_EXPORT TOVMEventBus {
public:
    TOVMEventBus() = default;
    TOVMEventBus(TOVMEventBus const&) = delete;
    TOVMEventBus& operator=(TOVMEventBus const&) = delete;

    // False when the listener is already registered (add) or is not (remove).
    virtual bool AddListener(TOVMEventListener& listener);
    virtual bool RemoveListener(TOVMEventListener& listener);
    // Delivers at once to every registered listener, in registration order. A listener may add
    // or remove listeners while it handles the event: one removed before its turn is skipped, one
    // added waits for the next event. The event stays with the caller.
    virtual void Send(std::unique_ptr<TOVMEvent>&& event);
    virtual ~TOVMEventBus();

    // The current process bus.
    static TOVMEventBus* GetEventBus();
    // Hands the event to the current process bus.
    static void Fire(std::unique_ptr<TOVMEvent>&& event);
    static void RegisterEventBus(TOVMEventBus& bus);
    // The common library's own bus becomes the process bus again.
    static void UseOriginalBus();

protected:
    // A copy of the listener list in registration order, for buses that deliver on their own.
    std::vector<TOVMEventListener*> GetListeners() const;
    bool IsRegistered(TOVMEventListener* listener) const;

private:
    mutable std::mutex _lock;
    std::vector<TOVMEventListener*> _listeners;
};

#endif
