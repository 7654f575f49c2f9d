#include "TOVRStringCodepageConverter.h"

#include "TOVRUnicodeCodepageConverter.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>

namespace {

// name against a snapshot entry, byte for byte.
template <class Entry>
bool Matches(Entry const& entry, char const* name) {
    if (name == nullptr) return entry.isDefault;
    if (entry.isDefault) return false;
    for (char const* e = entry.name;; ++e, ++name) {
        if (*e != *name) return false;
        if (*e == '\0') return true;
    }
}

} // namespace

TOVRStringCodepageConverter& TOVRStringCodepageConverter::Instance() {
    static TOVRStringCodepageConverter* const instance = new TOVRStringCodepageConverter();
    return *instance;
}

TOVRStringCodepageConverter::TOVRStringCodepageConverter()
    : _converters(12, true), _snapshot(nullptr) {}

TOVRStringCodepageConverter::~TOVRStringCodepageConverter() {
    TOVRHashMap<char const*, void*>::Iterator_t entries(_converters);
    TOVRPair<char const*, void*> entry;
    while (entries.GetNext(entry)) {
        delete[] entry.first;
        TOVRUnicodeCodepageConverter::close(entry.second);
    }
    _converters.Clear();
}

void* TOVRStringCodepageConverter::Open(char const* name) {
    // Every conversion starts from a reset state, so an entry found here needs no reset.
    Snapshot const* snapshot = _snapshot.load(std::memory_order_acquire);
    if (snapshot != nullptr) {
        for (int i = 0; i < snapshot->count; ++i) {
            if (Matches(snapshot->entries[i], name)) return snapshot->entries[i].converter;
        }
    }
    std::lock_guard<std::mutex> guard(theMutex);
    return OpenLocked(name);
}

void TOVRStringCodepageConverter::Publish(char const* key, void* converter) {
    Snapshot const* old = _snapshot.load(std::memory_order_relaxed);
    if (old != nullptr && old->count == Snapshot::kCapacity) return;
    std::size_t const length = key != nullptr ? std::strlen(key) : 0;
    if (length >= static_cast<std::size_t>(Snapshot::kNameCapacity)) return;
    // Nothing is lost when this fails: the entry is still found under the lock.
    std::unique_ptr<Snapshot> next(old != nullptr ? new (std::nothrow) Snapshot(*old)
                                                  : new (std::nothrow) Snapshot());
    if (next == nullptr) return;
    Snapshot::Entry& entry = next->entries[next->count];
    entry.isDefault = key == nullptr;
    if (key != nullptr) std::memcpy(entry.name, key, length + 1);
    entry.converter = converter;
    ++next->count;
    // Room was reserved before the entry went into the map.
    _snapshots.emplace_back(next.get());
    _snapshot.store(next.release(), std::memory_order_release);
}

void* TOVRStringCodepageConverter::OpenLocked(char const* name) {
    void* converter = nullptr;
    if (_converters.Count() > 0 && _converters.Get(name, converter) && converter != nullptr) {
        TOVRUnicodeCodepageConverter::reset(converter);
        return converter;
    }
    converter = nullptr;
    if (!TOVRUnicodeCodepageConverter::open(name, converter) || converter == nullptr) {
        TOVRUnicodeCodepageConverter::close(converter);
        return converter;
    }
    // The map keeps the pointer only: the key is the cache's own copy of the name.
    std::unique_ptr<char[]> key;
    try {
        if (name != nullptr) {
            std::size_t const n = std::strlen(name) + 1;
            key.reset(new char[n]);
            std::memcpy(key.get(), name, n);
        }
        _snapshots.reserve(_snapshots.size() + 1);
        _converters.Add(key.get(), converter);
    } catch (...) {
        TOVRUnicodeCodepageConverter::close(converter);
        throw;
    }
    Publish(key.release(), converter);
    return converter;
}

void* TOVRStringCodepageConverter::GetBestCodepageConverter(char const* name) {
    void* converter = Open(name);
    return converter != nullptr ? converter : Open(nullptr);
}

int TOVRStringCodepageConverter::Count() const {
    std::lock_guard<std::mutex> guard(theMutex);
    return _converters.Count();
}
