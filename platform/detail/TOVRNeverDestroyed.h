// TOVRNeverDestroyed<T>: a process-wide object that is made once, on first use, and never
// destroyed, for the shared instances of the libraries of this tree (caches, registries, fixed
// texts, the original event bus).
//
// Why never destroyed: these objects are used by other files' and other libraries' objects at
// load and at exit (static destructors, threads still running, loggers and listeners that are
// static objects themselves, libraries unloaded in any order), in an order that no library
// controls. An object that is never destroyed cannot be used after
// its destruction; the process gives its memory back when it ends. Declare it as a function-local
// static, so that it is made on first use, thread-safely, whatever the order of loading:
//     static TOVRNeverDestroyed<TOVRString> const slash(L"/");
//     return *slash;
// It lives in the static itself: making it allocates nothing beyond what T allocates.
#ifndef TOVRNEVERDESTROYED_H
#define TOVRNEVERDESTROYED_H

#include <new>
#include <type_traits>
#include <utility>

// Selects the constructor that takes a function making the object, for classes whose
// constructors only their own members may call: the function's result is the object itself.
struct TOVRMadeBy {};

template <class T>
class TOVRNeverDestroyed {
public:
    template <class... Args>
    explicit TOVRNeverDestroyed(Args&&... args) {
        ::new (static_cast<void*>(_storage)) T(std::forward<Args>(args)...);
    }
    template <class Make>
    TOVRNeverDestroyed(TOVRMadeBy, Make make) {
        ::new (static_cast<void*>(_storage)) T(make());
    }
    TOVRNeverDestroyed(TOVRNeverDestroyed const&) = delete;
    TOVRNeverDestroyed& operator=(TOVRNeverDestroyed const&) = delete;
    // Trivial, so that no exit-time destruction is registered at all.
    ~TOVRNeverDestroyed() = default;

    T* get() noexcept { return std::launder(reinterpret_cast<T*>(_storage)); }
    T const* get() const noexcept { return std::launder(reinterpret_cast<T const*>(_storage)); }
    T& operator*() noexcept { return *get(); }
    T const& operator*() const noexcept { return *get(); }
    T* operator->() noexcept { return get(); }
    T const* operator->() const noexcept { return get(); }

private:
    alignas(T) unsigned char _storage[sizeof(T)];
};

#endif
