// TOVRUseCounted: a light, single-threaded use count for objects such as the shared explanation
// texts of TOVRException; TOVRUseCountedHolder holds one use.
#ifndef TOVRUSECOUNTED_H
#define TOVRUSECOUNTED_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRUseCounted {
public:
    TOVRUseCounted() : _useCount(0) {}
    // A copy is a new object that nobody uses yet.
    TOVRUseCounted(TOVRUseCounted const&) : _useCount(0) {}
    TOVRUseCounted& operator=(TOVRUseCounted const&) { return *this; }
    virtual ~TOVRUseCounted() = default;

    void AddRef() const { ++_useCount; }
    // Deletes the object with its last use; returns the new use count (0 when it is gone).
    int Release() const {
        int const remaining = --_useCount;
        if (remaining == 0) delete this;
        return remaining;
    }
    int GetRefCount() const { return _useCount; }

private:
    // Counting is not a change of the object: holders of a const object count it too.
    mutable int _useCount;
};

class TOVRBASE_EXPORT TOVRUseCountedHolder {
public:
    TOVRUseCountedHolder() : _impl(nullptr) {}
    TOVRUseCountedHolder(TOVRUseCounted const* impl) : _impl(impl) {
        if (_impl != nullptr) _impl->AddRef();
    }
    TOVRUseCountedHolder(TOVRUseCountedHolder const& other) : TOVRUseCountedHolder(other._impl) {}
    ~TOVRUseCountedHolder() noexcept {
        if (_impl != nullptr) _impl->Release();
        _impl = nullptr;
    }

    TOVRUseCountedHolder& operator=(TOVRUseCountedHolder const& other) {
        SetImpl(other._impl);
        return *this;
    }
    void SetImpl(TOVRUseCounted const* impl) {
        if (impl == _impl) return;
        // Take the new object first: the old one may own it.
        if (impl != nullptr) impl->AddRef();
        TOVRUseCounted const* old = _impl;
        _impl = impl;
        if (old != nullptr) old->Release();
    }

    TOVRUseCounted const* GetImpl() const { return _impl; }
    TOVRUseCounted* GetImpl() { return const_cast<TOVRUseCounted*>(_impl); }
    bool IsEmpty() const { return _impl == nullptr; }

private:
    TOVRUseCounted const* _impl;
};

#endif
