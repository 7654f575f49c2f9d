// The number-formatter services against ICU's own formatter: the "C" shortcuts give ICU's texts,
// the settings reach ICU, refused settings and bad input change nothing.
#include "TOVRUnicodeNumFormatterFactory.h"
#include "TOVRUnicodeNumFormatterServices.h"
#include "TOVRUnicodeStringFactory.h"
#include "TOVRUnicodeStringServices.h"

#include <gtest/gtest.h>
#include <unicode/numberformatter.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using Factory = TOVRUnicodeNumFormatterFactory;
using Services = TOVRUnicodeNumFormatterServices;

namespace {

// Makes the handle from the locale name itself. For a refused name h is null, so tests that need a
// handle check it first; destroy accepts null.
struct Formatter {
    explicit Formatter(char const* locale) : h(Factory::make(locale)) {}
    ~Formatter() { Factory::destroy(h); }
    Formatter(Formatter const&) = delete;
    Formatter& operator=(Formatter const&) = delete;
    void* h;
};

// An initially empty string object that the services write into. A fresh one per call makes sure
// that a text seen in a test came from that call and not from an earlier one.
struct Text {
    Text() : h(TOVRUnicodeStringFactory::make()) {}
    ~Text() { TOVRUnicodeStringFactory::destroy(h); }
    Text(Text const&) = delete;
    Text& operator=(Text const&) = delete;
    std::string Utf8() const {
        std::vector<char> buffer(
            static_cast<std::size_t>(TOVRUnicodeStringServices::getAsUTF8size(h)) + 1);
        // The size passed includes the terminator's byte, as the returned string is built up to
        // the first zero.
        EXPECT_TRUE(TOVRUnicodeStringServices::getAsUTF8(h, buffer.data(),
                                                         static_cast<int>(buffer.size())));
        return buffer.data();
    }
    void* h;
};

std::string Utf8(icu::UnicodeString const& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// What ICU itself writes for the root locale without grouping, every digit kept.
icu::number::LocalizedNumberFormatter IcuC() {
    // Unlimited precision has to be asked for, because ICU otherwise rounds to 6 fraction digits.
    // Grouping is switched off since the root locale would write 1,234,567.
    return icu::number::NumberFormatter::withLocale(icu::Locale::getRoot())
        .grouping(UNUM_GROUPING_OFF)
        .precision(icu::number::Precision::unlimited());
}

// Turns a result of ICU into UTF-8 and reports a failed status, so an error in ICU is not taken
// for an expected text.
std::string IcuText(icu::number::FormattedNumber const& formatted) {
    UErrorCode status = U_ZERO_ERROR;
    std::string const text = Utf8(formatted.toString(status));
    EXPECT_TRUE(U_SUCCESS(status));
    return text;
}

// With both flags left false the handle's precision and rounding are not applied and every digit
// is written. Tests of those settings pass true.
std::string FormatDouble(void* h, double v, bool precisionSet = false, bool roundingSet = false) {
    Text t;
    EXPECT_TRUE(Services::FormatDouble(h, t.h, v, precisionSet, roundingSet));
    return t.Utf8();
}

std::string FormatInt(void* h, long long v) {
    Text t;
    EXPECT_TRUE(Services::FormatInt(h, t.h, v));
    return t.Utf8();
}

// The doubles whose texts are hardest to get right: every binade's ends, subnormals, integers
// around 2^53, decimal fractions, and random bit patterns.
std::vector<double> HardDoubles(int randomCount) {
    // The literal 9007199254740993.0 is 2^53 + 1, which a double cannot hold; it rounds to
    // 9007199254740992. 5e-324 is likewise DBL_TRUE_MIN again.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.1,
                                  0.2,
                                  0.3,
                                  1.0 / 3,
                                  2.0 / 3,
                                  1e21,
                                  1e22,
                                  1e23,
                                  1e-7,
                                  1.5e-7,
                                  123456.789,
                                  9007199254740992.0,
                                  9007199254740993.0,
                                  18014398509481984.0,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  DBL_MIN,
                                  DBL_TRUE_MIN,
                                  5e-324,
                                  1e-323,
                                  2.2250738585072009e-308,
                                  0.30000000000000004,
                                  1e15,
                                  1e16,
                                  1e17};
    // Each power of ten is taken with its two neighbours, where the shortest text changes most. At
    // -324 the power is too small for a double and becomes 0, whose upper neighbour is the
    // smallest subnormal.
    for (int e = -324; e <= 308; ++e) {
        double const p = std::pow(10.0, e);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, INFINITY));
    }
    // Starts at the smallest subnormal, 2^-1074, and visits every seventh exponent up to 2^1019.
    // The upper neighbours are negated, so negative values are covered too.
    for (int e = -1074; e <= 1023; e += 7) {
        double const p = std::ldexp(1.0, e);
        values.push_back(p);
        values.push_back(-std::nextafter(p, INFINITY));
    }
    // The fixed seed keeps the values the same from run to run, so a failure can be repeated.
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < randomCount; ++i) {
        std::uint64_t const bits = rng();
        double d;
        // Copying the bytes gives a double of any bit pattern without breaking the aliasing rules.
        std::memcpy(&d, &bits, sizeof d);
        // Infinities and NaNs are left out: the test that uses these values reads each text back,
        // and NaN is not equal even to itself.
        if (std::isfinite(d)) values.push_back(d);
        // Decimal fractions as files hold them: a few digits, a modest exponent.
        values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 2000000) - 1000000) /
                         std::pow(10.0, static_cast<int>(rng() % 12)));
    }
    return values;
}

} // namespace

TEST(TOVRUnicodeNumFormatter, CDoublesAreIcuTextsWithEveryDigit) {
    Formatter c("C");
    ASSERT_NE(c.h, nullptr);
    icu::number::LocalizedNumberFormatter const icu = IcuC();
    // ASSERT stops at the first mismatch instead of printing thousands, and hexfloat shows the
    // exact value that failed.
    for (double v : HardDoubles(100000)) {
        UErrorCode status = U_ZERO_ERROR;
        std::string const expected = IcuText(icu.formatDouble(v, status));
        ASSERT_EQ(FormatDouble(c.h, v), expected) << std::hexfloat << v;
        // Every digit it needs: the text reads back as the same double.
        ASSERT_EQ(std::strtod(expected.c_str(), nullptr), v) << expected;
    }
}

TEST(TOVRUnicodeNumFormatter, CSpecialDoublesAndIntegersAreIcuTexts) {
    Formatter c("C");
    EXPECT_EQ(FormatDouble(c.h, NAN), "NaN");
    // Infinity is written as the sign U+221E, not as a word, and NaN as the three letters.
    EXPECT_EQ(FormatDouble(c.h, INFINITY), "\u221E");
    EXPECT_EQ(FormatDouble(c.h, -INFINITY), "-\u221E");
    EXPECT_EQ(FormatDouble(c.h, -0.0), "-0");
    // Large values are written out in full: no exponent appears unless a notation is set.
    EXPECT_EQ(FormatDouble(c.h, 1e21), "1000000000000000000000");
    icu::number::LocalizedNumberFormatter const icu = IcuC();
    std::vector<long long> ints = {0,      1,       -1,        9,         10,      -10,
                                   999999, 1000000, LLONG_MAX, LLONG_MIN, INT_MAX, INT_MIN};
    std::mt19937_64 rng(7);
    // The shift by 0 to 62 bits spreads the values over all lengths; unshifted random numbers
    // would nearly all have 18 or 19 digits. Signed shifting keeps the negative ones negative.
    for (int i = 0; i < 20000; ++i)
        ints.push_back(static_cast<long long>(rng()) >> (rng() % 63));
    for (long long v : ints) {
        UErrorCode status = U_ZERO_ERROR;
        ASSERT_EQ(FormatInt(c.h, v), IcuText(icu.formatInt(v, status))) << v;
    }
}

TEST(TOVRUnicodeNumFormatter, PosixNamesAreC) {
    // A character-set suffix after the dot must not turn the name into an ordinary locale, which
    // would bring grouping back: "1,234,567".
    for (char const* name : {"C", "POSIX", "C.UTF-8", "POSIX.ISO8859-1"}) {
        Formatter f(name);
        ASSERT_NE(f.h, nullptr) << name;
        EXPECT_EQ(FormatInt(f.h, 1234567), "1234567") << name;
        EXPECT_EQ(FormatDouble(f.h, 1234.5), "1234.5") << name;
    }
}

TEST(TOVRUnicodeNumFormatter, LocalesUseTheirOwnSymbolsAndGrouping) {
    struct Case {
        char const* locale;
        double value;
        char const* text;
    };
    // The empty name and "Canada" are not locale identifiers of the usual form, yet both must give
    // a working handle with English-looking symbols. The value 1.0 / 3 shows that locales, too,
    // keep every digit when no precision is asked for.
    for (Case const& c :
         {Case{"en_US", 1234567.25, "1,234,567.25"}, Case{"de_DE", 1234567.25, "1.234.567,25"},
          Case{"fr_CH", -0.5, "-0,5"}, Case{"", 1234.5, "1,234.5"},
          Case{"Canada", 1234.5, "1,234.5"}, Case{"en_US", 1.0 / 3, "0.3333333333333333"}}) {
        Formatter f(c.locale);
        ASSERT_NE(f.h, nullptr) << c.locale;
        EXPECT_EQ(FormatDouble(f.h, c.value), c.text) << c.locale;
    }
}

TEST(TOVRUnicodeNumFormatter, MalformedLocaleNamesMakeNoHandle) {
    // Covers punctuation, a space, a quote, a letter outside ASCII and a name of 256 characters.
    // All must be refused by returning null, not by falling back to another locale.
    for (std::string const& name : {std::string("!!"), std::string("en US"), std::string("de\"DE"),
                                    std::string("en_\xc3\xa9"), std::string(256, 'a')}) {
        void* h = Factory::make(name.c_str());
        EXPECT_EQ(h, nullptr) << name;
        // h is null when the check above holds, so this also shows that destroying a null handle
        // is harmless.
        Factory::destroy(h);
    }
    EXPECT_EQ(Factory::make(nullptr), nullptr);
}

// One setting, the value it is formatted with, and ICU's text; each on a fresh handle.
struct SettingCase {
    // The name becomes the end of the test's name, so it must be unique and hold only letters,
    // digits or underscores.
    char const* name;
    char const* locale;
    // A plain function pointer, so the lambdas below cannot capture anything; each gets the handle
    // as its argument.
    bool (*set)(void*);
    double value;
    char const* text;
};

// The service takes a va_list, which only a variadic function can build. The caller must pass what
// the type expects, since nothing is converted: digit counts as int, the increment as double. An
// increment written as 1 instead of 1.0 would have the wrong type.
bool CallPrecision(void* h, int type, ...) {
    va_list args;
    va_start(args, type);
    // The result is kept in a variable because va_end has to run before the return.
    bool const ok = Services::SetPrecisionType(h, type, args);
    va_end(args);
    return ok;
}

// Does the same for integer widths: the minimum number of digits comes first, and the truncating
// type takes a maximum after it.
bool CallIntegerWidth(void* h, int type, ...) {
    va_list args;
    va_start(args, type);
    bool const ok = Services::SetIntegerWidthType(h, type, args);
    va_end(args);
    return ok;
}

// Holds no state; it only gives the parameterized test its GetParam.
class Setting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(Setting, ReachesIcu) {
    SettingCase const& c = GetParam();
    Formatter f(c.locale);
    ASSERT_TRUE(c.set(f.h));
    // Both flags are true so that a precision or rounding mode set on the handle takes effect. The
    // cases that set neither have texts that fit ICU's default precision.
    EXPECT_EQ(FormatDouble(f.h, c.value, true, true), c.text);
}

// Some values are chosen to need rounding. With 2 to 4 significant digits 123456 becomes 123500,
// and with steps of 0.25 the nearest to 1.3 is 1.25. Integer precision gives 2 for 2.5, as ICU's
// default rounds halves to the even neighbour. Percent only adds the sign: 12.5 is not multiplied
// by 100.
INSTANTIATE_TEST_SUITE_P(
    TOVRUnicodeNumFormatter, Setting,
    ::testing::Values(
        SettingCase{
            "Scientific", "C",
            [](void* h) { return Services::SetNotationType(h, Services::NotationScientific); },
            0.00015, "1.5E-4"},
        SettingCase{
            "Engineering", "C",
            [](void* h) { return Services::SetNotationType(h, Services::NotationEngineering); },
            12345.0, "12.345E3"},
        SettingCase{
            "CompactShort", "en",
            [](void* h) { return Services::SetNotationType(h, Services::NotationCompactShort); },
            1234567.0, "1.2M"},
        SettingCase{"FixedFraction", "C",
                    [](void* h) { return CallPrecision(h, Services::PrecisionFixedFraction, 3); },
                    2.5, "2.500"},
        SettingCase{
            "MinMaxSignificant", "C",
            [](void* h) { return CallPrecision(h, Services::PrecisionMinMaxSignificant, 2, 4); },
            123456.0, "123500"},
        SettingCase{"Increment", "C",
                    [](void* h) { return CallPrecision(h, Services::PrecisionIncrement, 0.25); },
                    1.3, "1.25"},
        SettingCase{"Integer", "C",
                    [](void* h) { return CallPrecision(h, Services::PrecisionInteger); }, 2.5, "2"},
        SettingCase{"Percent", "en",
                    [](void* h) { return Services::SetUnitType(h, Services::UnitPercent); }, 12.5,
                    "12.5%"},
        SettingCase{"MillimeterFullName", "en",
                    [](void* h) {
                        // Both settings are needed: the unit alone would be written in its short
                        // form, "mm". The && makes the case fail if either is refused.
                        return Services::SetUnitType(h, Services::UnitMillimeter) &&
                               Services::SetUnitWidthType(h, Services::UnitWidthFullName);
                    },
                    12.5, "12.5 millimeters"},
        SettingCase{"Ceiling", "C",
                    [](void* h) {
                        // Rounding only shows once digits must go, so the fraction is limited to 0
                        // first. Ceiling then takes 1.1 to 2, where the default would give 1.
                        return CallPrecision(h, Services::PrecisionMaxFraction, 0) &&
                               Services::SetRoundingModeType(h, Services::RoundingCeiling);
                    },
                    1.1, "2"},
        SettingCase{"GroupingOnC", "C",
                    [](void* h) { return Services::SetGroupingType(h, Services::GroupingAuto); },
                    1234567.0, "1,234,567"},
        SettingCase{"GroupingOffEn", "en",
                    [](void* h) { return Services::SetGroupingType(h, Services::GroupingOff); },
                    1234567.0, "1234567"},
        SettingCase{
            "ZeroFill", "C",
            [](void* h) { return CallIntegerWidth(h, Services::IntegerWidthZeroFillTo, 4); }, 5.0,
            "0005"},
        SettingCase{"Truncate", "C",
                    [](void* h) {
                        // At least 1 and at most 2 integer digits: 1234 loses its leading digits
                        // and leaves 34. This cuts the number and does not round it.
                        return CallIntegerWidth(h, Services::IntegerWidthZeroFillToTruncateAt, 1,
                                                2);
                    },
                    1234.0, "34"},
        SettingCase{"SignAlways", "C",
                    [](void* h) { return Services::SetSignDisplayType(h, Services::SignAlways); },
                    5.0, "+5"},
        SettingCase{
            "SignExceptZero", "C",
            [](void* h) { return Services::SetSignDisplayType(h, Services::SignExceptZero); }, 0.0,
            "0"}),
    [](::testing::TestParamInfo<SettingCase> const& info) { return std::string(info.param.name); });

TEST(TOVRUnicodeNumFormatter, RefusedSettingsLeaveTheHandleAsItWas) {
    Formatter f("C");
    // Gives the handle a setting worth keeping, so the last check can tell whether a refused call
    // changed it.
    ASSERT_TRUE(CallPrecision(f.h, Services::PrecisionMaxFraction, 2));
    // The calls in the braces run from left to right, all on the same handle, before any result is
    // looked at. They try types outside the known ones, digit counts out of range, a minimum above
    // its maximum, and increments that are negative or not a number. Precision type 11 is passed
    // without further arguments, so it has to be refused by its number alone.
    std::vector<bool> const refused = {
        Services::SetNotationType(f.h, 5),
        Services::SetNotationType(f.h, -1),
        CallPrecision(f.h, Services::PrecisionFixedFraction, 1000),
        CallPrecision(f.h, Services::PrecisionMinMaxFraction, 3, 2),
        CallPrecision(f.h, Services::PrecisionFixedSignificant, 0),
        CallPrecision(f.h, Services::PrecisionIncrement, -0.5),
        CallPrecision(f.h, Services::PrecisionIncrement, NAN),
        CallPrecision(f.h, 11),
        Services::SetUnitType(f.h, 22),
        Services::SetRoundingModeType(f.h, 11),
        Services::SetGroupingType(f.h, 5),
        CallIntegerWidth(f.h, Services::IntegerWidthZeroFillTo, 1000),
        CallIntegerWidth(f.h, Services::IntegerWidthZeroFillToTruncateAt, 3, 2),
        CallIntegerWidth(f.h, 2, 1),
        Services::SetUnitWidthType(f.h, 5),
        Services::SetSignDisplayType(f.h, 9),
    };
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_FALSE(refused[i]) << i;
    // Still at most two fraction digits: 1234567.126 rounds to .13, with no grouping, sign or
    // notation picked up from the refused calls.
    EXPECT_EQ(FormatDouble(f.h, 1234567.126, true, true), "1234567.13");
    EXPECT_FALSE(Services::SetNotationType(nullptr, Services::NotationSimple));
}

TEST(TOVRUnicodeNumFormatter, FlagsChooseThePrecisionAndRounding) {
    Formatter plain("C");
    // A precision flag without a precision on the handle is ICU's own default: 6 digits.
    EXPECT_EQ(FormatDouble(plain.h, 1.0 / 3, true, false), "0.333333");
    EXPECT_EQ(FormatDouble(plain.h, 1.0 / 3, false, false), "0.3333333333333333");

    Formatter f("C");
    ASSERT_TRUE(CallPrecision(f.h, Services::PrecisionMaxFraction, 0));
    ASSERT_TRUE(Services::SetRoundingModeType(f.h, Services::RoundingHalfUp));
    // The three results separate the flags. With both, 2.5 is rounded half up to 3. Without the
    // rounding flag ICU's half-even gives 2. Without the precision flag all digits stay, so there
    // is nothing to round.
    EXPECT_EQ(FormatDouble(f.h, 2.5, true, true), "3");
    EXPECT_EQ(FormatDouble(f.h, 2.5, true, false), "2");
    EXPECT_EQ(FormatDouble(f.h, 2.5, false, true), "2.5");
    // Integers and decimal texts follow the handle's own precision.
    Text t;
    ASSERT_TRUE(Services::FormatDecimal(f.h, t.h, "2.5"));
    EXPECT_EQ(t.Utf8(), "3");
    // A value that the rounding mode refuses formats nothing and leaves the text alone.
    ASSERT_TRUE(Services::SetRoundingModeType(f.h, Services::RoundingUnnecessary));
    // With no fraction digits allowed 2.5 would need rounding, which this mode forbids. 4.0 needs
    // none, so it still formats below, and the failure has not damaged the handle.
    EXPECT_FALSE(Services::FormatDouble(f.h, t.h, 2.5, true, true));
    EXPECT_EQ(t.Utf8(), "3");
    EXPECT_EQ(FormatDouble(f.h, 4.0, true, true), "4");
}

TEST(TOVRUnicodeNumFormatter, CopiesKeepTheirSettingsApart) {
    Formatter f("C");
    ASSERT_TRUE(Services::SetNotationType(f.h, Services::NotationScientific));
    // Kept as a bare pointer rather than in a Formatter, because the test goes on to check that
    // destroy sets it to null.
    void* copy = Factory::makeCopy(f.h);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(Services::SetNotationType(copy, Services::NotationSimple));
    // The original must stay scientific after its copy went back to simple notation; a shared
    // settings object would make both texts the same.
    EXPECT_EQ(FormatDouble(f.h, 1500.0), "1.5E3");
    EXPECT_EQ(FormatDouble(copy, 1500.0), "1500");
    Factory::destroy(copy);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(Factory::makeCopy(nullptr), nullptr);
}

TEST(TOVRUnicodeNumFormatter, DecimalTextsKeepEveryDigit) {
    Formatter c("C");
    Formatter de("de_DE");
    struct Case {
        // Borrowed from one of the two formatters above, which outlive the cases.
        void* h;
        std::string in;
        char const* out; // null: refused
    };
    // 100000 digits is the longest number accepted, and the case with one more digit is refused.
    // Exponents have the same bound: 1e100000 passes and 1e100001 does not.
    std::string const longDigits(100000, '7');
    std::vector<Case> const cases = {
        {c.h, "123456789012345678901234567890.123456789",
         "123456789012345678901234567890.123456789"},
        {c.h, "-12.50", "-12.5"},
        {c.h, "1e5", "100000"},
        {c.h, "NaN", "NaN"},
        {c.h, "Infinity", "\u221E"},
        {de.h, "-1234.5", "-1.234,5"},
        {c.h, "", nullptr},
        {c.h, "abc", nullptr},
        {c.h, " 5", nullptr},
        {c.h, "1.2.3", nullptr},
        {c.h, "1e100001", nullptr},
        {c.h, longDigits + "7", nullptr},
    };
    for (Case const& k : cases) {
        Text t;
        bool const ok = Services::FormatDecimal(k.h, t.h, k.in.c_str());
        EXPECT_EQ(ok, k.out != nullptr) << k.in.substr(0, 40);
        // Each case has a new text, so a refusal must leave it empty. Only the first 40 characters
        // are printed, as some inputs are enormous.
        EXPECT_EQ(t.Utf8(), k.out != nullptr ? k.out : "") << k.in.substr(0, 40);
    }
    Text t;
    ASSERT_TRUE(Services::FormatDecimal(c.h, t.h, longDigits.c_str()));
    EXPECT_EQ(t.Utf8(), longDigits);
    ASSERT_TRUE(Services::FormatDecimal(c.h, t.h, "1e100000"));
    // The length is checked instead of the text: a 1 followed by 100000 zeros makes 100001
    // characters.
    EXPECT_EQ(TOVRUnicodeStringServices::length(t.h), 100001);
}

// ICU compiles a formatter on its third use, even a use whose number text failed to parse, and
// such a formatter formats nothing ever after: bad texts must not break the handle.
TEST(TOVRUnicodeNumFormatter, BadDecimalTextsLeaveTheHandleWorking) {
    Formatter c("C");
    // Six bad texts on one handle, so the third use is passed while only failures have happened.
    for (char const* bad : {"abc", "+E\u221E9", "1.2.3", "", "--1", "Infinityx"}) {
        Text t;
        EXPECT_FALSE(Services::FormatDecimal(c.h, t.h, bad)) << bad;
    }
    // Four more rounds use the handle well beyond the third use, through both the decimal and the
    // double path, since either might run into a broken formatter.
    for (int i = 0; i < 4; ++i) {
        Text t;
        ASSERT_TRUE(Services::FormatDecimal(c.h, t.h, "900000001"));
        EXPECT_EQ(t.Utf8(), "900000001");
        EXPECT_EQ(FormatDouble(c.h, NAN), "NaN");
    }
}

TEST(TOVRUnicodeNumFormatter, NullHandlesAndTextsFormatNothing) {
    Formatter c("C");
    Text t;
    EXPECT_FALSE(Services::FormatInt(nullptr, t.h, 1));
    EXPECT_FALSE(Services::FormatDouble(nullptr, t.h, 1.0, false, false));
    EXPECT_FALSE(Services::FormatDecimal(nullptr, t.h, "1"));
    EXPECT_FALSE(Services::FormatInt(c.h, nullptr, 1));
    EXPECT_FALSE(Services::FormatDouble(c.h, nullptr, 1.0, false, false));
    EXPECT_FALSE(Services::FormatDecimal(c.h, nullptr, "1"));
    EXPECT_FALSE(Services::FormatDecimal(c.h, t.h, nullptr));
    // All the refused calls shared this text, so it must still be empty at the end.
    EXPECT_EQ(t.Utf8(), "");
}
