// Flags read straight from the process environment, for the switches read while the library loads
// (the environment classes may not be built yet): on when the variable is set and its first
// character is one of the given ones.
#ifndef TOVRENVIRONMENTFLAG_H
#define TOVRENVIRONMENTFLAG_H

#include <cstdlib>
#include <cstring>

// The first characters of the usual flags: true, yes, 1.
constexpr char const* TOVR_FLAG_ON_CHARACTERS = "TtYy1";

inline bool TOVRIsEnvironmentFlagOn(char const* name,
                                    char const* onCharacters = TOVR_FLAG_ON_CHARACTERS) {
    char const* text = std::getenv(name);
    // An empty variable counts as unset (strchr would find the terminator).
    return text != nullptr && text[0] != '\0' && std::strchr(onCharacters, text[0]) != nullptr;
}

#endif
