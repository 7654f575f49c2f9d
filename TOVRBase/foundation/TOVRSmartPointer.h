// TOVRSmartPointer and TOVRSmartArrayPointer: owning pointers whose destructor applies a deleter
// (a heap delete, or a callable that gives back a system resource).
#ifndef TOVRSMARTPOINTER_H
#define TOVRSMARTPOINTER_H

#include <utility>

template <class T>
struct DefaultHeapDelete {
    void operator()(T* p) const { delete p; }
};

template <class T>
struct DefaultHeapArrayDelete {
    void operator()(T* p) const { delete[] p; }
};

template <class T, class Deleter = DefaultHeapDelete<T>>
class TOVRSmartPointer {
public:
    explicit TOVRSmartPointer(T* p = nullptr, Deleter deleter = Deleter())
        : _p(p), _deleter(std::move(deleter)) {}
    virtual ~TOVRSmartPointer() { reset(); }

    // One owner only: a copy would apply the deleter twice.
    TOVRSmartPointer(TOVRSmartPointer const&) = delete;
    TOVRSmartPointer& operator=(TOVRSmartPointer const&) = delete;
    TOVRSmartPointer(TOVRSmartPointer&& other) noexcept
        : _p(other.release()), _deleter(std::move(other._deleter)) {}
    // The deleter travels with the pointer: only the deleter that came with an object knows how
    // to give it back, and a default-built target may hold no usable deleter at all.
    TOVRSmartPointer& operator=(TOVRSmartPointer&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(_p, other.release());
            Deleter oldDeleter = std::exchange(_deleter, std::move(other._deleter));
            // The old object goes last and with its own deleter: it may own the new one.
            if (old != nullptr) oldDeleter(old);
        }
        return *this;
    }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }

    T* release() {
        T* p = _p;
        _p = nullptr;
        return p;
    }
    void reset(T* p = nullptr) {
        T* old = _p;
        _p = p;
        if (old != nullptr && old != p) _deleter(old);
    }

private:
    T* _p;
    Deleter _deleter;
};

template <class T, class Deleter = DefaultHeapArrayDelete<T>>
class TOVRSmartArrayPointer : public TOVRSmartPointer<T, Deleter> {
public:
    using TOVRSmartPointer<T, Deleter>::TOVRSmartPointer;
    T& operator[](long i) const { return this->get()[i]; }
};

#endif
