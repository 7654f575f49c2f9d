// The string objects behind the opaque handles of this library, and the helpers that every
// service on them shares (the number, date-time and regex services write into such strings too).
#ifndef TOVRICUCSTRING_H
#define TOVRICUCSTRING_H

#include <unicode/unistr.h>

#include <cstdint>

namespace tovricuc {

inline icu::UnicodeString* AsString(void* h) { return static_cast<icu::UnicodeString*>(h); }
inline icu::UnicodeString const* AsString(void const* h) {
    return static_cast<icu::UnicodeString const*>(h);
}

// The longest text a string object holds with room for its terminator.
constexpr std::int64_t kMaxUnits = INT32_MAX - 1;

// A new empty string whose writable buffer holds at least capacity units, for a conversion to
// fill; then Commit. The extra unit for the terminator lets nullTerminateString never reallocate.
// Null when memory runs out.
icu::UnicodeString* NewStringForUnits(std::int32_t units, char16_t*& buffer);
// Ends the writing begun by NewStringForUnits with the number of units written.
inline void Commit(icu::UnicodeString* s, std::int32_t units) { s->releaseBuffer(units); }
// A new string holding a copy of n units; null when memory runs out.
icu::UnicodeString* NewString(char16_t const* units, std::int32_t n);

// Copies the leading ASCII bytes of src (at most n) into dst as UTF-16; returns how many.
std::int32_t WidenAsciiPrefix(char const* src, std::int32_t n, char16_t* dst);
// Copies the leading ASCII units of src (at most n) into dst as bytes; returns how many.
std::int32_t NarrowAsciiPrefix(char16_t const* src, std::int32_t n, char* dst);

// Decodes n bytes of UTF-8 into a new string; subs counts the sequences that became U+FFFD.
icu::UnicodeString* NewStringFromUTF8(char const* text, std::int32_t n, std::int32_t& subs);

}  // namespace tovricuc

#endif
