// TOVRSharedCHandle: the process-wide "C" handle of one kind of unicode-services object (number
// formatter, text-to-number parser), counted by its users so that it outlives every one of them.
#ifndef TOVRSHAREDCHANDLE_H
#define TOVRSHAREDCHANDLE_H

#include <atomic>
#include <cstdint>
#include <mutex>

// Load-time objects of any file may take the handle before or after the owning file's own
// initialiser has run, and give it back before or after its destructor: the object is constant-
// initialised and never destroyed, and the handle goes back to the factory with the last use
// once the owner has retired (at exit). From then on Acquire gives null and Take a private handle.
//
// Callers build a formatter around each number on many threads at once, so one shared counter
// would be fought over by every core. The uses are counted instead in slots chosen by thread (a
// use may end in another slot than it began: only the sum counts), and the sum is taken only after
// the owner has retired. Acquire raises its slot before it looks at the retired flag and the
// retirement sets the flag before it sums (all sequentially consistent), so a sum after the flag
// sees every use that did not see the flag: a sum of 0 means that nobody holds the handle.
template <class Factory>
class TOVRSharedCHandle {
public:
    constexpr TOVRSharedCHandle() = default;
    TOVRSharedCHandle(TOVRSharedCHandle const&) = delete;
    TOVRSharedCHandle& operator=(TOVRSharedCHandle const&) = delete;

    // The shared handle with one more use, made at the first call; null when it could not be made
    // or the owner has retired.
    void* Acquire() {
        Hold();
        void* h = _handle.load(std::memory_order_acquire);
        if (h == nullptr) return nullptr;
        Slot().fetch_add(1);
        if (_retired.load()) {
            Release();
            return nullptr;
        }
        return h;
    }

    // One use ends; after the owner's retirement the last one gives the handle back.
    void Release() {
        Slot().fetch_sub(1);
        if (_retired.load()) GiveBackIfUnused();
    }

    // Whether h is the shared handle; reliable while the caller holds a use of it.
    bool IsShared(void const* h) const {
        return h != nullptr && h == _handle.load(std::memory_order_relaxed);
    }

    // The wrappers' handles for "C": the shared one, or a private one once the owner has retired.
    void* Take() {
        void* h = Acquire();
        return h != nullptr ? h : Factory::make("C");
    }
    // A copy of any handle: the shared one is shared again.
    void* Copy(void const* h) {
        if (IsShared(h)) {
            // The source's use keeps it alive; only a retired owner makes the copy private.
            void* again = Acquire();
            return again != nullptr ? again : Factory::makeCopy(h);
        }
        return Factory::makeCopy(h);
    }
    // Ends the shared handle's use or destroys a private handle; h becomes null.
    void Give(void*& h) {
        if (IsShared(h)) {
            Release();
            h = nullptr;
        } else {
            Factory::destroy(h);
        }
    }

    // The owner's use, from load (Hold) to exit (Retire).
    void Hold() {
        // A lock, not std::call_once: call_once sets thread-local state on every call, and its
        // helper lambda would be exported from the library whatever the visibility of this class.
        if (_isMade.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> lock(_making);
        if (!_isMade.load(std::memory_order_relaxed)) Make();
    }
    void Retire() {
        Hold();
        if (_retired.exchange(true)) return;
        if (_owned)
            Release();
        else
            GiveBackIfUnused();
    }

private:
    static constexpr unsigned kSlotBits = 4;
    static constexpr unsigned kSlots = 1u << kSlotBits;
    struct alignas(64) PaddedCount {
        std::atomic<long> uses{0};
    };

    // The slot of the calling thread, from the megabyte of its stack that the call runs in:
    // threads' stacks lie megabytes apart, and thread-local storage in a shared library costs a
    // call per use. Two threads on one slot only share its cache line. The megabyte number is
    // spread by Knuth's multiplicative hashing (2^64 over the golden ratio; The Art of Computer
    // Programming vol. 3, 6.4), whose top bits pick the slot.
    std::atomic<long>& Slot() {
        char marker = 0;
        std::uintptr_t const megabyte = reinterpret_cast<std::uintptr_t>(&marker) >> 20;
        return _slots[(megabyte * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)].uses;
    }

    void Make() {
        void* h = Factory::make("C");
        if (h != nullptr) _slots[0].uses.fetch_add(1);
        _owned = h != nullptr;
        _handle.store(h, std::memory_order_release);
        _isMade.store(true, std::memory_order_release);
    }

    void GiveBackIfUnused() {
        long sum = 0;
        for (PaddedCount const& s : _slots)
            sum += s.uses.load();
        if (sum != 0 || _givenBack.exchange(true)) return;
        void* h = _handle.exchange(nullptr);
        Factory::destroy(h);
    }

    std::mutex _making;
    std::atomic<bool> _isMade{false};
    std::atomic<void*> _handle{nullptr};
    bool _owned = false;
    std::atomic<bool> _retired{false};
    std::atomic<bool> _givenBack{false};
    PaddedCount _slots[kSlots];
};

// Makes the shared handle at load and gives the owner's use back at exit.
template <class Factory>
class TOVRSharedCHandleKeeper {
public:
    explicit TOVRSharedCHandleKeeper(TOVRSharedCHandle<Factory>& shared) : _shared(shared) {
        _shared.Hold();
    }
    ~TOVRSharedCHandleKeeper() { _shared.Retire(); }
    TOVRSharedCHandleKeeper(TOVRSharedCHandleKeeper const&) = delete;
    TOVRSharedCHandleKeeper& operator=(TOVRSharedCHandleKeeper const&) = delete;

private:
    TOVRSharedCHandle<Factory>& _shared;
};

#endif
