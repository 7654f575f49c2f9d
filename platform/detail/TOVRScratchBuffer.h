// TOVRScratchBuffer<T, kInline>: room for a short-lived run of elements (a text's units or bytes
// on their way to a conversion), inside the object up to kInline elements and in one heap block
// beyond. Most texts that pass through a conversion are short (numbers, names, option values), so
// a function-local buffer costs no allocation for them.
//
// Header-only, and private to each library that compiles it in: the text layer of libTOVRBase and
// the unicode services below it both use it, and neither links the other for it.
#ifndef TOVRSCRATCHBUFFER_H
#define TOVRSCRATCHBUFFER_H

#include <cstddef>
#include <memory>
#include <new>

template <class T, std::size_t kInline>
class TOVRScratchBuffer {
    static_assert(kInline > 0, "a scratch buffer holds at least one element inside");

public:
    // Room for kInline elements.
    TOVRScratchBuffer() = default;
    // Room for n elements; throws as new T[n] does when the heap is out of memory.
    explicit TOVRScratchBuffer(std::size_t n) { Reserve(n); }
    TOVRScratchBuffer(TOVRScratchBuffer const&) = delete;
    TOVRScratchBuffer& operator=(TOVRScratchBuffer const&) = delete;

    // Makes room for n elements. What the buffer held is not kept; the elements of a new heap
    // block, like the inside ones, are left uninitialised for scalar T.
    void Reserve(std::size_t n) {
        if (n <= _capacity) return;
        _heap.reset(new T[n]);
        _data = _heap.get();
        _capacity = n;
    }
    // As Reserve, but false, the buffer unchanged, when the heap is out of memory: for the callers
    // that report a lack of memory as a failed operation rather than an exception.
    bool TryReserve(std::size_t n) noexcept {
        if (n <= _capacity) return true;
        T* const block = new (std::nothrow) T[n];
        if (block == nullptr) return false;
        _heap.reset(block);
        _data = block;
        _capacity = n;
        return true;
    }

    T* data() noexcept { return _data; }
    T const* data() const noexcept { return _data; }
    std::size_t capacity() const noexcept { return _capacity; }

private:
    T _inline[kInline];
    std::unique_ptr<T[]> _heap;
    T* _data = _inline;
    std::size_t _capacity = kInline;
};

#endif
