#include "TOVMEventBus.h"

#include "TOVMEvent.h"
#include "TOVMEventListener.h"
#include "TOVRNeverDestroyed.h"
#include "TOVRScratchBuffer.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>

namespace {

// What all buses share: a listener may move from one bus to another at any switch of the
// current bus, so every list is guarded by one lock, and the buses alive are known so that a
// listener can be taken off wherever it is.
struct Buses {
    std::mutex lock;
    std::vector<TOVMEventBus*> alive;
    unsigned long long nextOrder = 0;
    std::atomic<unsigned long> generation{0};
    // Null while the original bus is current.
    std::atomic<TOVMEventBus*> current{nullptr};
};

Buses& All() {
    static TOVRNeverDestroyed<Buses> buses;
    return *buses;
}

TOVMEventBus& OriginalBus() {
    static TOVRNeverDestroyed<TOVMEventBus> bus;
    return *bus;
}

} // namespace

TOVMEventListener::~TOVMEventListener() {
    TOVMEventBus::ListenerGone(*this);
}

TOVMEventBus::TOVMEventBus() {
    Buses& all = All();
    std::lock_guard<std::mutex> guard(all.lock);
    all.alive.push_back(this);
}

TOVMEventBus::~TOVMEventBus() {
    // Built before the lock is taken: its construction takes the lock too.
    TOVMEventBus* const original = &OriginalBus();
    Buses& all = All();
    if (all.current.load() == this && this != original) MakeCurrent(nullptr);
    std::lock_guard<std::mutex> guard(all.lock);
    all.alive.erase(std::remove(all.alive.begin(), all.alive.end(), this), all.alive.end());
    if (!_listeners.empty()) all.generation.fetch_add(1);
    _listeners.clear();
}

bool TOVMEventBus::AddListener(TOVMEventListener& listener) {
    Buses& all = All();
    std::lock_guard<std::mutex> guard(all.lock);
    for (Entry const& entry : _listeners)
        if (entry.listener == &listener) return false;
    _listeners.push_back(Entry{&listener, all.nextOrder++});
    all.generation.fetch_add(1);
    return true;
}

bool TOVMEventBus::RemoveListener(TOVMEventListener& listener) {
    return TakeOffEveryBus(listener);
}

void TOVMEventBus::ListenerGone(TOVMEventListener& listener) {
    TakeOffEveryBus(listener);
}

bool TOVMEventBus::TakeOffEveryBus(TOVMEventListener& listener) {
    Buses& all = All();
    std::lock_guard<std::mutex> guard(all.lock);
    bool found = false;
    for (TOVMEventBus* bus : all.alive) {
        std::vector<Entry>& entries = bus->_listeners;
        auto const held = std::find_if(entries.begin(), entries.end(), [&listener](Entry const& e) {
            return e.listener == &listener;
        });
        if (held == entries.end()) continue;
        entries.erase(held);
        found = true;
    }
    if (found) all.generation.fetch_add(1);
    return found;
}

std::vector<TOVMEventListener*> TOVMEventBus::GetListeners() const {
    Buses& all = All();
    std::lock_guard<std::mutex> guard(all.lock);
    std::vector<TOVMEventListener*> listeners;
    listeners.reserve(_listeners.size());
    for (Entry const& entry : _listeners)
        listeners.push_back(entry.listener);
    return listeners;
}

bool TOVMEventBus::IsListening(TOVMEventListener* listener) {
    Buses& all = All();
    std::lock_guard<std::mutex> guard(all.lock);
    for (TOVMEventBus const* bus : all.alive)
        for (Entry const& entry : bus->_listeners)
            if (entry.listener == listener) return true;
    return false;
}

unsigned long TOVMEventBus::ListenerGeneration() {
    return All().generation.load(std::memory_order_acquire);
}

void TOVMEventBus::Send(std::unique_ptr<TOVMEvent>&& event) {
    if (!event) return;
    // The usual few listeners are copied to the stack: every event of the process comes here,
    // and a heap copy would cost about as much as the rest of the delivery.
    TOVRScratchBuffer<TOVMEventListener*, 8> copy;
    std::size_t count = 0;
    unsigned long taken = 0;
    Buses& all = All();
    {
        std::lock_guard<std::mutex> guard(all.lock);
        count = _listeners.size();
        copy.Reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            copy.data()[i] = _listeners[i].listener;
        taken = all.generation.load(std::memory_order_relaxed);
    }
    TOVMEventListener* const* const snapshot = copy.data();
    for (std::size_t i = 0; i < count; ++i) {
        // A listener that an earlier one removed (or destroyed) since the copy is not called;
        // one that only moved to another bus still is.
        if (i > 0 && ListenerGeneration() != taken && !IsListening(snapshot[i])) continue;
        snapshot[i]->HandleEvent(*event);
    }
}

TOVMEventBus* TOVMEventBus::GetEventBus() {
    TOVMEventBus* const current = All().current.load(std::memory_order_acquire);
    return current != nullptr ? current : &OriginalBus();
}

void TOVMEventBus::Fire(std::unique_ptr<TOVMEvent>&& event) {
    GetEventBus()->Send(std::move(event));
}

void TOVMEventBus::MakeCurrent(TOVMEventBus* to) {
    TOVMEventBus* const original = &OriginalBus();
    if (to == original) to = nullptr;
    Buses& all = All();
    std::lock_guard<std::mutex> guard(all.lock);
    TOVMEventBus* const fromBus = all.current.load();
    if (fromBus == to) return;
    std::vector<Entry>& from = (fromBus != nullptr ? fromBus : original)->_listeners;
    std::vector<Entry>& into = (to != nullptr ? to : original)->_listeners;
    // Both lists are in the order of addition: merged, they stay so; a listener held by both is
    // kept once, where it was added first.
    std::vector<Entry> merged;
    merged.reserve(from.size() + into.size());
    std::merge(from.begin(), from.end(), into.begin(), into.end(), std::back_inserter(merged),
               [](Entry const& a, Entry const& b) { return a.order < b.order; });
    std::vector<Entry> kept;
    kept.reserve(merged.size());
    for (Entry const& entry : merged) {
        bool const twice = std::any_of(kept.begin(), kept.end(), [&entry](Entry const& k) {
            return k.listener == entry.listener;
        });
        if (!twice) kept.push_back(entry);
    }
    into.swap(kept);
    from.clear();
    all.generation.fetch_add(1);
    all.current.store(to, std::memory_order_release);
}

void TOVMEventBus::RegisterEventBus(TOVMEventBus& bus) {
    MakeCurrent(&bus);
}

void TOVMEventBus::UseOriginalBus() {
    MakeCurrent(nullptr);
}
