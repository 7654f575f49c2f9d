/*
 * Manages the storage of UTF-16 texts and converts between bytes and units. A text starts in a
 * small form or with a buffer of its own, and Grow moves a small one into a buffer when it needs
 * more room. The large form's fields are read out, changed and stored back as a whole. Decoding
 * UTF-8 goes from the ASCII prefix to the well-formed decoder and, from the first bad sequence on,
 * to ICU; each step reports how far it came, so the next resumes there.
 */
#include "TOVRicuCString.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovricuc {

namespace {

std::size_t UnitBytes(std::int64_t units) {
    return static_cast<std::size_t>(units) * sizeof(char16_t);
}

} // namespace

// The object and its units are two malloc blocks, so both are freed on their own; if the second
// allocation fails, the first is released. capacity leaves out the terminator, for which the
// buffer has one unit more.
Text* Text::NewLarge(std::int32_t capacity) {
    if (capacity < 0 || capacity > kMaxUnits) return nullptr;
    void* memory = std::malloc(kMinBlock);
    if (memory == nullptr) return nullptr;
    auto* data = static_cast<char16_t*>(std::malloc(UnitBytes(capacity + std::int64_t(1))));
    if (data == nullptr) {
        std::free(memory);
        return nullptr;
    }
    Text* text = new (memory) Text();
    data[0] = u'\0';
    text->SetLarge(LargeFields{0, capacity, data});
    return text;
}

Text* Text::Copy(char16_t const* units, std::int32_t n) {
    Text* text = New(n);
    if (text != nullptr) {
        // With n of 0 nothing is read, so units may then be null.
        if (n > 0) std::memcpy(text->Reserve(n), units, UnitBytes(n));
        text->SetLength(n);
    }
    return text;
}

char16_t* Text::Grow(std::int32_t capacity) {
    LargeFields f = IsSmall() ? LargeFields{length(), SmallCapacity(), nullptr} : Large();
    if (capacity <= f.capacity) return f.data;
    if (capacity > kMaxUnits) return nullptr;
    // Grow by half again at least, so that appending in a loop stays linear.
    std::int64_t const grown = static_cast<std::int64_t>(f.capacity) + f.capacity / 2;
    // From a capacity of 100, a request for 101 gets 150 and one for 400 gets 400. Where the
    // half-again size would pass kMaxUnits, just the request is taken.
    std::int64_t const wanted = grown > capacity && grown <= kMaxUnits ? grown : capacity;
    std::size_t const bytes = UnitBytes(wanted + 1);
    auto* buffer = static_cast<char16_t*>(f.data == nullptr ? std::malloc(bytes)
                                                            : std::realloc(f.data, bytes));
    // A failed realloc leaves the old block alive and the stored fields still point to it, so the
    // text stays usable.
    if (buffer == nullptr) return nullptr;
    // The small form's units move out before the large form's fields take their bytes.
    if (f.data == nullptr) std::memcpy(buffer, SmallUnits(), UnitBytes(f.length + std::int64_t(1)));
    f.data = buffer;
    f.capacity = static_cast<std::int32_t>(wanted);
    SetLarge(f);
    return buffer;
}

// For the large form only, with n no more than its capacity; the buffer's extra unit keeps data[n]
// inside it even when they are equal.
void Text::SetLargeLength(std::int32_t n) {
    LargeFields f = Large();
    f.length = n;
    f.data[n] = u'\0';
    SetLarge(f);
}

bool Text::Assign(char16_t const* units, std::int32_t n) {
    if (n < 0) return false;
    // units may lie in this text, whose units move when it outgrows its block.
    auto const at = reinterpret_cast<std::uintptr_t>(units);
    auto const own = reinterpret_cast<std::uintptr_t>(this->units());
    bool const inside = at >= own && at < own + UnitBytes(length());
    char16_t* buffer = Reserve(n);
    if (buffer == nullptr) return false;
    // The byte distance from the old start becomes an index into the new buffer: a source 4 bytes
    // in is unit 2. This relies on Reserve keeping the existing units.
    if (inside) units = buffer + (at - own) / sizeof(char16_t);
    // A source inside this text can overlap the destination, which memcpy does not allow.
    if (n > 0) std::memmove(buffer, units, UnitBytes(n));
    SetLength(n);
    return true;
}

bool Text::Assign(icu::UnicodeString const& s) {
    // A bogus string has no buffer to read; the text keeps its old content.
    if (s.isBogus()) return false;
    return Assign(s.getBuffer(), s.length());
}

// Returns how many leading bytes are ASCII, and writes that many units; dst needs room for n.
std::int32_t WidenAsciiPrefix(char const* src, std::int32_t n, char16_t* dst) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    __m128i const zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(src + i));
        // The mask gathers the top bit of each byte. A block with a non-ASCII byte goes to the
        // loop below, which still takes the bytes before it: with 20 ASCII bytes in front, 16 are
        // done here and 4 there.
        if (_mm_movemask_epi8(bytes) != 0) break;
        // Pairing each byte with a zero byte gives little-endian units: 0x41 becomes 0x0041.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < n; ++i) {
        unsigned char const c = static_cast<unsigned char>(src[i]);
        if (c >= 0x80) break;
        dst[i] = c;
    }
    return i;
}

std::int32_t NarrowAsciiPrefix(char16_t const* src, std::int32_t n, char* dst) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    // These are the bits that no unit below 0x80 has.
    __m128i const high = _mm_set1_epi16(static_cast<short>(0xFF80));
    __m128i const zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const*>(src + i));
        __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const*>(src + i + 8));
        // One test covers 16 units: a lane of the merged vectors is zero only when both of its
        // units are ASCII.
        __m128i const outside = _mm_and_si128(_mm_or_si128(a, b), high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, zero)) != 0xFFFF) break;
        // The pack saturates values above 255, but after the test above each unit is below 0x80
        // and keeps its value.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n; ++i) {
        char16_t const c = src[i];
        if (c >= 0x80) break;
        dst[i] = static_cast<char>(c);
    }
    return i;
}

// Returns the bytes consumed and sets units to those written. It stops at the first byte of an
// ill-formed or cut-off sequence, so the caller can resume on a boundary. dst needs n units: no
// sequence gives more units than it has bytes.
std::int32_t DecodeWellFormedUTF8(char const* text, std::int32_t n, char16_t* dst,
                                  std::int32_t& units) {
    auto const* s = reinterpret_cast<unsigned char const*>(text);
    std::int32_t i = WidenAsciiPrefix(text, n, dst);
    std::int32_t k = i;
    auto trail = [](unsigned t) { return (t & 0xC0) == 0x80; };
    while (i < n) {
        unsigned const c = s[i];
        if (c < 0x80) {
            dst[k++] = static_cast<char16_t>(c);
            ++i;
        } else if (c < 0xC2) {
            // A trail byte without a lead, or C0 and C1, which could only encode ASCII in two
            // bytes.
            break;
        } else if (c < 0xE0) {
            if (n - i < 2 || !trail(s[i + 1])) break;
            // C3 A9 gives (3 << 6) | 0x29 = U+00E9.
            dst[k++] = static_cast<char16_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
        } else if (c < 0xF0) {
            if (n - i < 3) break;
            unsigned const t1 = s[i + 1];
            // E0 must not encode below U+0800, ED must not encode a surrogate.
            bool const first = c == 0xE0 ? (t1 >= 0xA0 && t1 <= 0xBF)
                                         : (c == 0xED ? (t1 >= 0x80 && t1 <= 0x9F) : trail(t1));
            if (!first || !trail(s[i + 2])) break;
            dst[k++] =
                static_cast<char16_t>(((c & 0x0F) << 12) | ((t1 & 0x3F) << 6) | (s[i + 2] & 0x3F));
            i += 3;
        } else if (c < 0xF5) {
            if (n - i < 4) break;
            unsigned const t1 = s[i + 1];
            // F0 must not encode below U+10000, F4 not above U+10FFFF.
            bool const first = c == 0xF0 ? (t1 >= 0x90 && t1 <= 0xBF)
                                         : (c == 0xF4 ? (t1 >= 0x80 && t1 <= 0x8F) : trail(t1));
            if (!first || !trail(s[i + 2]) || !trail(s[i + 3])) break;
            // F0 9F 98 80 gives U+1F600, stored as the pair D83D DE00.
            std::uint32_t const cp = ((c & 0x07) << 18) | ((t1 & 0x3F) << 12) |
                                     ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
            dst[k++] = U16_LEAD(cp);
            dst[k++] = U16_TRAIL(cp);
            i += 4;
        } else {
            break;
        }
    }
    units = k;
    return i;
}

namespace {

// Decodes into dst, which holds n units: well-formed input here, and from the first
// ill-formed sequence on ICU's decoder, which substitutes as the UTF-8 converter does.
std::int32_t DecodeUTF8(char const* text, std::int32_t n, char16_t* dst, std::int32_t& subs) {
    // Cleared first, so that a fully well-formed text reports no substitutions.
    subs = 0;
    std::int32_t units = 0;
    std::int32_t const done = DecodeWellFormedUTF8(text, n, dst, units);
    if (done == n) return units;
    std::int32_t rest = 0;
    UErrorCode err = U_ZERO_ERROR;
    // Never more units than bytes: n - units is room enough, and the terminator stays outside it.
    u_strFromUTF8WithSub(dst + units, n - units, &rest, text + done, n - done, 0xFFFD, &subs, &err);
    // A result that fills the room exactly gives only ICU's not-terminated warning, which
    // U_FAILURE does not count.
    if (U_FAILURE(err)) {
        // Cannot happen with that room; if it does, the text is lost, and says so.
        subs = subs > 0 ? subs : 1;
        return 0;
    }
    return units + rest;
}

} // namespace

Text* NewTextFromUTF8(char const* text, std::int32_t n, std::int32_t& subs) {
    // UTF-8 never takes more UTF-16 units than bytes, a substituted sequence included.
    return NewDecodedText(
        n, [&](char16_t* dst, std::int32_t) { return DecodeUTF8(text, n, dst, subs); });
}

} // namespace tovricuc
