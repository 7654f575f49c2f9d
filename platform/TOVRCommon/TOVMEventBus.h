// TOVMEventBus: carries events from whoever raises them to the registered listeners. The process
// has one current bus; a library may register a replacement and return to this one later.
#ifndef TOVMEVENTBUS_H
#define TOVMEVENTBUS_H

#include "TOVRCommonExport.h"
#include <memory>
#include <vector>

class TOVMEvent;
class TOVMEventListener;

// Listeners belong to the process, not to one bus: a host sets up its loggers before any library
// replaces the bus, and takes them down after it has come back. So the listeners of the current
// bus go over to each bus that becomes current (registration or the return to the original),
// in the order in which they were added, and a listener taken off any bus is off every bus. A
// listener that is destroyed is taken off every bus as well, and a current bus that is destroyed
// hands the process, with its listeners, back to the original bus.
class TOVRCOMMON_EXPORT TOVMEventBus {
public:
    TOVMEventBus();
    TOVMEventBus(TOVMEventBus const&) = delete;
    TOVMEventBus& operator=(TOVMEventBus const&) = delete;

    // False when this bus already holds the listener.
    virtual bool AddListener(TOVMEventListener& listener);
    // Takes the listener off every bus that holds it; false when none did.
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
    // The bus becomes the process bus and takes over the listeners of the one before.
    static void RegisterEventBus(TOVMEventBus& bus);
    // The common library's own bus becomes the process bus again, with the listeners.
    static void UseOriginalBus();

protected:
    // A copy of the listener list in registration order, for buses that deliver on their own.
    std::vector<TOVMEventListener*> GetListeners() const;
    // True while some bus holds the listener: false once it was removed or destroyed.
    static bool IsListening(TOVMEventListener* listener);
    // Changes with every change of any bus's listener list, so that a bus that keeps a copy of
    // its list knows when to take it again.
    static unsigned long ListenerGeneration();

private:
    friend class TOVMEventListener;

    struct Entry {
        TOVMEventListener* listener;
        unsigned long long order; // when it was added, across all buses
    };

    // Takes a listener that is being destroyed off every bus.
    static void ListenerGone(TOVMEventListener& listener);
    // True when a bus held the listener.
    static bool TakeOffEveryBus(TOVMEventListener& listener);
    // The process bus becomes to (null: the original), with the listeners of the one before.
    static void MakeCurrent(TOVMEventBus* to);

    // Guarded by the one lock of all buses.
    std::vector<Entry> _listeners;
};

#endif
