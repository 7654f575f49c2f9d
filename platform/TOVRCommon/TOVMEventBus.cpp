#include "TOVMEventBus.h"

#include "TOVMEvent.h"
#include "TOVMEventListener.h"

#include <algorithm>
#include <atomic>

namespace {

// Never destroyed: listeners that are static objects unregister from it at exit, after every
// other static object of this library may already be gone.
TOVMEventBus& OriginalBus() {
    static TOVMEventBus* bus = new TOVMEventBus;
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
    std::vector<TOVMEventListener*> const snapshot = GetListeners();
    for (TOVMEventListener* listener : snapshot) {
        // A listener removed by an earlier one may already be destroyed.
        if (snapshot.size() > 1 && !IsRegistered(listener)) continue;
        listener->HandleEvent(*event);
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
