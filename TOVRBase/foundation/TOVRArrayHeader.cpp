/*
 * Keeps the storage of untyped arrays: a header with capacity, count and holder count, and a
 * separate block of bytes it points to. Operations that need room compute a new capacity in 64
 * bits and pass it through ReallocTo to tovrArrayReallocSize, which checks the storage limit
 * before ResizeStorage touches the block. Counts change only after growth has succeeded, so an
 * exception leaves the array as it was. Holders share one header and so see a moved block through
 * it, but raw pointers to elements go stale when the storage grows.
 */
#include "TOVRArrayHeader.h"

#include "TOVRAllocException.h"
#include "TOVRArrayFreeCallback.h"
#include "TOVRMessageEvent.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The next capacity by the growth rule, computed in single precision as stored files and callers
// have always seen it. Returned in 64 bits: the result may not fit the header.
std::uint64_t GrownCapacity(std::uint64_t capacity) {
    // 100 slots become 200, and 4096 become 6144. For any capacity of at least 1 the result is
    // larger than the input, which the loop in tovrArrayAppend needs in order to end.
    float const factor = capacity < TOVRARRAY_LARGE_CAPACITY ? TOVRARRAY_SIZE_GROW_FACTOR
                                                             : TOVRARRAY_SIZE_GROW_FACTOR_LARGE;
    float const grown = static_cast<float>(capacity) * factor;
    return static_cast<std::uint64_t>(grown);
}

// The fraction is cut off, so small requests get no reserve: 6 stays 6, 10 becomes 11 and 100
// becomes 115.
std::uint64_t BulkCapacity(std::uint64_t needed) {
    float const grown = static_cast<float>(needed) * TOVRARRAY_SIZE_GROW_FACTOR_BULK;
    return static_cast<std::uint64_t>(grown);
}

[[noreturn]] void StorageLimitReached() {
    TOVRMessageEvent::Fire("Error: Input file is corrupted, hence aborting the translation.\n");
    throw TOVRAllocException();
}

// Resizes to a capacity computed in 64 bits; anything the header cannot hold is over the limit.
int ReallocTo(TOVRArrayHeader*& header, std::uint64_t capacity) {
    // The test must come before the cast, which would wrap a huge capacity round to a small one.
    if (capacity > UINT32_MAX) StorageLimitReached();
    return tovrArrayReallocSize(header, static_cast<unsigned int>(capacity));
}

// The storage lives in the C heap so that growth can use realloc, which extends a block in place
// or remaps it instead of copying large arrays. Failures go through the new-handler as an array
// new would, so the allocation-failure reserve still serves.
unsigned char* ResizeStorage(unsigned char* old, std::uint64_t bytes) {
    if (bytes > SIZE_MAX) throw std::bad_alloc();
    // A realloc to 0 bytes may free the block and return null, which would look like a failure
    // here, so at least 1 byte is requested.
    std::size_t const size = bytes != 0 ? static_cast<std::size_t>(bytes) : 1;
    for (;;) {
        // A failed realloc leaves the old block valid. The handler may therefore free some memory
        // and the loop try again, and a throw leaves the caller's storage usable.
        void* p = std::realloc(old, size);
        if (p != nullptr) return static_cast<unsigned char*>(p);
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

unsigned char* Slot(TOVRArrayHeader* header, std::uint64_t index) {
    return header->data + index * header->elementSize;
}

} // namespace

TOVRArrayHeader* tovrArrayAllocate(int capacity, int elementSize) {
    if (capacity <= 0 || elementSize <= 0) return nullptr;
    std::uint64_t const bytes =
        static_cast<std::uint64_t>(capacity) * static_cast<std::uint64_t>(elementSize);
    unsigned char* data = ResizeStorage(nullptr, bytes);
    TOVRArrayHeader* header;
    // The block has no owner until the header exists, so it is freed here if creating the header
    // throws.
    try {
        header = new TOVRArrayHeader{static_cast<std::uint32_t>(capacity), 0,
                                     static_cast<std::uint32_t>(elementSize), TOVRAtomicCounter(1),
                                     data};
    } catch (...) {
        std::free(data);
        throw;
    }
    return header;
}

int tovrArrayCount(TOVRArrayHeader* header) {
    return header != nullptr ? static_cast<int>(header->count) : 0;
}

TOVRArrayHeader* tovrArrayCopy(TOVRArrayHeader* header) {
    if (header != nullptr) header->refCount.AtomicIncrement();
    return header;
}

int tovrArrayFree(TOVRArrayHeader*& header, TOVRArrayFreeCallback* callback) {
    if (header == nullptr) return 0;
    // The decrement returns the new value, so exactly one holder sees 0 and does the freeing, even
    // when several let go at once.
    if (header->refCount.AtomicDecrement() != 0) return 1;
    if (callback != nullptr) callback->Callback();
    std::free(header->data);
    delete header;
    header = nullptr;
    return 1;
}

int tovrArrayClear(TOVRArrayHeader*& header) {
    if (header == nullptr) return 0;
    header->count = 0;
    return 1;
}

int tovrArrayAdd(TOVRArrayHeader*& header, void*) {
    if (header == nullptr) return 0;
    // A full array of 4 grows to 8 slots, the count becomes 5, and the caller constructs into slot
    // 4. The element argument is not used.
    if (header->count >= header->capacity && !ReallocTo(header, GrownCapacity(header->capacity)))
        return 0;
    ++header->count;
    return 1;
}

int tovrArrayAddElements(TOVRArrayHeader*& header, void*& elements, int n) {
    if (header == nullptr || n < 0) return 0;
    if (n == 0) return 1;
    if (elements == nullptr) return 0;
    std::uint64_t const needed =
        static_cast<std::uint64_t>(header->count) + static_cast<std::uint64_t>(n);
    if (needed > header->capacity) {
        // The source may be the array's own storage, which the growth frees.
        unsigned char const* src = static_cast<unsigned char const*>(elements);
        unsigned char const* begin = header->data;
        unsigned char const* end = Slot(header, header->capacity);
        bool const inside = src >= begin && src < end;
        std::uint64_t const offset = inside ? static_cast<std::uint64_t>(src - begin) : 0;
        if (!ReallocTo(header, BulkCapacity(needed))) return 0;
        // The caller's pointer is changed too, since elements is a reference; it then points at
        // the same element in the new block.
        if (inside) elements = header->data + offset;
    }
    std::memmove(Slot(header, header->count), elements,
                 static_cast<std::size_t>(n) * header->elementSize);
    header->count = static_cast<std::uint32_t>(needed);
    return 1;
}

int tovrArrayInsertAt(TOVRArrayHeader*& header, int index, void* element) {
    if (header == nullptr || index < 0) return 0;
    std::uint32_t const at = static_cast<std::uint32_t>(index);
    if (at > header->count) return tovrArrayAdd(header, element);
    // This grows one slot earlier than tovrArrayAdd: with capacity 4 and count 3 the storage
    // already goes to 8.
    if (static_cast<std::uint64_t>(header->count) + 1 >= header->capacity &&
        !ReallocTo(header, GrownCapacity(header->capacity)))
        return 0;
    // The ranges overlap, hence memmove. Slot index keeps the old bytes of the element that moved
    // up, so the caller must construct into it, not assign to or destroy it.
    std::memmove(Slot(header, at + 1), Slot(header, at),
                 static_cast<std::size_t>(header->count - at) * header->elementSize);
    ++header->count;
    return 1;
}

int tovrArraySetAt(TOVRArrayHeader*& header, int index, void* element) {
    if (header == nullptr || index < 0 || static_cast<std::uint32_t>(index) >= header->count ||
        element == nullptr)
        return 0;
    // The old element is overwritten without its destructor running. memmove allows element to
    // point at the slot itself.
    std::memmove(Slot(header, static_cast<std::uint32_t>(index)), element, header->elementSize);
    return 1;
}

int tovrArrayRemoveAt(TOVRArrayHeader*& header, int index) {
    if (header == nullptr || index < 0 || static_cast<std::uint32_t>(index) >= header->count)
        return 0;
    std::uint32_t const at = static_cast<std::uint32_t>(index);
    // Removing index 1 of 5 moves slots 2 to 4 down by one; removing the last element moves 0
    // bytes.
    std::memmove(Slot(header, at), Slot(header, at + 1),
                 static_cast<std::size_t>(header->count - at - 1) * header->elementSize);
    --header->count;
    return 1;
}

int tovrArrayAppend(TOVRArrayHeader*& target, TOVRArrayHeader* source) {
    if (target == nullptr || source == nullptr || target->elementSize != source->elementSize)
        return 0;
    std::uint32_t const added = source->count;
    if (added == 0) return 1;
    std::uint64_t const needed = static_cast<std::uint64_t>(target->count) + added;
    // The capacity that repeated growth steps would reach, reserved in one step.
    std::uint64_t capacity = target->capacity;
    // From 4 slots with 20 needed the steps are 8, 16, 32.
    while (capacity < needed)
        capacity = GrownCapacity(capacity);
    if (capacity != target->capacity && !ReallocTo(target, capacity)) return 0;
    // Read the source's storage after the growth: when appending an array to itself it moved.
    std::memcpy(Slot(target, target->count), source->data,
                static_cast<std::size_t>(added) * target->elementSize);
    target->count = static_cast<std::uint32_t>(needed);
    return 1;
}

int tovrArrayRealloc(TOVRArrayHeader*& header) {
    if (header == nullptr) return 0;
    return ReallocTo(header, GrownCapacity(header->capacity));
}

int tovrArrayReallocSize(TOVRArrayHeader*& header, unsigned int capacity) {
    if (header == nullptr) return 0;
    std::uint64_t const bytes = static_cast<std::uint64_t>(header->elementSize) * capacity;
    // The product of two 32-bit values fits 64 bits, so the test sees the true size. It comes
    // before the refusals below, so an oversized request throws instead of returning 0.
    if (bytes >= TOVRARRAY_STORAGE_LIMIT) StorageLimitReached();
    if (capacity < header->count || capacity == 0) return 0;
    header->data = ResizeStorage(header->data, bytes);
    header->capacity = capacity;
    return 1;
}
