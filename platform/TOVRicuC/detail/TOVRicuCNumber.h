// The objects behind the number-formatter and text-to-number handles, the locale names they
// accept, and the ASCII shortcuts through which the "C" handles answer without ICU.
#ifndef TOVRICUCNUMBER_H
#define TOVRICUCNUMBER_H

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

// Shared by this library's files only, and called directly.
#pragma GCC visibility push(hidden)
namespace tovricuc {

enum class LocaleKind { C, Named, Refused };
// "C" and "POSIX", either with a ".codeset", are the "C" configuration; other names are ICU
// locale IDs, refused when null, longer than 255 bytes, or holding a character no ID has.
LocaleKind ClassifyLocale(char const* name);
// The ICU locale of a Named name. A language that ICU has no data for gets the root locale's
// conventions (its keywords kept): ICU itself would take the process's default locale, which
// follows the environment.
icu::Locale ResolveLocale(char const* name);

// Formatters are immutable once made: ICU's LocalizedNumberFormatter may be used by many threads
// at once, so a shared handle needs no lock. The setters (one thread, private handles) rebuild.
struct NumFormat {
    icu::Locale locale;
    // The "C" configuration with no setting changed: the ASCII shortcuts give its texts.
    bool plain = false;
    bool hasPrecision = false;
    bool hasRounding = false;
    icu::number::UnlocalizedNumberFormatter settings;
    icu::number::LocalizedNumberFormatter asSet;
    // As set, with ICU's default rounding: for callers that did not ask for a rounding mode.
    icu::number::LocalizedNumberFormatter halfEven;
    // As set, with every digit: the shortest text that reads back as the same double.
    icu::number::LocalizedNumberFormatter full;

    // Makes the three formatters of candidate and takes them with candidate; false, nothing
    // changed, when ICU refuses the settings.
    bool Rebuild(icu::number::UnlocalizedNumberFormatter const& candidate);
    // Formats through each formatter until ICU has built what it builds on a formatter's first
    // uses: a handle that threads will share (the "C" one) does it once, here, on one thread.
    void Prepare() const;
};

// ICU's DecimalFormat is not safe for threads: its parsers are used under the lock.
struct NumParser {
    icu::Locale locale;
    bool c = false;
    std::mutex lock;
    std::unique_ptr<icu::DecimalFormat> real;
    // Neither a fraction nor an exponent.
    std::unique_ptr<icu::DecimalFormat> integer;
    // The locale's infinity sign: a text holding it is an infinity, not a number beyond range.
    icu::UnicodeString infinity;

    // Both parsers of the locale; false when ICU cannot make them.
    bool Init();
    // Parses once through each parser, so that what ICU sets up on a parser's first use is done
    // before threads share the handle.
    void Prepare();
};

inline NumFormat* AsNumFormat(void* h) {
    return static_cast<NumFormat*>(h);
}
inline NumFormat const* AsNumFormat(void const* h) {
    return static_cast<NumFormat const*>(h);
}
inline NumParser* AsNumParser(void* h) {
    return static_cast<NumParser*>(h);
}
inline NumParser const* AsNumParser(void const* h) {
    return static_cast<NumParser const*>(h);
}

// --- the shortcuts of the "C" configuration ---------------------------------------------------
// Each gives exactly ICU's result for the root locale without grouping (the tests compare them
// with ICU over many values); where it is not sure, it declines and ICU answers.

// Room for the plain text of any finite double: 5e-324 takes 326 characters.
constexpr int kMaxPlainDouble = 400;
// The full-precision plain text of a finite double (no exponent, no grouping); returns the length.
int WritePlainDouble(double value, char* out);
constexpr int kMaxInteger = 24;
int WriteInteger(long long value, char* out);

// An integer read from a text: its sign and magnitude, overflow when the magnitude exceeds 64 bits.
struct IntegerText {
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
};
// [+-]digits, all of the n units; false for anything else.
bool ScanPlainInteger(char16_t const* s, std::int32_t n, IntegerText& out);
// [+-](digits[.digits]|.digits)[(e|E)[+-]digits], all of the n units; false for anything else
// or when memory runs out. outOfRange for a number beyond the largest double (value an infinity).
bool ScanPlainDouble(char16_t const* s, std::int32_t n, double& value, bool& outOfRange);
// ICU's decimal-number text of an integer ("-12", "1.8446744073709551615E+19"); false for a
// text that is no integer (a fraction, "NaN", "Infinity").
bool ScanDecimalInteger(char const* s, std::size_t n, IntegerText& out);

} // namespace tovricuc
#pragma GCC visibility pop

#endif
