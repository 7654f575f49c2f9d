/*
 * Keeps a private copy of the type name, so the caller's text may go after construction.
 */
#include "TOVRObject.h"

#include <cstring>

TOVRObject::TOVRObject(char const* typeName) : TOVRReferenceCount(0), _typeName(nullptr) {
    // A null or empty name leaves _typeName null, and IsKindOf then answers false to every name,
    // "" included.
    if (typeName != nullptr && *typeName != '\0') {
        std::size_t const n = std::strlen(typeName) + 1;
        _typeName = new char[n];
        std::memcpy(_typeName, typeName, n);
    }
}

TOVRObject::~TOVRObject() {
    delete[] _typeName;
}

bool TOVRObject::IsKindOf(char const* name) {
    return name != nullptr && _typeName != nullptr && std::strcmp(name, _typeName) == 0;
}
