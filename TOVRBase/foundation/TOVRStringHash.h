// The text type as a key of TOVRHashMap and an element of TOVRHashList: its hashCode, and equality
// by exact code points. TOVRString.h brings it, so every user of the text type has it.
#ifndef TOVRSTRINGHASH_H
#define TOVRSTRINGHASH_H

#include "TOVRHashList.h"
#include "TOVRString.h"

template <>
inline int TOVRHashList<TOVRString>::GetHashValue(TOVRString const& key) {
    return key.hashCode();
}

template <>
inline bool TOVRHashList<TOVRString>::HashEqualFunction(TOVRString const& a, TOVRString const& b) {
    return a.compareTo(b) == 0;
}

// Code-point equality is unit equality, and the hash reads every unit: equal texts hash alike, so
// the own table compares texts only where the kept hashes agree.
template <>
struct TOVRHashExactHash<TOVRString> : std::true_type {};

#endif
