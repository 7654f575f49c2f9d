#include "TOVRMTEventBus.h"

#include "TOVMEvent.h"
#include "TOVMEventListener.h"
#include "TOVRErrorEvent.h"
#include "TOVRSingletonThreadPool.h"

#include <ctime>
#include <exception>

struct TOVRMTEventBus::Entry {
    std::unique_ptr<TOVMEvent> event;
    long long sequence = 0;
};

// Each worker's queue on lines of its own: the workers append side by side.
struct alignas(64) TOVRMTEventBus::Queue {
    std::vector<Entry> entries;
    std::size_t front = 0; // the entries before it are delivered

    bool Empty() const { return front == entries.size(); }
};

TOVRMTEventBus TOVRMTEventBus::_eventBus;

namespace {

// Set when the process's bus has gone at exit: what is raised later goes to the common library's
// bus, and nothing may make the destroyed bus current again.
std::atomic<bool> g_processBusGone{false};

} // namespace

TOVRMTEventBus::TOVRMTEventBus()
    : _registered(false), _parallel(false), _queueCount(0), _deliveryTakenAt(0),
      _deliveryTaken(false) {}

TOVRMTEventBus::~TOVRMTEventBus() {
    {
        std::lock_guard<std::mutex> const guard(_queueZeroLock);
        _parallel.store(false, std::memory_order_release);
        _queueCount.store(0);
        _queues.clear();
    }
    if (_registered.load()) {
        try {
            TOVMEventBus::UseOriginalBus();
        } catch (...) {
            std::terminate();
        }
        _registered.store(false);
    }
    if (this == &_eventBus) g_processBusGone.store(true);
}

void TOVRMTEventBus::RegisterOnce() {
    if (this == &_eventBus && g_processBusGone.load()) return;
    if (_registered.load(std::memory_order_acquire)) return;
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    if (_registered.load(std::memory_order_relaxed)) return;
    TOVMEventBus::RegisterEventBus(*this);
    _registered.store(true, std::memory_order_release);
}

void TOVRMTEventBus::Initialize() {
    RegisterOnce();
}

TOVMEventBus* TOVRMTEventBus::GetEventBus() {
    _eventBus.RegisterOnce();
    return TOVMEventBus::GetEventBus();
}

void TOVRMTEventBus::Send(std::unique_ptr<TOVMEvent>&& event) {
    if (!event) return;
    RegisterOnce();
    if (_parallel.load(std::memory_order_acquire))
        EnqueueEvent(std::move(event));
    else
        TOVMEventBus::Send(std::move(event));
}

void TOVRMTEventBus::EnqueueEvent(std::unique_ptr<TOVMEvent>&& event) {
    if (!event) return;
    int const id = TOVRSingletonThreadPool::GetCurrentThreadID();
    // Stamped as it is queued, so that the times of task events measure when they were raised.
    if (event->IsTimed()) {
        event->SetClock(static_cast<unsigned long>(std::clock()));
        event->SetTime(static_cast<long>(std::time(nullptr)));
    }
    if (id == 0) {
        std::unique_lock<std::mutex> guard(_queueZeroLock);
        if (!_parallel.load(std::memory_order_acquire)) {
            // The section ended while the event was on its way: it is delivered as any event
            // outside a section.
            guard.unlock();
            TOVMEventBus::Send(std::move(event));
            return;
        }
        if (_queueCount.load() < 1 || _queues.empty()) return;
        Entry entry{std::move(event), _sequence.counter.AtomicIncrement()};
        _queues[0]->entries.push_back(std::move(entry));
        return;
    }
    // A worker appends only to its own queue, which stays put while the section lasts.
    if (id < 0 || id >= _queueCount.load() || static_cast<std::size_t>(id) >= _queues.size())
        return;
    Entry entry{std::move(event), _sequence.counter.AtomicIncrement()};
    _queues[static_cast<std::size_t>(id)]->entries.push_back(std::move(entry));
}

void TOVRMTEventBus::FireEventFromQueue(TOVMEvent const& event) {
    std::vector<TOVMEventListener*> const listeners = GetListeners();
    for (TOVMEventListener* listener : listeners) {
        // A listener removed by an earlier one (or while the section ran) is not called.
        if (listener != nullptr && IsListening(listener)) listener->HandleEvent(event);
    }
}

void TOVRMTEventBus::RefuseListenerChange(char const* text) {
    EnqueueEvent(std::unique_ptr<TOVMEvent>(new TOVRErrorEvent("%s", text)));
}

bool TOVRMTEventBus::AddListener(TOVMEventListener& listener) {
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    if (_parallel.load(std::memory_order_acquire)) {
        RefuseListenerChange("LOGIC ERROR: AddListener called during multi-threaded processing. "
                             "All event listener registration should occur during "
                             "single-threaded execution.");
        return false;
    }
    return TOVMEventBus::AddListener(listener);
}

bool TOVRMTEventBus::RemoveListener(TOVMEventListener& listener) {
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    if (_parallel.load(std::memory_order_acquire))
        RefuseListenerChange("LOGIC ERROR: RemoveListener called during multi-threaded "
                             "processing. All event listener registration should occur during "
                             "single-threaded execution.");
    // Removed even then: the listener may be on its way out, and must not be called again.
    return TOVMEventBus::RemoveListener(listener);
}

void TOVRMTEventBus::SetParallelMode() {
    _eventBus.SwitchToParallel();
}

void TOVRMTEventBus::SetSingleThreadedMode() {
    _eventBus.SwitchToSingleThreaded();
}

void TOVRMTEventBus::SwitchToParallel() {
    RegisterOnce();
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    // A section that was never ended: what it queued is delivered, not dropped.
    if (_parallel.load(std::memory_order_acquire)) DeliverQueued();
    int const threads = TOVRSingletonThreadPool::GetThreadCount();
    std::vector<std::unique_ptr<Queue>> queues;
    if (threads >= 0) {
        queues.reserve(static_cast<std::size_t>(threads) + 1);
        for (int i = 0; i <= threads; ++i)
            queues.push_back(std::make_unique<Queue>());
    }
    std::lock_guard<std::mutex> const zero(_queueZeroLock);
    _queues.swap(queues);
    _queueCount.store(threads + 1);
    _parallel.store(true, std::memory_order_release);
}

void TOVRMTEventBus::SwitchToSingleThreaded() {
    RegisterOnce();
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    for (;;) {
        DeliverQueued();
        std::vector<std::unique_ptr<Queue>> gone;
        std::lock_guard<std::mutex> const zero(_queueZeroLock);
        // Another thread of id 0 may have queued meanwhile: that is delivered too.
        if (!AllQueuesEmpty()) continue;
        _queueCount.store(0);
        _queues.swap(gone);
        _parallel.store(false, std::memory_order_release);
        return;
    }
}

bool TOVRMTEventBus::AllQueuesEmpty() const {
    for (std::unique_ptr<Queue> const& queue : _queues)
        if (!queue->Empty()) return false;
    return true;
}

bool TOVRMTEventBus::TakeNext(Entry& next) {
    std::lock_guard<std::mutex> const zero(_queueZeroLock);
    Queue* winner = nullptr;
    for (std::unique_ptr<Queue> const& queue : _queues) {
        if (queue->Empty()) continue;
        // A strictly smaller number wins; on a tie the lower id stays.
        if (winner == nullptr ||
            queue->entries[queue->front].sequence < winner->entries[winner->front].sequence)
            winner = queue.get();
    }
    if (winner == nullptr) return false;
    next = std::move(winner->entries[winner->front]);
    ++winner->front;
    if (winner->Empty()) {
        winner->entries.clear();
        winner->front = 0;
    }
    return true;
}

void TOVRMTEventBus::DeliverQueued() {
    Entry next;
    while (TakeNext(next)) {
        // A list taken after the last change of any bus's listeners is the list. A listener may
        // change it while it handles an event; the rest of that event goes to the listeners
        // still registered.
        if (!_deliveryTaken || _deliveryTakenAt != ListenerGeneration()) {
            _deliveryTakenAt = ListenerGeneration();
            _delivery = GetListeners();
            _deliveryTaken = true;
        }
        for (std::size_t i = 0; i < _delivery.size(); ++i) {
            if (_deliveryTakenAt != ListenerGeneration() && !IsListening(_delivery[i])) continue;
            if (_delivery[i] != nullptr) _delivery[i]->HandleEvent(*next.event);
        }
        next.event.reset();
    }
}
