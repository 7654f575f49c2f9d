// The text-to-number services against ICU's own parser: the "C" shortcuts read exactly what ICU
// reads, whole texts only, with the error kinds of the services; long and broken texts stay cheap.
#include "TOVRUnicodeStrToNumFormatterFactory.h"
#include "TOVRUnicodeStrToNumFormatterServices.h"
#include "TOVRUnicodeStringFactory.h"

#include <gtest/gtest.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using Factory = TOVRUnicodeStrToNumFormatterFactory;
using Services = TOVRUnicodeStrToNumFormatterServices;

namespace {

// Holds one parser handle for the length of a scope. Copying is deleted because two holders of one
// handle would each destroy it. The handle may be null when the factory refuses the locale, so
// tests check h before relying on it.
struct Parser {
    explicit Parser(char const* locale) : h(Factory::make(locale)) {}
    ~Parser() { Factory::destroy(h); }
    Parser(Parser const&) = delete;
    Parser& operator=(Parser const&) = delete;
    void* h;
};

// Owns one text handle, as Parser does for parsers. The factory gets only a pointer, so it finds
// the end by the terminating zero of c_str(); a zero inside the units would cut the text short.
struct Text {
    explicit Text(std::u16string const& units)
        : h(TOVRUnicodeStringFactory::make(
              reinterpret_cast<unsigned short const*>(units.c_str()))) {}
    ~Text() { TOVRUnicodeStringFactory::destroy(h); }
    Text(Text const&) = delete;
    Text& operator=(Text const&) = delete;
    void* h;
};

// Widens each char to one UTF-16 unit, which is right for ASCII alone. Where char is signed, a
// byte such as 0xE9 would turn into 0xFFE9.
std::u16string Units(std::string const& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// The value and the error kind belong together, because the value is fixed on failure too: 0 for
// an invalid format, and the nearest limit or a signed infinity for a number out of range.
template <class T>
struct Outcome {
    T value;
    Services::ErrorType error;
};

// ICU itself, set up as the "C" parsers are documented: root locale, no grouping, strict, a
// leading '+' before a digit or '.' passed over; integers without fraction or exponent.
class IcuOracle {
public:
    // Two formats are needed because reading integers only is a setting of the format, not of a
    // single parse. Both are built once and then serve every text.
    IcuOracle() : _real(Make(false)), _integer(Make(true)) {}

    Outcome<double> Double(std::u16string const& s) const {
        icu::Formattable number;
        // A text that ICU leaves partly unread counts as no number at all, so "1.5abc" gives 0.0
        // and not 1.5.
        if (!Parse(*_real, s, number)) return {0.0, Services::InvalidFormat};
        UErrorCode status = U_ZERO_ERROR;
        double const v = number.getDouble(status);
        EXPECT_TRUE(U_SUCCESS(status));
        bool const infinitySign = s.find(u'\u221E') != std::u16string::npos;
        // ICU saturates an exponent beyond 32 bits to an infinity even for a mantissa of 0; the
        // services read the 0 that the number is.
        if (std::isinf(v) && ZeroMantissa(s))
            return {std::signbit(v) ? -0.0 : 0.0, Services::Parsed};
        // Only overflow is an error here. Underflow isn't: "1e-400" ends as 0.0 with Parsed, and
        // "-1e-400" as -0.0 with Parsed.
        return {v, std::isinf(v) && !infinitySign ? Services::OutOfRange : Services::Parsed};
    }

    // The integer as a long double, exact for every magnitude below 2^64 and rounding beyond it
    // upward of the limits: enough to place it against any 64-bit range.
    bool Integer(std::u16string const& s, long double& value) const {
        icu::Formattable number;
        if (!Parse(*_integer, s, number)) return false;
        UErrorCode status = U_ZERO_ERROR;
        // The decimal text keeps the size of a number that no 64-bit getter could hold, such as
        // 18446744073709551616, so Limited can still see on which side of a range it lies.
        icu::StringPiece decimal = number.getDecimalNumber(status);
        // A StringPiece isn't promised to end in a zero, and strtold needs one, hence the copy.
        std::string const text(decimal.data(), static_cast<std::size_t>(decimal.size()));
        value = std::strtold(text.c_str(), nullptr);
        // NaN and the infinity sign pass ICU's integer parser as well. The finite check turns them
        // into an invalid format, since no integer target can hold them.
        return U_SUCCESS(status) && std::isfinite(value);
    }

    template <class T>
    Outcome<T> Limited(std::u16string const& s) const {
        // The integer is placed against the limits of T before any cast. For int, "2147483648"
        // gives INT_MAX with OutOfRange; for unsigned long, "-1" falls below the minimum and gives
        // 0 with OutOfRange, with no wrapping round.
        long double v = 0;
        if (!Integer(s, v)) return {0, Services::InvalidFormat};
        long double const min = static_cast<long double>(std::numeric_limits<T>::min());
        // The compare needs a long double of at least 64 mantissa bits. With fewer, the largest
        // unsigned long would round to 2^64 and could no longer be told from the first number
        // beyond the range.
        long double const max = static_cast<long double>(std::numeric_limits<T>::max());
        if (v < min) return {std::numeric_limits<T>::min(), Services::OutOfRange};
        if (v > max) return {std::numeric_limits<T>::max(), Services::OutOfRange};
        // The cast comes last because converting a floating value that T can't hold is undefined.
        // A "-0" arrives here as well: it isn't less than 0, so it reads as 0 even for an unsigned
        // target.
        return {static_cast<T>(v), Services::Parsed};
    }

private:
    // Tells a true zero with a huge exponent from a number that overflowed, by looking only at
    // what stands before the exponent. For "-0.000e2147483648" it skips the sign, meets nothing
    // but zeros and the point, and answers true; for "1e400" it stops at the 1.
    static bool ZeroMantissa(std::u16string const& s) {
        // Without an exponent this is npos, which is why the loop is bounded by the size of the
        // text too.
        std::size_t const end = s.find_first_of(u"eE");
        bool digit = false;
        for (std::size_t k = s[0] == u'+' || s[0] == u'-' ? 1 : 0; k < end && k < s.size(); ++k) {
            if (s[k] != u'0' && s[k] != u'.') return false;
            // At least one zero must be seen, so a sign or a point alone is no zero mantissa.
            digit = digit || s[k] == u'0';
        }
        return digit;
    }

    // Builds one root-locale format, which the returned pointer owns. The settings work together
    // with Parse: each makes ICU stop early at something unwanted, and Parse then refuses the text
    // because it wasn't read to its end.
    static std::unique_ptr<icu::DecimalFormat> Make(bool integer) {
        UErrorCode status = U_ZERO_ERROR;
        auto* format = dynamic_cast<icu::DecimalFormat*>(
            icu::NumberFormat::createInstance(icu::Locale::getRoot(), UNUM_DECIMAL, status));
        EXPECT_TRUE(U_SUCCESS(status) && format != nullptr);
        // With grouping off, "1,000" stops at the comma.
        format->setGroupingUsed(false);
        if (integer) {
            // Stops "1.0" at the point and "5." likewise, so a fraction is refused even when it is
            // zero or empty.
            format->setParseIntegerOnly(true);
            // Stops "1e3" at the e, although its value is a whole number.
            format->setParseNoExponent(true);
        }
        return std::unique_ptr<icu::DecimalFormat>(format);
    }

    // The one place that decides what counts as a number: ICU must report no error and must have
    // read up to the last unit. Both Double and Integer go through it.
    static bool Parse(icu::DecimalFormat const& format, std::u16string const& s,
                      icu::Formattable& number) {
        // This constructor refers to the units of s without copying them, so s must outlive the
        // parse. The false says that no terminating zero is promised.
        icu::UnicodeString const text(false, s.data(), static_cast<int32_t>(s.size()));
        // The plus is passed over only when a digit or a point follows. "+42" is parsed from index
        // 1, while "+-5" goes to ICU with its plus, so it isn't mistaken for -5.
        bool const plus =
            s.size() > 1 && s[0] == u'+' && ((s[1] >= u'0' && s[1] <= u'9') || s[1] == u'.');
        icu::ParsePosition position(plus ? 1 : 0);
        format.parse(text, number, position);
        // "1.5abc" stops at index 3 of 6 and fails here. The empty text is refused by a test of
        // its own, since index 0 would equal its length.
        return !s.empty() && position.getErrorIndex() < 0 && position.getIndex() == text.length();
    }

    std::unique_ptr<icu::DecimalFormat> _real;
    std::unique_ptr<icu::DecimalFormat> _integer;
};

// Compares bits rather than values, because == takes 0.0 and -0.0 for equal and the sign of a zero
// is part of what is tested. Two NaNs count as the same whatever their bits.
bool SameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Every target of the "C" parser against the oracle.
void ExpectAsIcu(void* c, IcuOracle const& icu, std::u16string const& s) {
    Text t(s);
    std::string const shown(s.begin(), s.end());
    // One variable serves all four calls, so each call has to write it on success too. For
    // "2147483648" the int read leaves OutOfRange, and the 64-bit read after it must put Parsed
    // back.
    Services::ErrorType error = Services::Parsed;
    double const d = Services::FormatStrToDouble(c, t.h, error);
    Outcome<double> const od = icu.Double(s);
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore look
    // at HasFatalFailure after each text, or one fault would be reported many thousand times.
    ASSERT_EQ(error, od.error) << shown;
    ASSERT_TRUE(SameDouble(d, od.value)) << shown << " " << d << " " << od.value;
    int const i = Services::FormatStrToInt32_t(c, t.h, error);
    Outcome<int> const oi = icu.Limited<int>(s);
    ASSERT_EQ(error, oi.error) << shown;
    ASSERT_EQ(i, oi.value) << shown;
    long long const l = Services::FormatStrToInt64_t(c, t.h, error);
    Outcome<long long> const ol = icu.Limited<long long>(s);
    ASSERT_EQ(error, ol.error) << shown;
    ASSERT_EQ(l, ol.value) << shown;
    unsigned long const u = Services::FormatStrToULong(c, t.h, error);
    Outcome<unsigned long> const ou = icu.Limited<unsigned long>(s);
    ASSERT_EQ(error, ou.error) << shown;
    ASSERT_EQ(u, ou.value) << shown;
}

} // namespace

// Every text of up to five characters over the characters that make or break numbers.
TEST(TOVRUnicodeStrToNumFormatter, CReadsShortTextsAsIcu) {
    Parser c("C");
    ASSERT_NE(c.h, nullptr);
    IcuOracle const icu;
    // Twelve characters give 12 + 144 + 1728 + 20736 + 248832 = 271452 texts.
    std::u16string const alphabet = u"019+-.eE N,x";
    std::u16string s;
    std::vector<std::size_t> index;
    for (std::size_t length = 1; length <= 5; ++length) {
        index.assign(length, 0);
        while (true) {
            s.clear();
            for (std::size_t k : index)
                s += alphabet[k];
            ExpectAsIcu(c.h, icu, s);
            if (::testing::Test::HasFatalFailure()) return;
            std::size_t k = 0;
            // Counts like an odometer with the first place turning fastest. At length 2, {11, 0}
            // wraps to {0, 1}; {11, 11} wraps in both places, k reaches the length, and the next
            // length begins.
            while (k < length && ++index[k] == alphabet.size())
                index[k++] = 0;
            if (k == length) break;
        }
    }
}

// Longer random texts, mostly well-formed numbers of every size, some broken.
TEST(TOVRUnicodeStrToNumFormatter, CReadsRandomNumbersAsIcu) {
    Parser c("C");
    IcuOracle const icu;
    // The seed is fixed so that a failing text comes up again on the next run.
    std::mt19937_64 rng(99);
    auto digits = [&](std::size_t n) {
        std::string out;
        for (std::size_t k = 0; k < n; ++k)
            out += static_cast<char>('0' + rng() % 10);
        return out;
    };
    for (int i = 0; i < 60000; ++i) {
        std::string s;
        switch (rng() % 4) {
        case 0:
            s = "-";
            break;
        case 1:
            s = "+";
            break;
        default:
            break;
        }
        // Up to 21 digits, which is enough to pass every 64-bit limit. None at all is possible
        // too, leaving texts such as "", "-" or ".5".
        s += digits(rng() % 22);
        if (rng() % 2) s += "." + digits(rng() % 22);
        // The exponent has one to three digits, so it reaches 999 and drives some numbers past
        // both ends of the double's range.
        if (rng() % 3 == 0)
            s +=
                std::string(rng() % 2 ? "e" : "E") + (rng() % 2 ? "-" : "") + digits(1 + rng() % 3);
        // Now and then one character spoilt.
        if (rng() % 8 == 0 && !s.empty()) s[rng() % s.size()] = "x.+-e 0"[rng() % 7];
        ExpectAsIcu(c.h, icu, Units(s));
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The edges of the double's range and texts with hundreds of digits, where rounding is hardest.
TEST(TOVRUnicodeStrToNumFormatter, CReadsHardDoublesAsIcu) {
    Parser c("C");
    IcuOracle const icu;
    // The values sit on either side of a decision. 2.4703282292062327e-324 lies just under half
    // the smallest double and gives 0, while the one ending in 328 lies just over and gives that
    // double. 1.7976931348623158e308 still rounds down to the largest double; the one ending in
    // 159 overflows.
    std::vector<std::string> texts = {"2.2250738585072011e-308",
                                      "2.2250738585072012e-308",
                                      "4.9406564584124654e-324",
                                      "2.4703282292062327e-324",
                                      "2.4703282292062328e-324",
                                      "-2.4703282292062327e-324",
                                      "1.7976931348623157e308",
                                      "1.7976931348623158e308",
                                      "1.7976931348623159e308",
                                      "-1.8e308",
                                      "1e400",
                                      "-1e400",
                                      "1e-400",
                                      "-1e-400",
                                      "0e999999",
                                      "1e99999999999",
                                      "-1e-99999999999",
                                      "0e99999999999",
                                      "-0.000e2147483648",
                                      "9007199254740993",
                                      "123456789012345678901234567890",
                                      "0.000000000000000000001e330",
                                      "1000000000000000000000000e-400",
                                      "7.3177701707893310e+15",
                                      "1.00000000000000011102230246251565404236316680908203125"};
    // Halfway between two doubles, then a little above or below it, far down the digits.
    std::string const halfway = "9007199254740993";
    // 9007199254740993 is 2^53 + 1, midway between two doubles. Alone or followed by zeros it goes
    // to the even neighbour, 9007199254740992.
    for (int zeros : {20, 400, 800, 1200}) {
        // The last digit lifts the number off the midpoint, so it must round up to
        // 9007199254740994. A reader that drops digits beyond some count would give
        // 9007199254740992.
        texts.push_back(halfway + "." + std::string(static_cast<std::size_t>(zeros), '0') + "1");
        texts.push_back(halfway + "." + std::string(static_cast<std::size_t>(zeros), '0'));
        // Exponent and zeros nearly cancel: 20 zeros make 10^-21 times 10^20, which is 0.1. The
        // pair below does the same with a long whole part and gives 1, though from 400 zeros on
        // its digits alone exceed the double's range.
        texts.push_back("0." + std::string(static_cast<std::size_t>(zeros), '0') + "1e" +
                        std::to_string(zeros));
        texts.push_back("1" + std::string(static_cast<std::size_t>(zeros), '0') + "e-" +
                        std::to_string(zeros));
    }
    for (std::string const& t : texts) {
        ExpectAsIcu(c.h, icu, Units(t));
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Expectations written out by hand, so that the error kinds are pinned without the oracle, which
// has rules of its own about signs and zeros.
TEST(TOVRUnicodeStrToNumFormatter, ErrorKindsAndValues) {
    Parser c("C");
    struct Case {
        std::u16string text;
        double real;
        Services::ErrorType realError;
        long long integer; // as a 64-bit integer
        Services::ErrorType integerError;
    };
    Services::ErrorType const P = Services::Parsed, I = Services::InvalidFormat,
                              R = Services::OutOfRange;
    // The real and integer columns part where a text is a number but no integer: "1e400" is out of
    // range as a double, yet an invalid format as an integer. Around 2^63 the doubles are equal,
    // since 9223372036854775807 rounds to 2^63, and only the integer column tells the rows apart.
    std::vector<Case> const cases = {
        {u"42", 42.0, P, 42, P},
        {u"+42", 42.0, P, 42, P},
        {u"-42", -42.0, P, -42, P},
        {u"1.5abc", 0.0, I, 0, I},
        {u" 5", 0.0, I, 0, I},
        {u"5 ", 0.0, I, 0, I},
        {u"+-5", 0.0, I, 0, I},
        {u"--5", 0.0, I, 0, I},
        {u"1,000", 0.0, I, 0, I},
        {u"0x10", 0.0, I, 0, I},
        {u"", 0.0, I, 0, I},
        {u"1.0", 1.0, P, 0, I},
        {u"1e3", 1000.0, P, 0, I},
        {u".5", 0.5, P, 0, I},
        {u"5.", 5.0, P, 0, I},
        {u"NaN", NAN, P, 0, I},
        {u"\u221E", INFINITY, P, 0, I},
        {u"-\u221E", -INFINITY, P, 0, I},
        {u"1e400", INFINITY, R, 0, I},
        {u"-1e400", -INFINITY, R, 0, I},
        {u"-1e-400", -0.0, P, 0, I},
        {u"\uFF11\uFF12\uFF13", 123.0, P, 123, P}, // fullwidth digits, through ICU
        {u"9223372036854775807", 9223372036854775807.0, P, LLONG_MAX, P},
        {u"-9223372036854775808", -9223372036854775808.0, P, LLONG_MIN, P},
        {u"9223372036854775808", 9223372036854775808.0, P, LLONG_MAX, R},
        {u"-99999999999999999999999", -1e23, P, LLONG_MIN, R},
    };
    for (Case const& k : cases) {
        Text t(k.text);
        // Narrowed for failure messages only; units beyond ASCII come out garbled there.
        std::string const shown(k.text.begin(), k.text.end());
        Services::ErrorType error = Services::Parsed;
        double const d = Services::FormatStrToDouble(c.h, t.h, error);
        EXPECT_EQ(error, k.realError) << shown;
        EXPECT_TRUE(SameDouble(d, k.real)) << shown << " " << d;
        long long const l = Services::FormatStrToInt64_t(c.h, t.h, error);
        EXPECT_EQ(error, k.integerError) << shown;
        EXPECT_EQ(l, k.integer) << shown;
    }
}

TEST(TOVRUnicodeStrToNumFormatter, IntegerRangesOfEachTarget) {
    Parser c("C");
    // Reads one text into both targets, as each has its own limits: "2147483648" is too large for
    // int and plain for unsigned long. The rows with 20 digits expect an unsigned long of 64 bits.
    auto check = [&](char16_t const* text, int i32, Services::ErrorType e32, unsigned long ul,
                     Services::ErrorType eul) {
        Text t(text);
        Services::ErrorType error = Services::Parsed;
        EXPECT_EQ(Services::FormatStrToInt32_t(c.h, t.h, error), i32);
        EXPECT_EQ(error, e32);
        EXPECT_EQ(Services::FormatStrToULong(c.h, t.h, error), ul);
        EXPECT_EQ(error, eul);
    };
    Services::ErrorType const P = Services::Parsed, R = Services::OutOfRange;
    check(u"2147483647", INT_MAX, P, 2147483647UL, P);
    check(u"2147483648", INT_MAX, R, 2147483648UL, P);
    check(u"-2147483648", INT_MIN, P, 0, R);
    check(u"-2147483649", INT_MIN, R, 0, R);
    check(u"-0", 0, P, 0, P);
    // A negative number for the unsigned target is held at 0 and reported, not wrapped to the top
    // of the range as strtoul does.
    check(u"-1", -1, P, 0, R);
    check(u"18446744073709551615", INT_MAX, R, ULONG_MAX, P);
    check(u"18446744073709551616", INT_MAX, R, ULONG_MAX, R);
    // Leading zeros add digits but no magnitude, so counting digits can't decide the range.
    check(u"000000000000000000000000018446744073709551615", INT_MAX, R, ULONG_MAX, P);
}

TEST(TOVRUnicodeStrToNumFormatter, LocalesReadTheirOwnNumbers) {
    struct Case {
        char const* locale;
        std::u16string text;
        double value;
        Services::ErrorType error;
    };
    // The same value is written with point and comma in swapped roles. A parser that fell back to
    // another locale would misread or refuse the German text.
    for (Case const& k : {Case{"en_US", u"1,234.5", 1234.5, Services::Parsed},
                          Case{"de_DE", u"1.234,5", 1234.5, Services::Parsed},
                          Case{"de_DE", u"+1,5", 1.5, Services::Parsed},
                          Case{"en_US", u"1.5abc", 0.0, Services::InvalidFormat}}) {
        Parser p(k.locale);
        ASSERT_NE(p.h, nullptr) << k.locale;
        Text t(k.text);
        Services::ErrorType error = Services::Parsed;
        EXPECT_EQ(Services::FormatStrToDouble(p.h, t.h, error), k.value) << k.locale;
        EXPECT_EQ(error, k.error) << k.locale;
    }
    // A name that is no locale, or no name at all, gives a null handle instead of a parser for
    // some default.
    EXPECT_EQ(Factory::make("!!"), nullptr);
    EXPECT_EQ(Factory::make(nullptr), nullptr);
    // A copy reads as the original does.
    Parser de("de_DE");
    void* copy = Factory::makeCopy(de.h);
    Text t(u"1.234,5");
    // Starts as an error, so that the copy's success has to write Parsed.
    Services::ErrorType error = Services::InvalidFormat;
    EXPECT_EQ(Services::FormatStrToDouble(copy, t.h, error), 1234.5);
    EXPECT_EQ(error, Services::Parsed);
    // destroy takes the handle by reference and sets it to null, which the next line checks.
    Factory::destroy(copy);
    EXPECT_EQ(copy, nullptr);
}

// A million characters: plain ASCII numbers are read in linear time, everything else is refused
// before ICU's quadratic parser sees it.
TEST(TOVRUnicodeStrToNumFormatter, OverlongTextsStayCheap) {
    Parser c("C");
    std::size_t const n = 1000000;
    struct Case {
        std::u16string text;
        double value;
        Services::ErrorType error;
        long long integer; // as a 64-bit integer
    };
    Services::ErrorType const P = Services::Parsed, I = Services::InvalidFormat,
                              R = Services::OutOfRange;
    // Each row is a million units long, and the oracle is left out because it would run the slow
    // parser itself. Fullwidth digits are refused here though short ones are read; the fourth row
    // cancels to exactly 1.0, but its exponent makes it no integer.
    std::vector<Case> const cases = {
        {std::u16string(n, u'7'), INFINITY, R, LLONG_MAX},
        {u"-" + std::u16string(n, u'7'), -INFINITY, R, LLONG_MIN},
        {u"0." + std::u16string(n, u'0') + u"1", 0.0, P, 0},
        {u"1" + std::u16string(n, u'0') + u"e-1000000", 1.0, P, 0},
        {u"1e" + std::u16string(n, u'9'), INFINITY, R, 0},
        {std::u16string(n, u'\uFF17'), 0.0, I, 0},
        {std::u16string(n, u'x'), 0.0, I, 0},
        {std::u16string(n, u'7') + u"x", 0.0, I, 0},
    };
    for (Case const& k : cases) {
        Text t(k.text);
        Services::ErrorType error = Services::Parsed;
        EXPECT_TRUE(SameDouble(Services::FormatStrToDouble(c.h, t.h, error), k.value));
        EXPECT_EQ(error, k.error);
        // Refused integers give 0, and only the two plain runs of sevens reach a limit.
        EXPECT_EQ(Services::FormatStrToInt64_t(c.h, t.h, error), k.integer);
    }
}

TEST(TOVRUnicodeStrToNumFormatter, NullHandlesAndTextsAreInvalid) {
    Parser c("C");
    Text t(u"5");
    // Set to Parsed before each call, so that a call that returned without writing the error would
    // be noticed.
    Services::ErrorType error = Services::Parsed;
    EXPECT_EQ(Services::FormatStrToDouble(nullptr, t.h, error), 0.0);
    EXPECT_EQ(error, Services::InvalidFormat);
    error = Services::Parsed;
    EXPECT_EQ(Services::FormatStrToInt32_t(c.h, nullptr, error), 0);
    EXPECT_EQ(error, Services::InvalidFormat);
    error = Services::Parsed;
    EXPECT_EQ(Services::FormatStrToULong(nullptr, nullptr, error), 0UL);
    EXPECT_EQ(error, Services::InvalidFormat);
}
