#include "TOVRicuCString.h"

#include <unicode/ustring.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovricuc {

icu::UnicodeString* NewStringForUnits(std::int32_t units, char16_t*& buffer) {
    buffer = nullptr;
    if (units < 0 || units > kMaxUnits)
        return nullptr;
    // ICU's operator new returns null instead of throwing.
    icu::UnicodeString* s = new icu::UnicodeString();
    if (s == nullptr)
        return nullptr;
    buffer = s->getBuffer(units + 1);
    if (buffer == nullptr) {
        delete s;
        return nullptr;
    }
    return s;
}

icu::UnicodeString* NewString(char16_t const* units, std::int32_t n) {
    char16_t* buffer = nullptr;
    icu::UnicodeString* s = NewStringForUnits(n, buffer);
    if (s == nullptr)
        return nullptr;
    if (n > 0)
        std::memcpy(buffer, units, static_cast<std::size_t>(n) * sizeof(char16_t));
    Commit(s, n);
    return s;
}

std::int32_t WidenAsciiPrefix(char const* src, std::int32_t n, char16_t* dst) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    __m128i const zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(src + i));
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < n; ++i) {
        unsigned char const c = static_cast<unsigned char>(src[i]);
        if (c >= 0x80)
            break;
        dst[i] = c;
    }
    return i;
}

std::int32_t NarrowAsciiPrefix(char16_t const* src, std::int32_t n, char* dst) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    __m128i const high = _mm_set1_epi16(static_cast<short>(0xFF80));
    __m128i const zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const*>(src + i));
        __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const*>(src + i + 8));
        __m128i const outside = _mm_and_si128(_mm_or_si128(a, b), high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, zero)) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n; ++i) {
        char16_t const c = src[i];
        if (c >= 0x80)
            break;
        dst[i] = static_cast<char>(c);
    }
    return i;
}

icu::UnicodeString* NewStringFromUTF8(char const* text, std::int32_t n, std::int32_t& subs) {
    subs = 0;
    // UTF-8 never takes more UTF-16 units than bytes, a substituted sequence included.
    char16_t* buffer = nullptr;
    icu::UnicodeString* s = NewStringForUnits(n, buffer);
    if (s == nullptr)
        return nullptr;
    std::int32_t const ascii = WidenAsciiPrefix(text, n, buffer);
    std::int32_t units = ascii;
    if (ascii < n) {
        std::int32_t rest = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strFromUTF8WithSub(buffer + ascii, n + 1 - ascii, &rest, text + ascii, n - ascii, 0xFFFD,
                             &subs, &err);
        units = ascii + rest;
        if (U_FAILURE(err)) {
            // Cannot happen with a buffer of n + 1 units; if it does, the text is lost, and says so.
            units = 0;
            subs = subs > 0 ? subs : 1;
        }
    }
    Commit(s, units);
    return s;
}

}  // namespace tovricuc
