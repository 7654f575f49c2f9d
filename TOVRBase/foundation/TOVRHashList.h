// TOVRHashList<T>: the library's hash set, and the home of the key hashes and equalities
// (GetHashValue, HashEqualFunction) that TOVRHashMap uses for its keys too. The back ends, the
// sharing between copies and the slot layouts are TOVRHashContainer's (TOVRHashContainer.h).
//
// A key type joins by specialising the two static members for itself, in its own header:
//     template <> inline int TOVRHashList<MyKey>::GetHashValue(MyKey const& key) { ... }
//     template <> inline bool TOVRHashList<MyKey>::HashEqualFunction(MyKey const& a,
//                                                                     MyKey const& b) { ... }
// Keys that are equal must hash alike. The text type, the typed values and the option-name key
// join this way. A key type whose equal keys always hash alike and whose equality has no effect a
// caller watches may also specialise TOVRHashExactHash, so that probes skip the equality where the
// kept hashes differ.
#ifndef TOVRHASHLIST_H
#define TOVRHASHLIST_H

#include "TOVRDynamicArray.h"
#include "TOVRHashContainer.h"

#include <cstring>
#include <unordered_set>

template <class T>
class TOVRHashList
    : public TOVRHashContainer<T, TOVRHashNoValue,
                               std::unordered_set<T, TOVRHashKeyHasher<T>, TOVRHashKeyEqual<T>>> {
    using Base =
        TOVRHashContainer<T, TOVRHashNoValue,
                          std::unordered_set<T, TOVRHashKeyHasher<T>, TOVRHashKeyEqual<T>>>;

public:
    using keyHasher = TOVRHashKeyHasher<T>;
    using keyEqual = TOVRHashKeyEqual<T>;

    // The hash and the equality of T; specialised by each type that is used as a key.
    static int GetHashValue(T const& key);
    static bool HashEqualFunction(T const& a, T const& b);

    // n: the number of elements expected (the library passes 12); allowStd: whether the set may
    // use the standard back end when the switch allows it.
    explicit TOVRHashList(int n = 12, bool allowStd = true) : Base(n, allowStd) {}

    // Inserts element unless present; true when inserted.
    bool Add(T const& element) { return this->AddEntry(element, TOVRHashNoValue()); }

    // Copies the stored element (for pointers, the same pointer) into out when present.
    bool Get(T const& element, T& out) const { return this->FetchEntry(element, out); }

    // Own back end: the element's slot; standard back end: its bucket. -1 when absent.
    int Find(T const& element) const { return this->FindEntry(element); }

    // The own back end's probing insertion into the given arrays, with this set's hash and
    // equality.
    bool Add(TOVRDynamicArray<T>& elements, TOVRDynamicArray<bool>& used, T const& element) {
        TOVRHashNoValue none;
        return this->AddIntoArrays(elements, none, used, element, none);
    }
};

// A key type without its own specialisation does not compile rather than hash by accident.
template <class T>
int TOVRHashList<T>::GetHashValue(T const&) {
    static_assert(sizeof(T) == 0, "specialise TOVRHashList<T>::GetHashValue for this key type");
    return 0;
}
template <class T>
bool TOVRHashList<T>::HashEqualFunction(T const&, T const&) {
    static_assert(sizeof(T) == 0,
                  "specialise TOVRHashList<T>::HashEqualFunction for this key type");
    return false;
}

// Integers are mixed rather than taken as they are: slot counts are 17 times a power of two, and
// ids that step by a power of two (or by any structured stride) would otherwise pile up on a few
// home slots and make long probe runs.
template <>
inline int TOVRHashList<int>::GetHashValue(int const& key) {
    return TOVRHashFunctions::Integer(key);
}
template <>
inline bool TOVRHashList<int>::HashEqualFunction(int const& a, int const& b) {
    return a == b;
}

// Keys of text pointers compare by content; the map stores the pointers and never frees them.
template <>
inline int TOVRHashList<char const*>::GetHashValue(char const* const& key) {
    return TOVRHashFunctions::CharString(key);
}
template <>
inline bool TOVRHashList<char const*>::HashEqualFunction(char const* const& a,
                                                         char const* const& b) {
    if (a == nullptr || b == nullptr) return a == b;
    return std::strcmp(a, b) == 0;
}

template <>
struct TOVRHashExactHash<char const*> : std::true_type {};

template <>
inline int TOVRHashList<void const*>::GetHashValue(void const* const& key) {
    return TOVRHashFunctions::Pointer(key);
}
template <>
inline bool TOVRHashList<void const*>::HashEqualFunction(void const* const& a,
                                                         void const* const& b) {
    return a == b;
}

template <>
inline int TOVRHashList<void*>::GetHashValue(void* const& key) {
    return TOVRHashFunctions::Pointer(key);
}
template <>
inline bool TOVRHashList<void*>::HashEqualFunction(void* const& a, void* const& b) {
    return a == b;
}

#endif
