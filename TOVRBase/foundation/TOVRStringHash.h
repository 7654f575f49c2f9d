// The text type as a key of TOVRHashMap and an element of TOVRHashList: its hashCode, and equality
// by exact code points. Include it wherever texts are hashed.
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

#endif
