// TOVRSharedCHandle: the process-wide "C" handle of one kind of unicode-services object (number
// formatter, text-to-number parser), counted by its users so that it outlives every one of them.
#ifndef TOVRSHAREDCHANDLE_H
#define TOVRSHAREDCHANDLE_H

#include <atomic>
#include <mutex>

// Load-time objects of any file may take the handle before or after the owning file's own
// initialiser has run, and give it back before or after its destructor: the object is constant-
// initialised, never destroyed, and the handle goes back to the factory with its last use. The
// owning file holds one use from load to exit. Once the handle is gone, Acquire gives null and the
// caller makes a private handle of its own.
template <class Factory>
class TOVRSharedCHandle {
public:
    constexpr TOVRSharedCHandle() = default;
    TOVRSharedCHandle(TOVRSharedCHandle const&) = delete;
    TOVRSharedCHandle& operator=(TOVRSharedCHandle const&) = delete;

    // The shared handle with one more use, made at the first call; null when it could not be made
    // or has already been given back.
    void* Acquire() {
        std::call_once(_made, [this] { Make(); });
        long users = _users.load(std::memory_order_relaxed);
        while (users > 0) {
            if (_users.compare_exchange_weak(users, users + 1, std::memory_order_acquire, std::memory_order_relaxed))
                return _handle.load(std::memory_order_relaxed);
        }
        return nullptr;
    }

    // One use ends; the last gives the handle back. Only for a handle of Acquire.
    void Release() {
        if (_users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            // Nobody holds it, so nobody compares with it while it is cleared.
            void* h = _handle.exchange(nullptr, std::memory_order_relaxed);
            Factory::destroy(h);
        }
    }

    // Whether h is the shared handle; true only while the caller holds a use of it.
    bool IsShared(void const* h) const { return h != nullptr && h == _handle.load(std::memory_order_relaxed); }

    // The wrappers' handles for "C": the shared one, or a private one once it is gone at exit.
    void* Take() {
        void* h = Acquire();
        return h != nullptr ? h : Factory::make("C");
    }
    // A copy of any handle: the shared one is shared again (its holder keeps it alive).
    void* Copy(void const* h) { return IsShared(h) ? Acquire() : Factory::makeCopy(h); }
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
        std::call_once(_made, [this] { Make(); });
    }
    void Retire() {
        Hold();
        if (!_retired.exchange(true) && _owned)
            Release();
    }

private:
    void Make() {
        void* h = Factory::make("C");
        _handle.store(h, std::memory_order_relaxed);
        _owned = h != nullptr;
        // The owner's use; published with the handle to every thread that passes call_once.
        _users.store(_owned ? 1 : 0, std::memory_order_release);
    }

    std::once_flag _made;
    std::atomic<void*> _handle{nullptr};
    bool _owned = false;
    std::atomic<bool> _retired{false};
    // Apart from the handle, which every formatting thread reads: the count changes at every use.
    alignas(64) std::atomic<long> _users{0};
};

// Makes the shared handle at load and gives the owner's use back at exit.
template <class Factory>
class TOVRSharedCHandleKeeper {
public:
    explicit TOVRSharedCHandleKeeper(TOVRSharedCHandle<Factory>& shared) : _shared(shared) { _shared.Hold(); }
    ~TOVRSharedCHandleKeeper() { _shared.Retire(); }
    TOVRSharedCHandleKeeper(TOVRSharedCHandleKeeper const&) = delete;
    TOVRSharedCHandleKeeper& operator=(TOVRSharedCHandleKeeper const&) = delete;

private:
    TOVRSharedCHandle<Factory>& _shared;
};

#endif
