/*
 * Hands out open code-page converters, shared by the spellings of a code page's name. A request
 * scans the published snapshot without the lock; on a miss it takes the cache mutex, looks in the
 * map of names, and otherwise opens a converter, swaps it for one already cached under the same
 * canonical name, and remembers the spelling. The canonical map owns the converters, while the map
 * of names and the snapshots just point at them.
 */
#include "TOVRStringCodepageConverter.h"

#include "TOVRNeverDestroyed.h"
#include "TOVRUnicodeCodepageConverter.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>

namespace {

// A heap copy of a name, as the maps keep them.
std::unique_ptr<char[]> CopyName(char const* name) {
    std::size_t const n = std::strlen(name) + 1;
    std::unique_ptr<char[]> copy(new char[n]);
    std::memcpy(copy.get(), name, n);
    return copy;
}

} // namespace

std::mutex& GetCodePageConverterCacheMutex() {
    static std::mutex theMutex;
    return theMutex;
}

TOVRStringCodepageConverter& TOVRStringCodepageConverter::Instance() {
    static TOVRNeverDestroyed<TOVRStringCodepageConverter> instance;
    return *instance;
}

TOVRStringCodepageConverter::TOVRStringCodepageConverter()
    : _converters(12, true), _canonical(12, true), _snapshot(nullptr) {}

// The map of names shares its converters with the canonical map, so the first pass frees keys
// alone. Closing there too would close a converter once per spelling.
TOVRStringCodepageConverter::~TOVRStringCodepageConverter() {
    TOVRPair<char const*, void*> entry;
    TOVRHashMap<char const*, void*>::Iterator_t names(_converters);
    while (names.GetNext(entry))
        delete[] entry.first;
    _converters.Clear();
    TOVRHashMap<char const*, void*>::Iterator_t pages(_canonical);
    while (pages.GetNext(entry)) {
        delete[] entry.first;
        TOVRUnicodeCodepageConverter::close(entry.second);
    }
    _canonical.Clear();
}

void* TOVRStringCodepageConverter::OpenUnderLock(char const* name) {
    std::lock_guard<std::mutex> guard(GetCodePageConverterCacheMutex());
    return OpenLocked(name);
}

void TOVRStringCodepageConverter::Publish(char const* key, void* converter) {
    // Relaxed order is enough here, since writers run one at a time under the cache mutex.
    Snapshot const* old = _snapshot.load(std::memory_order_relaxed);
    if (old != nullptr && old->count == Snapshot::kCapacity) return;
    std::size_t const length = key != nullptr ? std::strlen(key) : 0;
    // With 24 bytes, an entry holds names of up to 23 characters and the terminator.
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
    // The release order pairs with the acquire load in Open, so a reader that sees the new pointer
    // also sees its entries filled in. A published snapshot is not changed again; the next name
    // goes into a copy.
    _snapshot.store(next.release(), std::memory_order_release);
}

void* TOVRStringCodepageConverter::OpenLocked(char const* name) {
    void* converter = nullptr;
    if (_converters.Count() > 0 && _converters.Get(name, converter) && converter != nullptr) {
        TOVRUnicodeCodepageConverter::reset(converter);
        return converter;
    }
    void* fresh = nullptr;
    if (!TOVRUnicodeCodepageConverter::open(name, fresh) || fresh == nullptr) {
        TOVRUnicodeCodepageConverter::close(fresh);
        return fresh;
    }
    converter = Share(fresh);
    Remember(name, converter);
    return converter;
}

void* TOVRStringCodepageConverter::Share(void* fresh) {
    char const* canonical = TOVRUnicodeCodepageConverter::getName(fresh);
    void* shared = nullptr;
    if (_canonical.Count() > 0 && _canonical.Get(canonical, shared) && shared != nullptr) {
        TOVRUnicodeCodepageConverter::close(fresh);
        TOVRUnicodeCodepageConverter::reset(shared);
        return shared;
    }
    // Until the map has taken it, fresh has no owner, so a failed copy or insertion must close it
    // before the exception goes on.
    try {
        std::unique_ptr<char[]> key(CopyName(canonical));
        _canonical.Add(key.get(), fresh);
        key.release();
    } catch (...) {
        TOVRUnicodeCodepageConverter::close(fresh);
        throw;
    }
    return fresh;
}

void TOVRStringCodepageConverter::Remember(char const* name, void* converter) {
    if (_converters.Count() >= kMaxNames) return;
    // The map keeps the pointer only: the key is the cache's own copy of the name.
    std::unique_ptr<char[]> key(name != nullptr ? CopyName(name) : nullptr);
    // Reserving first keeps Publish from throwing once the map holds the key, when nothing would
    // undo the insertion.
    _snapshots.reserve(_snapshots.size() + 1);
    _converters.Add(key.get(), converter);
    Publish(key.release(), converter);
}

void* TOVRStringCodepageConverter::GetBestCodepageConverter(char const* name, bool* fellBack) {
    void* converter = Open(name);
    // Set before the default is tried, so it is also true when that fails too and null comes back.
    if (fellBack != nullptr) *fellBack = converter == nullptr;
    return converter != nullptr ? converter : Open(nullptr);
}

int TOVRStringCodepageConverter::Count() const {
    std::lock_guard<std::mutex> guard(GetCodePageConverterCacheMutex());
    return _converters.Count();
}

int TOVRStringCodepageConverter::ConverterCount() const {
    std::lock_guard<std::mutex> guard(GetCodePageConverterCacheMutex());
    return _canonical.Count();
}
