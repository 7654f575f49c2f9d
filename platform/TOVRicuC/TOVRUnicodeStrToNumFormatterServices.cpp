#include "TOVRUnicodeStrToNumFormatterServices.h"

#include "TOVRScratchBuffer.h"
#include "TOVRicuCNumber.h"
#include "TOVRicuCString.h"

#include <unicode/fmtable.h>
#include <unicode/parsepos.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace tovricuc;
using Services = TOVRUnicodeStrToNumFormatterServices;

namespace {

// ICU's parser takes time quadratic in the length of a number (a million digits: seconds).
constexpr std::int32_t kMaxIcuUnits = 4096;

// ICU's parse of the whole text; false when it stops before the end. A '+' before a digit or the
// decimal point is passed over: ICU's strict parsing knows no plus sign.
bool ParseWithIcu(NumParser& parser, bool integer, Text const& text, icu::Formattable& result) {
    std::int32_t const n = text.length();
    if (n == 0 || n > kMaxIcuUnits) return false;
    char16_t const* units = text.units();
    std::int32_t const start =
        n > 1 && units[0] == u'+' && ((units[1] >= u'0' && units[1] <= u'9') || units[1] == u'.')
            ? 1
            : 0;
    icu::UnicodeString const view = View(text);
    icu::ParsePosition position(start);
    std::lock_guard<std::mutex> guard(parser.lock);
    (integer ? parser.integer : parser.real)->parse(view, result, position);
    return position.getErrorIndex() < 0 && position.getIndex() == n;
}

// The integer of a text, from the "C" shortcut or ICU; false when the text is none.
bool ReadInteger(void* h, void const* text, IntegerText& out) {
    NumParser* parser = AsNumParser(h);
    Text const* t = AsText(text);
    if (parser == nullptr || t == nullptr) return false;
    if (parser->c && ScanPlainInteger(t->units(), t->length(), out)) return true;
    try {
        icu::Formattable number;
        if (!ParseWithIcu(*parser, true, *t, number)) return false;
        UErrorCode status = U_ZERO_ERROR;
        if (number.getType() == icu::Formattable::kLong ||
            number.getType() == icu::Formattable::kInt64) {
            std::int64_t const v = number.getInt64(status);
            out = IntegerText();
            out.negative = v < 0;
            out.magnitude =
                v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            return U_SUCCESS(status);
        }
        // Beyond 64 bits, and "-0": ICU's decimal text.
        icu::StringPiece const decimal = number.getDecimalNumber(status);
        return U_SUCCESS(status) &&
               ScanDecimalInteger(decimal.data(), static_cast<std::size_t>(decimal.size()), out);
    } catch (...) {
        return false;
    }
}

// The value of the integer within [min, max], the nearest limit and OutOfRange beyond.
template <class T>
T Limited(void* h, void const* text, Services::ErrorType& error) {
    IntegerText t;
    if (!ReadInteger(h, text, t)) {
        error = Services::InvalidFormat;
        return 0;
    }
    constexpr T min = std::numeric_limits<T>::min();
    constexpr T max = std::numeric_limits<T>::max();
    std::uint64_t const negativeLimit = 0 - static_cast<std::uint64_t>(min); // 0 for unsigned
    error = Services::Parsed;
    if (t.negative && t.magnitude != 0) {
        if (t.overflow || t.magnitude > negativeLimit) {
            error = Services::OutOfRange;
            return min;
        }
        return static_cast<T>(0 - t.magnitude);
    }
    if (t.overflow || t.magnitude > static_cast<std::uint64_t>(max)) {
        error = Services::OutOfRange;
        return max;
    }
    return static_cast<T>(t.magnitude);
}

// Whether a decimal text that from_chars found beyond the double range is too large rather than
// too small: only the extremes are out of range, at least 1e308 or below the smallest subnormal,
// so it is too large when its first significant digit stands before the point.
bool Overflows(char const* s, char const* end) {
    std::int64_t integerDigits = 0;
    std::int64_t firstSignificant = -1; // index among all mantissa digits
    std::int64_t mantissaDigits = 0;
    char const* p = s;
    bool point = false;
    for (; p < end && ((*p >= '0' && *p <= '9') || (*p == '.' && !point)); ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        if (firstSignificant < 0 && *p != '0') firstSignificant = mantissaDigits;
        ++mantissaDigits;
        if (!point) ++integerDigits;
    }
    // The exponent's saturation keeps the sum below safe.
    std::int64_t const exponent =
        ScanExponent(s, static_cast<std::size_t>(p - s), static_cast<std::size_t>(end - s)).value();
    return firstSignificant >= 0 && integerDigits - firstSignificant + exponent > 0;
}

// The n units as bytes; false when one of them is beyond ASCII. Numbers are short, and of every
// length: a fixed few overlapping steps of four or eight units serve up to 24 units, so that the
// length decides no branch.
bool NarrowAscii(char16_t const* src, std::size_t n, char* dst) {
#if defined(__SSE2__)
    __m128i const high = _mm_set1_epi16(static_cast<short>(0xFF80));
    __m128i outside = _mm_setzero_si128();
    auto step8 = [&](std::size_t at) {
        __m128i const units = _mm_loadu_si128(reinterpret_cast<__m128i const*>(src + at));
        outside = _mm_or_si128(outside, _mm_and_si128(units, high));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + at), _mm_packus_epi16(units, units));
    };
    auto step4 = [&](std::size_t at) {
        __m128i const units = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(src + at));
        outside = _mm_or_si128(outside, _mm_and_si128(units, high));
        int const bytes = _mm_cvtsi128_si32(_mm_packus_epi16(units, units));
        std::memcpy(dst + at, &bytes, 4);
    };
    if (n >= 8) {
        std::size_t at = 0;
        for (; at + 24 < n; at += 8)
            step8(at);
        step8(at);
        step8(at + 8 < n - 8 ? at + 8 : n - 8);
        step8(n - 8);
    } else if (n >= 4) {
        step4(0);
        step4(n - 4);
    } else {
        char16_t any = 0;
        for (std::size_t k = 0; k < n; ++k) {
            any |= src[k];
            dst[k] = static_cast<char>(src[k]);
        }
        return any < 0x80;
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) == 0xFFFF;
#else
    char16_t any = 0;
    for (std::size_t k = 0; k < n; ++k) {
        any |= src[k];
        dst[k] = static_cast<char>(src[k]);
    }
    return any < 0x80;
#endif
}

// [+-](digits[.digits]|.digits)[(e|E)[+-]digits], all of the n units; false for anything else
// or when memory runs out. outOfRange for a number beyond the largest double (value an infinity).
// Beside its one caller, so that the path of every "C" double is one call deep.
bool ScanPlainDouble(char16_t const* s, std::int32_t n, double& value, bool& outOfRange) {
    // from_chars reads the grammar of the "C" numbers, less a leading '+', and reads "inf" and
    // "nan" too, which the "C" texts spell otherwise: a number begins with a digit or the point.
    if (n <= 0) return false;
    std::int32_t const skip = s[0] == u'+' ? 1 : 0;
    std::int32_t const lead = s[0] == u'-' ? 1 : 0;
    std::size_t const length = static_cast<std::size_t>(n - skip);
    TOVRScratchBuffer<char, 64> room;
    if (!room.TryReserve(length)) return false;
    char* const text = room.data();
    if (!NarrowAscii(s + skip, length, text) || static_cast<std::size_t>(lead) >= length)
        return false;
    char const first = text[lead];
    if (!((first >= '0' && first <= '9') || first == '.')) return false;
    double parsed = 0.0;
    std::from_chars_result const r = std::from_chars(text, text + length, parsed);
    if (r.ptr != text + length) return false;
    outOfRange = false;
    if (r.ec == std::errc::result_out_of_range) {
        outOfRange = Overflows(text + lead, text + length);
        parsed = outOfRange ? std::numeric_limits<double>::infinity() : 0.0;
        if (lead == 1) parsed = -parsed;
    } else if (r.ec != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace

double Services::FormatStrToDouble(void* h, void const* text, ErrorType& error) {
    error = InvalidFormat;
    NumParser* parser = AsNumParser(h);
    Text const* t = AsText(text);
    if (parser == nullptr || t == nullptr) return 0.0;
    double value = 0.0;
    bool outOfRange = false;
    if (parser->c && ScanPlainDouble(t->units(), t->length(), value, outOfRange)) {
        error = outOfRange ? OutOfRange : Parsed;
        return value;
    }
    try {
        icu::Formattable number;
        if (!ParseWithIcu(*parser, false, *t, number)) return 0.0;
        UErrorCode status = U_ZERO_ERROR;
        value = number.getDouble(status);
        if (U_FAILURE(status)) return 0.0;
        error = Parsed;
        // An infinity sign is a number; digits beyond the largest double are not (ICU makes an
        // infinity of both).
        if (std::isinf(value) && View(*t).indexOf(parser->infinity) < 0) error = OutOfRange;
        return value;
    } catch (...) {
        error = InvalidFormat;
        return 0.0;
    }
}

int Services::FormatStrToInt32_t(void* h, void const* text, ErrorType& error) {
    return Limited<std::int32_t>(h, text, error);
}

unsigned long Services::FormatStrToULong(void* h, void const* text, ErrorType& error) {
    return Limited<unsigned long>(h, text, error);
}

long long Services::FormatStrToInt64_t(void* h, void const* text, ErrorType& error) {
    return Limited<long long>(h, text, error);
}
