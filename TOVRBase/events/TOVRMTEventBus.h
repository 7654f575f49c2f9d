// TOVRMTEventBus: the library's replacement for the common library's event bus. Outside a
// parallel section it delivers at once; inside one, every raising thread queues its events, and
// when the section ends they are delivered on the thread that ends it, merged in the order in
// which they were raised.
#ifndef TOVRMTEVENTBUS_H
#define TOVRMTEVENTBUS_H

#include "TOVMEventBus.h"
#include "TOVRAtomicCounter.h"
#include "TOVRBaseExport.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class TOVMEvent;
class TOVMEventListener;

// Callers of the worker-thread pool bracket a parallel section with SetParallelMode() (before
// the workers start) and SetSingleThreadedMode() (after they have finished). Each pool worker
// appends to a queue of its own, without a lock; the queue of id 0 (the calling thread and every
// thread the pool did not start) is guarded, as several such threads may raise at once. An event
// raised on a thread without a queue is lost.
//
// Made the process bus, it takes over the listeners of the bus before (the host's loggers, set
// up first), and gives them back to the common library's bus when it goes at exit.
//
// Listeners cannot be added during a section: AddListener is refused with a LOGIC ERROR event,
// which the listeners receive when the section ends. A listener removed during a section is
// removed at once (with the same LOGIC ERROR event), so that it is never called afterwards.
class TOVRBASE_EXPORT TOVRMTEventBus : public TOVMEventBus {
public:
    // Not registered, not parallel, no queues.
    TOVRMTEventBus();
    // The events still queued are deleted undelivered; a registered bus hands the process back
    // to the common library's bus.
    ~TOVRMTEventBus() override;

    bool AddListener(TOVMEventListener& listener) override;
    bool RemoveListener(TOVMEventListener& listener) override;
    // Registers the bus once; then delivers at once, or queues the event while parallel. An
    // empty pointer does nothing.
    void Send(std::unique_ptr<TOVMEvent>&& event) override;

    // Makes this bus the process bus, once.
    void Initialize();
    // Queues the event on the raising thread's queue, restamping a timed event with the time
    // and processor clock of its queuing; an event without a queue is deleted.
    void EnqueueEvent(std::unique_ptr<TOVMEvent>&& event);
    // Hands the event to every registered listener, in registration order.
    void FireEventFromQueue(TOVMEvent const& event);
    bool IsParallel() const { return _parallel.load(std::memory_order_acquire); }

    // Registers the process's bus once and returns the process bus.
    static TOVMEventBus* GetEventBus();
    // Queues from now on, one queue per pool thread id (0 to the pool's thread count). Events
    // still queued from an earlier section are delivered first.
    static void SetParallelMode();
    // Delivers what was queued, merged in raise order, then delivers at once again.
    static void SetSingleThreadedMode();

    static TOVRMTEventBus _eventBus;

private:
    struct Entry;
    struct Queue;

    void RegisterOnce();
    void SwitchToParallel();
    void SwitchToSingleThreaded();
    // Delivers every queued event, in the order of their numbers, until every queue is empty.
    void DeliverQueued();
    // Takes the queued entry with the lowest number out of its queue; false when all are empty.
    bool TakeNext(Entry& next);
    bool AllQueuesEmpty() const;
    void RefuseListenerChange(char const* text);

    // Read by every raising thread: apart from the counter that they all increment.
    std::atomic<bool> _registered;
    std::atomic<bool> _parallel;
    std::atomic<int> _queueCount;
    std::recursive_mutex _lock;
    // Built and destroyed with the queue of id 0 locked, while no worker raises.
    std::vector<std::unique_ptr<Queue>> _queues;
    mutable std::mutex _queueZeroLock;
    // The listeners that the merge delivers to, taken again after every change of a list.
    std::vector<TOVMEventListener*> _delivery;
    unsigned long _deliveryTakenAt;
    bool _deliveryTaken;
    // Every raising thread increments it: a cache line of its own.
    struct alignas(64) Sequence {
        TOVRAtomicCounter counter;
    };
    Sequence _sequence;
};

#endif
