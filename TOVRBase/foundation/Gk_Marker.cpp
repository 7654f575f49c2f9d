/*
 * Orders and equates markers by name: the operators compare exact bytes, while compare walks both
 * names in step through NextChar, sharing two '#' flags.
 */
#include "Gk_Marker.h"

#include <cstring>

namespace {

// Lets a null name compare as empty text.
char const* NameOf(char const* name) {
    return name != nullptr ? name : "";
}

// Reads the next character after any '#'. Each '#' clears the other name's pending mark, or else
// sets this name's own.
signed char NextChar(char const*& p, bool& ownMark, bool& otherMark) {
    while (*p == '#') {
        ++p;
        // For "a#1" and "a#2" the second '#' cancels the first, so the tails must match again.
        if (otherMark)
            otherMark = false;
        else
            ownMark = true;
    }
    signed char c = static_cast<signed char>(*p);
    if (c != '\0') ++p;
    if (c >= 'A' && c <= 'Z') c = static_cast<signed char>(c - 'A' + 'a');
    return c;
}

} // namespace

bool Gk_Marker::operator==(Gk_Marker const& other) const {
    return std::strcmp(NameOf(_name), NameOf(other._name)) == 0;
}

bool Gk_Marker::operator<(Gk_Marker const& other) const {
    return std::strcmp(NameOf(_name), NameOf(other._name)) < 0;
}

int Gk_Marker::compare(Gk_Marker const& other) const {
    char const* a = NameOf(_name);
    char const* b = NameOf(other._name);
    bool markA = false;
    bool markB = false;
    for (;;) {
        signed char const ca = NextChar(a, markA, markB);
        signed char const cb = NextChar(b, markB, markA);
        if (ca == '\0' && cb == '\0') return 0;
        // The longer name's pending mark excuses its tail; without one, "ab" against "abc" gives
        // 1, the reverse of strcmp's order.
        if (ca == '\0') return markB ? 0 : 1;
        if (cb == '\0') return markA ? 0 : -1;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
}
