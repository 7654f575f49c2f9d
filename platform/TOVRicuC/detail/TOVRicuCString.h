// The string object behind a text handle, and the helpers that every service on texts shares
// (the number, date-time and regex services read and write texts through these too).
#ifndef TOVRICUCSTRING_H
#define TOVRICUCSTRING_H

#include <unicode/unistr.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// Shared by this library's files only, and called directly.
#pragma GCC visibility push(hidden)
namespace tovricuc {

// The longest text a string object holds, with room for its terminator.
constexpr std::int64_t kMaxUnits = INT32_MAX - 1;

// UTF-16 units, always followed by a terminator. Translators hold millions of short names, so a
// text is one block of its own size: a 4-byte head (length and room) and the units after it. A
// text that grows past that room, or one too long for the head, keeps its units in a buffer of
// their own and the block holds the buffer's pointer instead. The block never moves: the handle
// is its address. Never shared: a copy copies.
class Text {
public:
    // A new empty text with room for capacity units; null when memory runs out or capacity is
    // beyond kMaxUnits.
    static Text* New(std::int32_t capacity) {
        if (capacity < 0 || capacity > kSmallMax) return NewLarge(capacity);
        std::size_t const bytes = BlockBytes(4 + 2 * (static_cast<std::size_t>(capacity) + 1));
        void* memory = std::malloc(bytes);
        if (memory == nullptr) return nullptr;
        std::size_t const room = (bytes - 4) / sizeof(char16_t) - 1;
        Text* text = new (memory) Text();
        text->_head = static_cast<std::uint32_t>(room < kSmallMax ? room : kSmallMax) << 16;
        text->SmallUnits()[0] = u'\0';
        return text;
    }
    static Text* Copy(char16_t const* units, std::int32_t n);
    static void Delete(Text* text) {
        if (text == nullptr) return;
        if (!text->IsSmall()) std::free(text->Large().data);
        text->~Text();
        std::free(text);
    }

    char16_t const* units() const { return IsSmall() ? SmallUnits() : Large().data; }
    std::int32_t length() const {
        return IsSmall() ? static_cast<std::int32_t>(_head & kLengthMask) : Large().length;
    }

    // Whether capacity units fit where the units lie now, so that Reserve moves nothing.
    bool Fits(std::int32_t capacity) const {
        return IsSmall() ? capacity <= SmallCapacity() : capacity <= Large().capacity;
    }
    // Room for capacity units (the text kept); null, the text unchanged, when memory runs out.
    char16_t* Reserve(std::int32_t capacity) {
        return IsSmall() && capacity <= SmallCapacity() ? SmallUnits() : Grow(capacity);
    }
    // Ends a write into the buffer of Reserve: n units are the text now.
    void SetLength(std::int32_t n) {
        if (IsSmall()) {
            _head = (_head & ~kLengthMask) | static_cast<std::uint32_t>(n);
            SmallUnits()[n] = u'\0';
        } else {
            SetLargeLength(n);
        }
    }
    bool Assign(char16_t const* units, std::int32_t n);
    bool Assign(icu::UnicodeString const& s);

private:
    // Small form: _head = length | room << 16, both at most kSmallMax, the units from byte 4 of
    // the block. Large form: _head = kLarge, and the fields of LargeFields from byte 8.
    static constexpr std::uint32_t kLarge = 0x80000000u;
    static constexpr std::uint32_t kLengthMask = 0xFFFFu;
    static constexpr std::int32_t kSmallMax = 0x7FFF;
    // Every block can take the large form's fields in place.
    static constexpr std::size_t kLargeOffset = 8;
    struct LargeFields {
        std::int32_t length;
        std::int32_t capacity;
        char16_t* data;
    };
    static constexpr std::size_t kMinBlock = kLargeOffset + sizeof(LargeFields);

    Text() = default;
    ~Text() = default;

    // The bytes that malloc hands out for a request of at least n: 24, 40, 56 ... with glibc.
    // Rounding up to them costs nothing and leaves room to grow into.
    static std::size_t BlockBytes(std::size_t n) {
        std::size_t const rounded = ((n + 8 + 15) & ~std::size_t(15)) - 8;
        return rounded < kMinBlock ? kMinBlock : rounded;
    }
    static Text* NewLarge(std::int32_t capacity);

    char16_t* Grow(std::int32_t capacity);
    void SetLargeLength(std::int32_t n);

    bool IsSmall() const { return (_head & kLarge) == 0; }
    std::int32_t SmallCapacity() const { return static_cast<std::int32_t>(_head >> 16); }
    char16_t* SmallUnits() {
        return reinterpret_cast<char16_t*>(reinterpret_cast<unsigned char*>(this) + 4);
    }
    char16_t const* SmallUnits() const {
        return reinterpret_cast<char16_t const*>(reinterpret_cast<unsigned char const*>(this) + 4);
    }
    // Copied in and out: the same bytes hold units in the small form.
    LargeFields Large() const {
        LargeFields f;
        std::memcpy(&f, reinterpret_cast<unsigned char const*>(this) + kLargeOffset, sizeof f);
        return f;
    }
    void SetLarge(LargeFields const& f) {
        std::memcpy(reinterpret_cast<unsigned char*>(this) + kLargeOffset, &f, sizeof f);
        _head = kLarge;
    }

    std::uint32_t _head;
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

// Decoders are given room for at most this many units on the stack.
constexpr std::int32_t kStackUnits = 1024;

namespace detail {

template <std::int32_t kRoom, class Decode>
Text* DecodeOnStack(std::int32_t capacity, Decode& decode) {
    char16_t local[kRoom];
    return Text::Copy(local, decode(local, capacity));
}

template <class Decode>
Text* DecodeInPlace(std::int32_t capacity, Decode& decode) {
    Text* t = Text::New(capacity);
    if (t != nullptr) t->SetLength(decode(t->Reserve(capacity), capacity));
    return t;
}

} // namespace detail

// A new text of what decode(dst, room) writes into room for capacity units (it returns how many
// units it wrote); null when memory runs out. Decoded text often takes fewer units than the room
// it was given (UTF-8 beyond ASCII does), so a text is decoded on the stack first and copied into
// a block of just its size. Up to 16 units of room it is decoded in place: its block then takes
// at most the 40 bytes of 16 units, and making it costs no copy.
template <class Decode>
Text* NewDecodedText(std::int32_t capacity, Decode decode) {
    if (capacity <= 16) return detail::DecodeInPlace(capacity, decode);
    if (capacity <= 64) return detail::DecodeOnStack<64>(capacity, decode);
    if (capacity <= kStackUnits) return detail::DecodeOnStack<kStackUnits>(capacity, decode);
    return detail::DecodeInPlace(capacity, decode);
}

} // namespace tovricuc
#pragma GCC visibility pop

#endif
