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

// The full-precision plain text of a finite double (no exponent, no grouping): the shortest digits
// that read back as the value, as ICU's unlimited precision takes them. Measured first, so that
// the text is written straight into a text of its size.
class PlainDouble {
public:
    explicit PlainDouble(double finite);
    // In units; 5e-324 takes 326.
    int Length() const;
    void Write(char16_t* out) const;

private:
    bool _negative;
    char _digits[20];
    int _count;
    // The value is _digits[0]._digits[1..] times 10^_exponent.
    int _exponent;
};

// The text of an integer, measured and written likewise; on the path of every "C" integer, so
// inline.
inline std::uint64_t Magnitude(long long value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

inline int IntegerLength(long long value) {
    static constexpr std::uint64_t kPowers[20] = {1ull,
                                                  10ull,
                                                  100ull,
                                                  1000ull,
                                                  10000ull,
                                                  100000ull,
                                                  1000000ull,
                                                  10000000ull,
                                                  100000000ull,
                                                  1000000000ull,
                                                  10000000000ull,
                                                  100000000000ull,
                                                  1000000000000ull,
                                                  10000000000000ull,
                                                  100000000000000ull,
                                                  1000000000000000ull,
                                                  10000000000000000ull,
                                                  100000000000000000ull,
                                                  1000000000000000000ull,
                                                  10000000000000000000ull};
    // The bit length times log10(2) is the digit count or one more. Or-ing 1 in changes neither
    // (no power of ten above 1 is odd) and gives 0 one digit.
    std::uint64_t const u = Magnitude(value) | 1;
    int const guess = ((64 - __builtin_clzll(u)) * 1233) >> 12;
    return guess + 1 - (u < kPowers[guess] ? 1 : 0) + (value < 0 ? 1 : 0);
}

// The n lowest decimal digits of v (zeros in front when v has fewer), two digits a step.
inline void WriteDigits(std::uint32_t v, int n, char16_t* out) {
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";
    int i = n;
    for (; i >= 2; i -= 2) {
        unsigned const pair = (v % 100) * 2;
        v /= 100;
        out[i - 1] = static_cast<char16_t>(kPairs[pair + 1]);
        out[i - 2] = static_cast<char16_t>(kPairs[pair]);
    }
    if (i == 1) out[0] = static_cast<char16_t>(u'0' + v % 10);
}

// In pieces of eight digits, which are written side by side: one long chain of divisions by 100
// would cost more than the digits themselves.
inline void WriteInteger(long long value, int length, char16_t* out) {
    constexpr std::uint64_t kEight = 100000000ull;
    std::uint64_t const u = Magnitude(value);
    if (value < 0) *out++ = u'-';
    int const digits = length - (value < 0 ? 1 : 0);
    if (digits <= 8) {
        WriteDigits(static_cast<std::uint32_t>(u), digits, out);
    } else if (digits <= 16) {
        WriteDigits(static_cast<std::uint32_t>(u / kEight), digits - 8, out);
        WriteDigits(static_cast<std::uint32_t>(u % kEight), 8, out + digits - 8);
    } else {
        WriteDigits(static_cast<std::uint32_t>(u / (kEight * kEight)), digits - 16, out);
        WriteDigits(static_cast<std::uint32_t>(u / kEight % kEight), 8, out + digits - 16);
        WriteDigits(static_cast<std::uint32_t>(u % kEight), 8, out + digits - 8);
    }
}

// An integer read from a text: its sign and magnitude, overflow when the magnitude exceeds 64 bits.
struct IntegerText {
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
};
// [+-]digits, all of the n units; false for anything else.
bool ScanPlainInteger(char16_t const* s, std::int32_t n, IntegerText& out);

// The exponent part "(e|E)[+-]digits" of a number text, as read from s[at] on (of n chars): the
// one grammar of every exponent the services read (inline, so that the tests reach it too).
struct ExponentText {
    std::size_t end = 0;    // after the last digit; at itself when s[at] is no 'e' or 'E'
    std::size_t digits = 0; // none for an 'e' with no digits after it (or after its sign)
    bool negative = false;
    // Stops growing once it reaches 10^9: far beyond any double's range and any limit of ours.
    std::int64_t magnitude = 0;

    std::int64_t value() const { return negative ? -magnitude : magnitude; }
};
inline ExponentText ScanExponent(char const* s, std::size_t at, std::size_t n) {
    ExponentText e;
    e.end = at;
    if (at >= n || (s[at] != 'e' && s[at] != 'E')) return e;
    std::size_t i = at + 1;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        e.negative = s[i] == '-';
        ++i;
    }
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++e.digits) {
        if (e.magnitude < 1000000000) e.magnitude = e.magnitude * 10 + (s[i] - '0');
    }
    e.end = i;
    return e;
}

// ICU's decimal-number text of an integer ("-12", "1.8446744073709551615E+19"); false for a
// text that is no integer (a fraction, "NaN", "Infinity").
bool ScanDecimalInteger(char const* s, std::size_t n, IntegerText& out);

} // namespace tovricuc
#pragma GCC visibility pop

#endif
