/*
 * Sorts locale names, makes the ICU formatters and parsers that stand behind the number handles,
 * and reads and writes plain ASCII numbers without ICU. A name passes ClassifyLocale before
 * ResolveLocale, which expects a non-null one. Rebuild and Init read the locale already stored in
 * their object, and each Prepare runs after them on what they made. PlainDouble splits a value
 * once; Length and Write then lay out the same digits, so they must agree unit for unit. The two
 * integer scanners fill a local result and assign it to out only on success.
 */
#include "TOVRicuCNumber.h"

#include <unicode/dcfmtsym.h>
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/ures.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace tovricuc {

namespace {

// The comparison succeeds only when name has at least n characters, so name[n] can be read. "C"
// and "C.UTF-8" match "C"; "Cx" does not.
bool StartsWithName(char const* name, char const* prefix, std::size_t n) {
    return std::strncmp(name, prefix, n) == 0 && (name[n] == '\0' || name[n] == '.');
}

// Letters, digits and the separators of ICU locale IDs and their keywords
// ("de_DE.UTF-8", "en-US", "ja_JP@calendar=japanese;currency=JPY", "tz=America/New_York").
bool IsLocaleIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '@' || c == '=' || c == ';' || c == '.' || c == '+' || c == '/';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

LocaleKind ClassifyLocale(char const* name) {
    if (name == nullptr) return LocaleKind::Refused;
    if (StartsWithName(name, "C", 1) || StartsWithName(name, "POSIX", 5)) return LocaleKind::C;
    std::size_t n = 0;
    for (; name[n] != '\0'; ++n) {
        // At n == 255 a 256th character exists, so the name is refused there and the scan of a
        // long one stops. An empty name never enters the loop and comes back as Named.
        if (n == 255 || !IsLocaleIdChar(name[n])) return LocaleKind::Refused;
    }
    return LocaleKind::Named;
}

icu::Locale ResolveLocale(char const* name) {
    icu::Locale locale(name);
    char const* language = locale.getLanguage();
    // An empty language is already the root locale, perhaps with keywords, so there is no data to
    // look for.
    if (locale.isBogus() || *language == '\0') return locale;
    UErrorCode status = U_ZERO_ERROR;
    // ures_openDirect does not fall back to a parent or the default locale, so its status tells
    // whether ICU has data for this very language.
    UResourceBundle* bundle = ures_openDirect(nullptr, language, &status);
    ures_close(bundle);
    if (U_SUCCESS(status)) return locale;
    // For an unknown language "xx_YY@currency=JPY" leaves "@currency=JPY": an ID without a
    // language, which is the root locale with that keyword.
    char const* keywords = std::strchr(locale.getName(), '@');
    return keywords != nullptr ? icu::Locale(keywords) : icu::Locale::getRoot();
}

bool NumFormat::Rebuild(icu::number::UnlocalizedNumberFormatter const& candidate) {
    // The other two formatters derive from this one and so inherit the locale and each setting;
    // all three stay in locals until none reports an error.
    icu::number::LocalizedNumberFormatter nextAsSet = candidate.locale(locale);
    icu::number::LocalizedNumberFormatter nextHalfEven =
        nextAsSet.roundingMode(UNUM_ROUND_HALFEVEN);
    icu::number::LocalizedNumberFormatter nextFull =
        nextAsSet.precision(icu::number::Precision::unlimited());
    UErrorCode status = U_ZERO_ERROR;
    if (nextAsSet.copyErrorTo(status) || nextHalfEven.copyErrorTo(status) ||
        nextFull.copyErrorTo(status))
        return false;
    settings = candidate;
    asSet = std::move(nextAsSet);
    halfEven = std::move(nextHalfEven);
    full = std::move(nextFull);
    return true;
}

void NumFormat::Prepare() const {
    // ICU compiles a formatter on its third use (icu::number::impl::kInternalDefaultThreshold).
    for (icu::number::LocalizedNumberFormatter const* f : {&asSet, &halfEven, &full}) {
        for (int i = 0; i < icu::number::impl::kInternalDefaultThreshold; ++i) {
            UErrorCode status = U_ZERO_ERROR;
            // The text and the status are dropped; the call is made for what it builds inside the
            // formatter.
            f->formatDouble(-1.5, status);
        }
    }
}

void NumParser::Prepare() {
    // Both parsers are dereferenced without a test, so Init must have succeeded before. "-15"
    // suits both, as it has no fraction or exponent.
    std::lock_guard<std::mutex> guard(lock);
    for (icu::DecimalFormat* parser : {real.get(), integer.get()}) {
        icu::Formattable result;
        icu::ParsePosition position(0);
        parser->parse(icu::UnicodeString(u"-15"), result, position);
    }
}

bool NumParser::Init() {
    auto make = [this](bool integerOnly) -> std::unique_ptr<icu::DecimalFormat> {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> format(
            icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
        // The cast of a null format gives null, so one test covers both failures, and format still
        // owns and frees the object on that return.
        auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
        if (U_FAILURE(status) || decimal == nullptr) return nullptr;
        format.release();
        std::unique_ptr<icu::DecimalFormat> parser(decimal);
        if (c) parser->setGroupingUsed(false);
        // These two settings make the parser stop early: in an English locale "12.5" gives 12 and
        // "1E5" gives 1.
        if (integerOnly) {
            parser->setParseIntegerOnly(true);
            parser->setParseNoExponent(true);
        }
        return parser;
    };
    real = make(false);
    integer = make(true);
    if (real == nullptr || integer == nullptr) return false;
    infinity =
        real->getDecimalFormatSymbols()->getConstSymbol(icu::DecimalFormatSymbols::kInfinitySymbol);
    return !infinity.isEmpty();
}

// -123.45 is written as "-1.2345e+02" and kept as a sign, the digits 12345, _count 5 and _exponent
// 2. Infinity and NaN have no exponent part to find, hence the finite precondition. A shortest
// text has at most 17 digits, which fit in _digits.
PlainDouble::PlainDouble(double finite) : _negative(false), _digits(), _count(1), _exponent(0) {
    // d[.ddd]e(+|-)XX[X]: the exponent is always of two digits at least.
    char sci[40];
    std::to_chars_result const r =
        std::to_chars(sci, sci + sizeof sci, finite, std::chars_format::scientific);
    char const* p = sci;
    char const* const end = r.ptr;
    if (*p == '-') {
        _negative = true;
        ++p;
    }
    // With two exponent digits ("e+02") the 'e' is four characters from the end, with three
    // ("e-308") five.
    char const* const e = end[-4] == 'e' ? end - 4 : end - 5;
    _digits[0] = p[0];
    // A single digit has no point after it, as in "5e-324"; otherwise the point is skipped and e -
    // p - 2 digits follow.
    if (e - p > 1) {
        std::memcpy(_digits + 1, p + 2, static_cast<std::size_t>(e - p - 2));
        _count += static_cast<int>(e - p - 2);
    }
    for (char const* x = e + 2; x < end; ++x)
        _exponent = _exponent * 10 + (*x - '0');
    if (e[1] == '-') _exponent = -_exponent;
}

// The three cases by example: 1500 (digits 15, exponent 3) takes 4 units, 123.45 (exponent 2)
// takes 6, and 0.00123 (digits 123, exponent -3) takes 1 + 3 + 3 = 7.
int PlainDouble::Length() const {
    int const sign = _negative ? 1 : 0;
    if (_exponent >= _count - 1) return sign + _exponent + 1; // digits and zeros
    if (_exponent >= 0) return sign + _count + 1;             // a point among the digits
    return sign + 1 - _exponent + _count;                     // "0.", zeros and the digits
}

// Writes exactly Length() units and no terminator. Its branches test the same conditions as
// Length, so the two must change together.
void PlainDouble::Write(char16_t* out) const {
    auto digits = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            *out++ = static_cast<char16_t>(_digits[i]);
    };
    auto zeros = [&](int n) {
        for (int i = 0; i < n; ++i)
            *out++ = u'0';
    };
    if (_negative) *out++ = u'-';
    if (_exponent >= _count - 1) {
        digits(0, _count);
        zeros(_exponent - (_count - 1));
    } else if (_exponent >= 0) {
        digits(0, _exponent + 1);
        *out++ = u'.';
        digits(_exponent + 1, _count);
    } else {
        *out++ = u'0';
        *out++ = u'.';
        zeros(-_exponent - 1);
        digits(0, _count);
    }
}

bool ScanPlainInteger(char16_t const* s, std::int32_t n, IntegerText& out) {
    std::int32_t i = 0;
    IntegerText t;
    if (n > 0 && (s[0] == u'+' || s[0] == u'-')) {
        t.negative = s[0] == u'-';
        i = 1;
    }
    if (i == n) return false;
    for (; i < n; ++i) {
        if (!IsDigit(s[i])) return false;
        std::uint64_t const digit = static_cast<std::uint64_t>(s[i] - u'0');
        // Tests before multiplying, so the arithmetic cannot wrap: after 1844674407370955161 a
        // digit 5 still fits and gives 2^64 - 1, while a 6 sets overflow. The scan goes on, since
        // a later non-digit must still return false; magnitude has no meaning once overflow is
        // set.
        if (t.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            t.overflow = true;
        else
            t.magnitude = t.magnitude * 10 + digit;
    }
    out = t;
    return true;
}

bool ScanDecimalInteger(char const* s, std::size_t n, IntegerText& out) {
    std::size_t i = 0;
    IntegerText t;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        t.negative = s[i] == '-';
        ++i;
    }
    std::size_t const digitsBegin = i;
    std::size_t dot = n;
    // A second point ends the run, and the check that nothing follows the exponent then refuses
    // the text.
    for (; i < n && ((s[i] >= '0' && s[i] <= '9') || (s[i] == '.' && dot == n)); ++i) {
        if (s[i] == '.') dot = i;
    }
    std::size_t const digitsEnd = i;
    if (digitsEnd == digitsBegin || (dot != n && digitsEnd - digitsBegin == 1)) return false;
    ExponentText const e = ScanExponent(s, i, n);
    // An exponent has digits, and nothing follows it.
    if ((e.end != i && e.digits == 0) || e.end != n) return false;
    std::int64_t const exponent = e.value();
    // The digits after the point lower the power of ten of the last digit.
    std::int64_t const fraction = dot == n ? 0 : static_cast<std::int64_t>(digitsEnd - dot - 1);
    // "1.5E+1" has exponent 1 and fraction 1, so shift is 0 and the digits 15 are the value.
    // "12E+2" has shift 2 and gives 1200; "1.50E+1" has shift -1, keeps two digits and drops a 0.
    std::int64_t const shift = exponent - fraction;
    // Digits below the units must all be 0 for an integer; those above are scaled in.
    std::int64_t const kept = static_cast<std::int64_t>(digitsEnd - digitsBegin) -
                              (dot == n ? 0 : 1) + (shift < 0 ? shift : 0);
    std::int64_t seen = 0;
    for (std::size_t k = digitsBegin; k < digitsEnd; ++k) {
        if (s[k] == '.') continue;
        unsigned const digit = static_cast<unsigned>(s[k] - '0');
        if (seen++ >= kept) {
            if (digit != 0) return false;
            continue;
        }
        // Digits are still walked after an overflow, because a nonzero one below the units makes
        // the text no integer.
        if (t.overflow) continue;
        if (t.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            t.overflow = true;
        else
            t.magnitude = t.magnitude * 10 + digit;
    }
    // A zero magnitude ends the loop at once, so "0E+999999999" does not spin; any other value
    // overflows within 20 rounds.
    for (std::int64_t k = 0; k < shift && !t.overflow && t.magnitude != 0; ++k) {
        if (t.magnitude > std::numeric_limits<std::uint64_t>::max() / 10)
            t.overflow = true;
        else
            t.magnitude *= 10;
    }
    out = t;
    return true;
}

} // namespace tovricuc
