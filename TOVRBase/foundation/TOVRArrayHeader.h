// TOVRArrayHeader and the array core: the untyped, reference-counted storage under every
// TOVRDynamicArray. The core knows element counts and sizes in bytes only; it moves elements with
// byte copies and never runs a constructor or destructor.
#ifndef TOVRARRAYHEADER_H
#define TOVRARRAYHEADER_H

#include "TOVRAtomicCounter.h"
#include "TOVRBaseExport.h"

#include <cstdint>

class TOVRArrayFreeCallback;

struct TOVRBASE_EXPORT TOVRArrayHeader {
    std::uint32_t capacity;     // element slots in the storage, at least 1
    std::uint32_t count;        // slots in use: the first count slots
    std::uint32_t elementSize;  // bytes per element, at least 1
    TOVRAtomicCounter refCount; // arrays holding this header
    unsigned char* data;        // capacity * elementSize bytes, uninitialised beyond count (C heap)
};

// Below 4096 slots the storage doubles, from there it grows by half; a bulk add reserves 15% more
// than it needs.
constexpr float TOVRARRAY_SIZE_GROW_FACTOR = 2.0f;
constexpr float TOVRARRAY_SIZE_GROW_FACTOR_LARGE = 1.5f;
constexpr float TOVRARRAY_SIZE_GROW_FACTOR_BULK = 1.15f;
constexpr std::uint32_t TOVRARRAY_LARGE_CAPACITY = 4096;
// A translation that asks for this much array storage is reading a corrupt file.
constexpr std::uint64_t TOVRARRAY_STORAGE_LIMIT = 2100000000ULL;

// Each returns 1 when done and 0 when refused unless said otherwise. Growth beyond the storage
// limit raises a message event and throws TOVRAllocException, leaving the array unchanged.

// A new header with count 0 and one holder; null unless both arguments are above 0.
TOVRBASE_EXPORT TOVRArrayHeader* tovrArrayAllocate(int capacity, int elementSize);
// The count; 0 for a null header.
TOVRBASE_EXPORT int tovrArrayCount(TOVRArrayHeader* header);
// Shares the storage: one more holder, the same header back.
TOVRBASE_EXPORT TOVRArrayHeader* tovrArrayCopy(TOVRArrayHeader* header);
// One holder less. With the last one, the callback destroys the elements, then the storage and the
// header are freed and header becomes null; otherwise header is left for the caller to reset.
TOVRBASE_EXPORT int tovrArrayFree(TOVRArrayHeader*& header, TOVRArrayFreeCallback* callback);
// Count 0; storage and capacity stay.
TOVRBASE_EXPORT int tovrArrayClear(TOVRArrayHeader*& header);
// Makes room for one element at the end (slot count - 1) for the caller to construct into.
TOVRBASE_EXPORT int tovrArrayAdd(TOVRArrayHeader*& header, void* element);
// Appends n elements copied bytewise from elements. elements may point into the array's own
// storage: it is moved along when the storage grows.
TOVRBASE_EXPORT int tovrArrayAddElements(TOVRArrayHeader*& header, void*& elements, int n);
// Opens slot index for the caller (moving the rest up); past the end it adds one slot at the end.
TOVRBASE_EXPORT int tovrArrayInsertAt(TOVRArrayHeader*& header, int index, void* element);
TOVRBASE_EXPORT int tovrArraySetAt(TOVRArrayHeader*& header, int index, void* element);
// Closes slot index without destroying what was in it.
TOVRBASE_EXPORT int tovrArrayRemoveAt(TOVRArrayHeader*& header, int index);
// Appends a bytewise copy of source's elements; the two may be the same array.
TOVRBASE_EXPORT int tovrArrayAppend(TOVRArrayHeader*& target, TOVRArrayHeader* source);
// Grows the storage once by the growth rule.
TOVRBASE_EXPORT int tovrArrayRealloc(TOVRArrayHeader*& header);
// Gives the storage exactly capacity slots (not fewer than the count).
TOVRBASE_EXPORT int tovrArrayReallocSize(TOVRArrayHeader*& header, unsigned int capacity);

#endif
