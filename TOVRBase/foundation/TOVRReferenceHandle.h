// TOVRReferenceHandle: the base of every handle class. A handle holds one counted object (or
// none), raising its count when it takes it and deleting it when it lets go of the last count.
#ifndef TOVRREFERENCEHANDLE_H
#define TOVRREFERENCEHANDLE_H

#include "TOVRBaseExport.h"
#include "TOVRReferenceCount.h"

#include <cstdint>

class TOVRBASE_EXPORT TOVRReferenceHandle {
public:
    TOVRReferenceHandle(TOVRReferenceCount* object = nullptr) : _object(object) {
        if (_object != nullptr) _object->RaiseReference();
    }
    TOVRReferenceHandle(TOVRReferenceHandle const& other) : TOVRReferenceHandle(other._object) {}
    virtual ~TOVRReferenceHandle() noexcept { Release(_object); }

    TOVRReferenceHandle& operator=(TOVRReferenceHandle const& other) {
        Reset(other._object);
        return *this;
    }

    bool operator==(TOVRReferenceHandle const& other) const { return _object == other._object; }
    bool operator!=(TOVRReferenceHandle const& other) const { return _object != other._object; }
    bool operator<(TOVRReferenceHandle const& other) const {
        return reinterpret_cast<std::uintptr_t>(_object) <
               reinterpret_cast<std::uintptr_t>(other._object);
    }

    virtual bool IsValid() const { return _object != nullptr; }
    bool IsLastCall() const { return _object != nullptr && _object->IsLastCall(); }
    TOVRReferenceCount* GetInstance() const { return _object; }

protected:
    void Reset(TOVRReferenceCount* object) {
        if (object == _object) return;
        // Take the new object before letting go of the old one: the old one may be the only
        // owner of the new one (h = h->child).
        if (object != nullptr) object->RaiseReference();
        TOVRReferenceCount* old = _object;
        _object = object;
        Release(old);
    }

private:
    static void Release(TOVRReferenceCount* object) noexcept {
        if (object != nullptr && object->LowerReference() == 0) delete object;
    }

    TOVRReferenceCount* _object;
};

// The typed side of a handle class: XHandle derives from TOVRTypedHandle<X> and adds nothing.
template <class X>
class TOVRTypedHandle : public TOVRReferenceHandle {
public:
    TOVRTypedHandle(X* object = nullptr) : TOVRReferenceHandle(object) {}
    TOVRTypedHandle(TOVRTypedHandle const& other) = default;
    TOVRTypedHandle& operator=(TOVRTypedHandle const& other) = default;
    TOVRTypedHandle& operator=(X* object) {
        Reset(object);
        return *this;
    }

    // Two overloads only, a handle and an X*: a null pointer constant (0, NULL, nullptr) then has
    // one best match, X*, and callers' h == NULL tests compile. A further pointer overload would
    // make them ambiguous; an X const* is still compared, through operator X*.
    using TOVRReferenceHandle::operator==;
    using TOVRReferenceHandle::operator!=;
    bool operator==(X* object) const { return Get() == object; }
    bool operator!=(X* object) const { return Get() != object; }

    X* operator->() const { return Get(); }
    X& operator*() const { return *Get(); }
    operator X*() const { return Get(); }

private:
    X* Get() const { return static_cast<X*>(GetInstance()); }
};

// Declares the handle class of a counted class X: class XHandle : public TOVRTypedHandle<X>.
#define TOVR_DECLARE_HANDLE(X)                                                                     \
    class X##Handle : public TOVRTypedHandle<X> {                                                  \
    public:                                                                                        \
        using TOVRTypedHandle<X>::TOVRTypedHandle;                                                 \
        using TOVRTypedHandle<X>::operator=;                                                       \
        X##Handle() = default;                                                                     \
    }

#endif
