// TOVRDynamicArray<T>: the library's growable array. Copy construction and assignment share one
// storage (no copy-on-write: a change through one array is seen through all that share it);
// copy() is the only way to duplicate the elements. Elements are relocated with byte copies, so
// T must stay valid when its bytes move.
#ifndef TOVRDYNAMICARRAY_H
#define TOVRDYNAMICARRAY_H

#include "TOVRArrayFreeCallback.h"
#include "TOVRArrayHeader.h"

#include <new>
#include <type_traits>
#include <utility>

template <class T>
class TOVRDynamicArray : public TOVRArrayFreeCallback {
public:
    TOVRDynamicArray() : _header(tovrArrayAllocate(4, sizeof(T))) {}

    TOVRDynamicArray(int n, T const& value)
        : _header(tovrArrayAllocate(n >= 1 ? n : 4, sizeof(T))) {
        try {
            for (int i = 0; i < n; ++i)
                ConstructAtEnd(value);
        } catch (...) {
            ReleaseStorage();
            throw;
        }
    }

    TOVRDynamicArray(TOVRDynamicArray const& other) : _header(tovrArrayCopy(other._header)) {}

    TOVRDynamicArray& operator=(TOVRDynamicArray const& other) {
        if (this == &other || _header == other._header) return *this;
        // Share the new storage before releasing the old: other may be one of our own elements.
        TOVRArrayHeader* shared = tovrArrayCopy(other._header);
        ReleaseStorage();
        _header = shared;
        return *this;
    }

    ~TOVRDynamicArray() noexcept override { ReleaseStorage(); }

    // An independent array holding copies of the elements.
    TOVRDynamicArray copy() const {
        TOVRDynamicArray result;
        int const n = size();
        if (n >= 4) tovrArrayReallocSize(result._header, static_cast<unsigned int>(n));
        for (int i = 0; i < n; ++i)
            result.ConstructAtEnd((*this)[i]);
        return result;
    }

    void add(T const& value) {
        if (_header->count < _header->capacity) {
            ConstructAtEnd(value);
            return;
        }
        // Growing frees the old storage, and value may live in it (a.add(a[0])).
        T keep(value);
        ConstructAtEnd(std::move(keep));
    }

    // Inserts at index, moving the rest up; an index past the end appends.
    bool insertAt(int index, T const& value) {
        if (index < 0) return false;
        // The move up overwrites the slot that value may live in.
        T keep(value);
        if (!tovrArrayInsertAt(_header, index, nullptr)) return false;
        int const slot = index < size() ? index : size() - 1;
        try {
            new (Slot(slot)) T(std::move(keep));
        } catch (...) {
            tovrArrayRemoveAt(_header, slot);
            throw;
        }
        return true;
    }

    // Destroys element index and closes the gap.
    bool removeAt(int index) {
        if (index < 0 || index >= size()) return false;
        Destroy(index);
        return tovrArrayRemoveAt(_header, index) != 0;
    }

    // Grows with value-initialised elements or shrinks from the end; a negative n acts as 0.
    bool resize(int n) {
        if (n < 0) n = 0;
        while (size() < n)
            ConstructAtEnd(T());
        while (size() > n) {
            Destroy(size() - 1);
            tovrArrayRemoveAt(_header, size() - 1);
        }
        return true;
    }

    // Appends n value-initialised elements.
    bool endGrow(int n) {
        for (int i = 0; i < n; ++i)
            ConstructAtEnd(T());
        return true;
    }

    // Reserves room for at least n elements in one step.
    void reserve(int n) {
        if (n > 0 && static_cast<unsigned int>(n) > _header->capacity)
            tovrArrayReallocSize(_header, static_cast<unsigned int>(n));
    }

    // Destroys every element; the storage stays, for every array that shares it.
    void clear() { Callback(); }

    void Callback() override {
        if (!std::is_trivially_destructible<T>::value) {
            int const n = size();
            for (int i = 0; i < n; ++i)
                Destroy(i);
        }
        tovrArrayClear(_header);
    }

    int size() const { return static_cast<int>(_header->count); }
    bool isEmpty() const { return size() == 0; }
    int capacity() const { return static_cast<int>(_header->capacity); }

    // No bounds test: callers index within size().
    T& operator[](int i) { return *Slot(i); }
    T const& operator[](int i) const { return *Slot(i); }
    T* data() { return Slot(0); }
    T const* data() const { return Slot(0); }
    T* begin() { return Slot(0); }
    T* end() { return Slot(size()); }
    T const* begin() const { return Slot(0); }
    T const* end() const { return Slot(size()); }

    TOVRArrayHeader* header() const { return _header; }
    // Whether two arrays use one storage.
    bool sharesStorageWith(TOVRDynamicArray const& other) const { return _header == other._header; }

private:
    T* Slot(int i) const { return reinterpret_cast<T*>(_header->data) + i; }

    void Destroy(int i) {
        if (!std::is_trivially_destructible<T>::value) Slot(i)->~T();
    }

    // The array core's add, with its common case (room left) inline: element loops must not
    // pay a library call per element. The element is built before it is counted, so a throwing
    // constructor leaves the array as it was.
    template <class U>
    void ConstructAtEnd(U&& value) {
        if (_header->count >= _header->capacity) tovrArrayRealloc(_header);
        new (Slot(static_cast<int>(_header->count))) T(std::forward<U>(value));
        ++_header->count;
    }

    void ReleaseStorage() noexcept {
        tovrArrayFree(_header, this);
        _header = nullptr;
    }

    TOVRArrayHeader* _header;
};

#endif
