#include "TOVMEventBus.h"

#include "TOVMEvent.h"
#include "TOVMEventListener.h"
#include "TOVRNeverDestroyed.h"
#include "TOVRScratchBuffer.h"

#include <algorithm>
#include <atomic>

namespace {

TOVMEventBus& OriginalBus() {
    static TOVRNeverDestroyed<TOVMEventBus> bus;
    return *bus;
}

std::atomic<TOVMEventBus*>& CurrentBus() {
    static std::atomic<TOVMEventBus*> current{&OriginalBus()};
    return current;
}

} // namespace

TOVMEventBus::~TOVMEventBus() = default;

bool TOVMEventBus::AddListener(TOVMEventListener& listener) {
    std::lock_guard<std::mutex> guard(_lock);
    if (std::find(_listeners.begin(), _listeners.end(), &listener) != _listeners.end())
        return false;
    _listeners.push_back(&listener);
    return true;
}

bool TOVMEventBus::RemoveListener(TOVMEventListener& listener) {
    std::lock_guard<std::mutex> guard(_lock);
    auto it = std::find(_listeners.begin(), _listeners.end(), &listener);
    if (it == _listeners.end()) return false;
    _listeners.erase(it);
    return true;
}

std::vector<TOVMEventListener*> TOVMEventBus::GetListeners() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _listeners;
}

bool TOVMEventBus::IsRegistered(TOVMEventListener* listener) const {
    std::lock_guard<std::mutex> guard(_lock);
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

void TOVMEventBus::Send(std::unique_ptr<TOVMEvent>&& event) {
    if (!event) return;
    // The usual few listeners are copied to the stack: every event of the process comes here,
    // and a heap copy would cost about as much as the rest of the delivery.
    TOVRScratchBuffer<TOVMEventListener*, 8> copy;
    TOVMEventListener* const* snapshot = nullptr;
    std::size_t count = 0;
    {
        std::lock_guard<std::mutex> guard(_lock);
        count = _listeners.size();
        copy.Reserve(count);
        std::copy(_listeners.begin(), _listeners.end(), copy.data());
        snapshot = copy.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
        // A listener removed by an earlier one may already be destroyed.
        if (count > 1 && !IsRegistered(snapshot[i])) continue;
        snapshot[i]->HandleEvent(*event);
    }
}

TOVMEventBus* TOVMEventBus::GetEventBus() {
    return CurrentBus().load();
}

void TOVMEventBus::Fire(std::unique_ptr<TOVMEvent>&& event) {
    GetEventBus()->Send(std::move(event));
}

void TOVMEventBus::RegisterEventBus(TOVMEventBus& bus) {
    CurrentBus().store(&bus);
}

void TOVMEventBus::UseOriginalBus() {
    CurrentBus().store(&OriginalBus());
}
