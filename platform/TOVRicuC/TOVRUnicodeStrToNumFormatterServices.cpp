#include "TOVRUnicodeStrToNumFormatterServices.h"

#include "TOVRicuCNumber.h"
#include "TOVRicuCString.h"

#include <unicode/fmtable.h>
#include <unicode/parsepos.h>

#include <cmath>
#include <cstdint>
#include <limits>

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
