// The string object behind a text handle, and the helpers that every service on texts shares
// (the number, date-time and regex services read and write texts through these too).
#ifndef TOVRICUCSTRING_H
#define TOVRICUCSTRING_H

#include <unicode/unistr.h>

#include <cstdint>

// Shared by this library's files only, and called directly.
#pragma GCC visibility push(hidden)
namespace tovricuc {

// The longest text a string object holds, with room for its terminator.
constexpr std::int64_t kMaxUnits = INT32_MAX - 1;

// UTF-16 units, always followed by a terminator. A short text lives inside the object, so that
// making one costs one allocation; a long one in a buffer of its own. Never shared: a copy copies.
class Text {
public:
    // A new empty text with room for capacity units; null when memory runs out or capacity is
    // beyond kMaxUnits.
    static Text* New(std::int32_t capacity);
    static Text* Copy(char16_t const* units, std::int32_t n);
    static void Delete(Text* text);

    char16_t const* units() const { return _data; }
    std::int32_t length() const { return _length; }

    // Room for capacity units (the text kept); null, the text unchanged, when memory runs out.
    char16_t* Reserve(std::int32_t capacity);
    // Ends a write into the buffer of Reserve: n units are the text now.
    void SetLength(std::int32_t n) {
        _length = n;
        _data[n] = u'\0';
    }
    bool Assign(char16_t const* units, std::int32_t n);
    bool Assign(icu::UnicodeString const& s);
    // Exchanges the two texts' contents.
    void Swap(Text& other);

private:
    static constexpr std::int32_t kInline = 23;

    Text() = default;
    ~Text() = default;
    bool IsInline() const { return _data == _inline; }

    char16_t* _data;
    std::int32_t _length;
    std::int32_t _capacity;
    char16_t _inline[kInline + 1];
};

inline Text* AsText(void* h) {
    return static_cast<Text*>(h);
}
inline Text const* AsText(void const* h) {
    return static_cast<Text const*>(h);
}

// A read-only ICU view of a text, valid while the text is unchanged, for ICU's C++ services.
inline icu::UnicodeString View(Text const& text) {
    return icu::UnicodeString(false, icu::ConstChar16Ptr(text.units()), text.length());
}

// Copies the leading ASCII bytes of src (at most n) into dst as UTF-16; returns how many.
std::int32_t WidenAsciiPrefix(char const* src, std::int32_t n, char16_t* dst);
// Copies the leading ASCII units of src (at most n) into dst as bytes; returns how many.
std::int32_t NarrowAsciiPrefix(char16_t const* src, std::int32_t n, char* dst);
// Decodes well-formed UTF-8 into dst (room for n units) up to the first ill-formed sequence;
// returns the bytes decoded, and the units written in units.
std::int32_t DecodeWellFormedUTF8(char const* text, std::int32_t n, char16_t* dst,
                                  std::int32_t& units);
// Decodes n bytes of UTF-8 into a new text; subs counts the sequences that became U+FFFD, as
// ICU's UTF-8 converter substitutes them.
Text* NewTextFromUTF8(char const* text, std::int32_t n, std::int32_t& subs);

} // namespace tovricuc
#pragma GCC visibility pop

#endif
