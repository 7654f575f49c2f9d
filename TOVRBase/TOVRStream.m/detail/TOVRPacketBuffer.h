// The buffer of the packet streams: what Gk_String::ensure(n) gives an empty string (n spaces
// and a counted terminator, length n + 1), made in one copy rather than a byte at a time.
#ifndef TOVRPACKETBUFFER_H
#define TOVRPACKETBUFFER_H

#include "Gk_String.h"

#include <string>

// n >= 1.
inline Gk_String TOVRPacketBuffer(int n) {
    std::string const spaces(static_cast<std::size_t>(n), ' ');
    Gk_String buffer(spaces.data(), n);
    buffer.append('\0');
    return buffer;
}

#endif
