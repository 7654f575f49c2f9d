// The free functions around the text type: number and boolean conversions, character arrays,
// trimming, quotes, upper-casing, stream output and the sort of text arrays.
#include "TOVRStringUtil.h"
#include "TOVRCommaLocale.h"
#include "TOVRException.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Names the code page, so the escaped bytes in the tables mean the same characters whatever the
// default code page is. A null code-page name, used further down, selects that default instead.
TOVRString Utf8(char const* bytes) {
    return TOVRString(bytes, "UTF-8");
}

// Takes the route through the narrow stream operator, so the result is UTF-8 and the helper tests
// that operator at the same time.
std::string Utf8Of(TOVRString const& text) {
    std::ostringstream out;
    out << text;
    return out.str();
}

// A text that lost its string object, as one does when the services fail to make it.
TOVRString Missing() {
    // The cast selects the constructor that takes an object pointer. A bare nullptr would fit the
    // character-pointer constructors just as well.
    return TOVRString(static_cast<void*>(nullptr));
}

// Switches LC_ALL for a scope; ok() is false when the locale is not installed.
class ScopedLocale {
public:
    // With a null name setlocale only reports the current locale. The answer is copied into a
    // string at once, because a later setlocale call may overwrite the buffer it points to.
    explicit ScopedLocale(char const* name) : _saved(std::setlocale(LC_ALL, nullptr)) {
        // For an unknown name setlocale returns null and leaves the locale as it was, so a test
        // that skips has changed nothing.
        _ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    // Puts the saved locale back on every way out of the scope, including the early return of a
    // skipped test. The locale belongs to the whole process, so a leftover one would reach later
    // tests.
    ~ScopedLocale() { std::setlocale(LC_ALL, _saved.c_str()); }
    bool ok() const { return _ok; }

private:
    std::string _saved;
    bool _ok;
};

// ---------------------------------------------------------------------------------------------
// Signed integers.

struct SignedCase {
    // One row serves both signed tests: value is what the long long form must give, and the int
    // test works out for itself whether that value fits.
    char const* text; // UTF-8
    // True when the long long form accepts the text. The int form also needs the value to lie
    // within int.
    bool ok;
    long long value;
};

// Lets a failure message show the text of the case rather than the bytes of the struct.
std::ostream& operator<<(std::ostream& out, SignedCase const& c) {
    return out << '"' << c.text << '"';
}

class StringToSigned : public ::testing::TestWithParam<SignedCase> {};

// The start value 12345 is the result of no row in the table, so finding it afterwards proves that
// a failed call did not write.
TEST_P(StringToSigned, IntegerReadsAsAtoiOrFailsUntouched) {
    SignedCase const& c = GetParam();
    int value = 12345;
    TOVRResult const result = TOVRStringToInteger(Utf8(c.text), value);
    // "2147483648" is ok with a value one above INT_MAX: fitsInt is false, so this test expects a
    // failure and 12345, while the long long test expects success with the same row.
    bool const fitsInt = c.value >= INT_MIN && c.value <= INT_MAX;
    if (c.ok && fitsInt) {
        EXPECT_EQ(result, TOVR_S_SUCCESS);
        EXPECT_EQ(value, c.value);
    } else {
        EXPECT_EQ(result, TOVR_E_FAILURE);
        EXPECT_EQ(value, 12345);
    }
}

// Needs no range check of its own, since a text beyond long long is already marked as not ok in
// the table.
TEST_P(StringToSigned, LongLongReadsAsAtollOrFailsUntouched) {
    SignedCase const& c = GetParam();
    long long value = 12345;
    TOVRResult const result = TOVRStringToLongLong(Utf8(c.text), value);
    if (c.ok) {
        EXPECT_EQ(result, TOVR_S_SUCCESS);
        EXPECT_EQ(value, c.value);
    } else {
        EXPECT_EQ(result, TOVR_E_FAILURE);
        EXPECT_EQ(value, 12345);
    }
}

// A value of 0 counts only from a text whose first character is the digit 0.
INSTANTIATE_TEST_SUITE_P(
    Table, StringToSigned,
    ::testing::Values(
        SignedCase{"0", true, 0}, SignedCase{"00", true, 0}, SignedCase{"0abc", true, 0},
        SignedCase{"0-", true, 0}, SignedCase{"0x10", true, 0}, SignedCase{"-0", false, 0},
        SignedCase{"+0", false, 0}, SignedCase{" 0", false, 0}, SignedCase{"-0abc", false, 0},
        SignedCase{" 42", true, 42}, SignedCase{"\t\n-17", true, -17}, SignedCase{"+8", true, 8},
        SignedCase{"000042", true, 42}, SignedCase{"42abc", true, 42}, SignedCase{"42 ", true, 42},
        SignedCase{"7\xc3\xa9", true, 7}, SignedCase{"2147483647", true, INT_MAX},
        SignedCase{"-2147483648", true, INT_MIN},
        // Beyond int, within long long: the int form fails on these.
        SignedCase{"2147483648", true, 2147483648LL},
        SignedCase{"-2147483649", true, -2147483649LL},
        SignedCase{"9223372036854775807", true, LLONG_MAX},
        SignedCase{"-9223372036854775808", true, LLONG_MIN},
        // Beyond long long, where atoi's result is undefined: refused.
        SignedCase{"9223372036854775808", false, 0}, SignedCase{"-9223372036854775809", false, 0},
        SignedCase{"123456789012345678901234567890", false, 0}, SignedCase{"", false, 0},
        SignedCase{"abc", false, 0}, SignedCase{"-", false, 0}, SignedCase{"+", false, 0},
        SignedCase{"- 1", false, 0}, SignedCase{"--1", false, 0}, SignedCase{"+-1", false, 0},
        SignedCase{"   ", false, 0},
        // Characters beyond US-ASCII stand as 0x1A, which is no digit.
        SignedCase{"\xef\xbc\x91", false, 0},
        SignedCase{"\xc3\xa9"
                   "1",
                   false, 0}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

// ---------------------------------------------------------------------------------------------
// Unsigned integers.

struct UnsignedCase {
    // There is no ok flag here, unlike in the signed cases: the unsigned conversions succeed for
    // every row, even for "" and "abc".
    char const* text;
    unsigned long long value;
};

std::ostream& operator<<(std::ostream& out, UnsignedCase const& c) {
    return out << '"' << c.text << '"';
}

class StringToUnsigned : public ::testing::TestWithParam<UnsignedCase> {};

// The rows reach up to ULLONG_MAX and are compared with an unsigned long, so they hold where
// unsigned long has 64 bits.
TEST_P(StringToUnsigned, ULongAcceptsEveryTextAsStrtoulDoes) {
    UnsignedCase const& c = GetParam();
    // Not 0 and not the result of any row, so texts without digits show that 0 was really stored
    // and not just left there.
    unsigned long value = 777;
    EXPECT_EQ(TOVRStringToULong(Utf8(c.text), value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, c.value);
}

TEST_P(StringToUnsigned, ULongLongAcceptsEveryTextAsStrtoullDoes) {
    UnsignedCase const& c = GetParam();
    unsigned long long value = 777;
    EXPECT_EQ(TOVRStringToULongLong(Utf8(c.text), value), TOVR_S_SUCCESS);
    // A minus sign wraps around the range: " -42" gives 2^64 - 42, which the table writes as
    // ULLONG_MAX - 41, and "-18446744073709551615" comes back round to 1.
    EXPECT_EQ(value, c.value);
}

// Texts without digits give 0, a minus sign negates, beyond the range is the largest value.
INSTANTIATE_TEST_SUITE_P(
    Table, StringToUnsigned,
    ::testing::Values(UnsignedCase{"0", 0}, UnsignedCase{"-0", 0}, UnsignedCase{" +7", 7},
                      UnsignedCase{"12x", 12}, UnsignedCase{"\t4294967296", 4294967296ULL},
                      UnsignedCase{"18446744073709551615", ULLONG_MAX},
                      UnsignedCase{"18446744073709551616", ULLONG_MAX},
                      UnsignedCase{"-1", ULLONG_MAX}, UnsignedCase{" -42", ULLONG_MAX - 41},
                      UnsignedCase{"-18446744073709551615", 1}, UnsignedCase{"abc", 0},
                      UnsignedCase{"", 0}, UnsignedCase{"--1", 0}, UnsignedCase{"+-1", 0},
                      UnsignedCase{"- 1", 0}, UnsignedCase{"+ 1", 0}, UnsignedCase{"\xc3\xa9", 0}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

// ---------------------------------------------------------------------------------------------
// Doubles.

struct DoubleCase {
    char const* text;
    // False both for texts that are no number and for numbers out of range, such as "1e999" and
    // "1e-999". In both cases the output must stay as it was.
    bool ok;
    double value;
};

std::ostream& operator<<(std::ostream& out, DoubleCase const& c) {
    return out << '"' << c.text << '"';
}

class StringToDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(StringToDouble, ReadsAsAtofOrFailsUntouched) {
    DoubleCase const& c = GetParam();
    // No row gives -99.5, so the value shows whether a failed call wrote to it.
    double value = -99.5;
    TOVRResult const result = TOVRStringToDouble(Utf8(c.text), value);
    if (c.ok) {
        EXPECT_EQ(result, TOVR_S_SUCCESS);
        EXPECT_EQ(value, c.value);
        // -0.0 and 0.0 compare equal, so the line above cannot tell them apart. "-0.0" has to keep
        // its minus sign, whereas "-." has no digits to carry one and gives plain 0.0.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    } else {
        EXPECT_EQ(result, TOVR_E_FAILURE);
        EXPECT_EQ(value, -99.5);
    }
}

// A value of 0 counts only where TOVRStringCheckIsZero says the text is a zero.
INSTANTIATE_TEST_SUITE_P(
    Table, StringToDouble,
    ::testing::Values(
        DoubleCase{"0.0", true, 0.0}, DoubleCase{"-0.0", true, -0.0}, DoubleCase{"-.0", true, -0.0},
        DoubleCase{"0E+0", true, 0.0}, DoubleCase{".", true, 0.0}, DoubleCase{"e0", true, 0.0},
        DoubleCase{"-.", true, 0.0}, DoubleCase{" 0.0", false, 0}, DoubleCase{"0.0abc", false, 0},
        DoubleCase{"0e5", false, 0}, DoubleCase{"00x1", false, 0}, DoubleCase{"0x0", false, 0},
        DoubleCase{"1.5abc", true, 1.5}, DoubleCase{"\t-2.5e3", true, -2500.0},
        DoubleCase{".5", true, 0.5}, DoubleCase{"1e-310", true, 1e-310},
        DoubleCase{"1.7976931348623157e308", true, 1.7976931348623157e308},
        DoubleCase{"inf", true, std::numeric_limits<double>::infinity()},
        DoubleCase{"+.5", true, 0.5}, DoubleCase{"1e+", true, 1.0}, DoubleCase{"5.", true, 5.0},
        DoubleCase{"0x10", true, 16.0}, DoubleCase{" -0x1p-2", true, -0.25},
        DoubleCase{"+-1", false, 0}, DoubleCase{"-+1", false, 0}, DoubleCase{"- 1", false, 0},
        DoubleCase{"1e999", false, 0}, DoubleCase{"-1e999", false, 0},
        DoubleCase{"1e-999", false, 0}, DoubleCase{"", false, 0}, DoubleCase{"abc", false, 0},
        DoubleCase{"-", false, 0}, DoubleCase{"e5", false, 0}, DoubleCase{"\xc2\xbd", false, 0}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

// Stands outside the table because NaN is unequal even to itself, so the equality check there
// would fail on a correct result.
TEST(StringToDouble, NanIsANumberAsStrtodReadsIt) {
    double value = 0.0;
    EXPECT_EQ(TOVRStringToDouble(TOVRString(L"nan"), value), TOVR_S_SUCCESS);
    EXPECT_TRUE(std::isnan(value));
}

TEST(StringToDouble, ReadsTheCurrentLocalesDecimalPoint) {
    // Must live until the last conversion of the test: the decimal comma applies while this object
    // exists.
    TOVRCommaLocale const comma;
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma could be had";
    double value = 0.0;
    EXPECT_EQ(TOVRStringToDouble(TOVRString(L"1,5"), value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, 1.5);
    // The full stop is no decimal point there: the number ends before it.
    EXPECT_EQ(TOVRStringToDouble(TOVRString(L"2.5"), value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, 2.0);
    // The exponent is still read after a decimal comma: -0.25 times 10 is -2.5.
    EXPECT_EQ(TOVRStringToDouble(TOVRString(L"-0,25e1"), value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, -2.5);
    // The zero spelling knows no comma: "0,0" is no zero, "0" and "0.0" are.
    value = 3.0;
    EXPECT_EQ(TOVRStringToDouble(TOVRString(L"0,0"), value), TOVR_E_FAILURE);
    EXPECT_EQ(value, 3.0);
    // The number ends at the full stop with the value 0, and the whole text then passes as a zero
    // spelling. The output still held 3.0 from the failed call, so the 0 below is freshly written.
    EXPECT_EQ(TOVRStringToDouble(TOVRString(L"0.0"), value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, 0.0);
}

// ---------------------------------------------------------------------------------------------
// What every number conversion shares.

TEST(StringToNumber, TextWithoutObjectFailsWithoutThrowing) {
    // The text lacks its string object, which is not the same as an empty text: the unsigned forms
    // accept "" and give 0, but must fail on this one.
    TOVRString const none = Missing();
    // Each output starts with its own non-zero value, so a stray write, even of 0, shows in the
    // checks at the end.
    int i = 1;
    long long ll = 2;
    unsigned long ul = 3;
    unsigned long long ull = 4;
    double d = 5;
    EXPECT_EQ(TOVRStringToInteger(none, i), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRStringToLongLong(none, ll), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRStringToULong(none, ul), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRStringToULongLong(none, ull), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRStringToDouble(none, d), TOVR_E_FAILURE);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(ll, 2);
    EXPECT_EQ(ul, 3u);
    EXPECT_EQ(ull, 4u);
    EXPECT_EQ(d, 5);
}

TEST(StringToNumber, LongTextsAreReadWhole) {
    // Past any short buffer: leading white space, leading zeros and long mantissas.
    std::string const spaced = std::string(5000, ' ') + "-42";
    // The zeros do not make the number octal: the base is ten, so 3000 zeros and "42" read as 42.
    std::string const zeros = std::string(3000, '0') + "42";
    // The 15 starts after 2000 zeros behind the point, which makes it 15e-2002, and the exponent
    // 2002 brings it back to 15. A text cut short anywhere would give 0 or lose the exponent.
    std::string const mantissa = "0." + std::string(2000, '0') + "15e2002";
    // This is 1e400, beyond both double and the integer types, so it must fail for each of them
    // because of its size and not its length.
    std::string const huge = "1" + std::string(400, '0');
    int i = 0;
    EXPECT_EQ(TOVRStringToInteger(TOVRString(spaced.c_str()), i), TOVR_S_SUCCESS);
    EXPECT_EQ(i, -42);
    unsigned long long u = 0;
    EXPECT_EQ(TOVRStringToULongLong(TOVRString(zeros.c_str()), u), TOVR_S_SUCCESS);
    EXPECT_EQ(u, 42u);
    double d = 0;
    EXPECT_EQ(TOVRStringToDouble(TOVRString(mantissa.c_str()), d), TOVR_S_SUCCESS);
    // Compares with a tolerance of a few units in the last place, since the value comes from
    // scaling a very long mantissa.
    EXPECT_DOUBLE_EQ(d, 15.0);
    d = 7;
    EXPECT_EQ(TOVRStringToDouble(TOVRString(huge.c_str()), d), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRStringToInteger(TOVRString(huge.c_str()), i), TOVR_E_FAILURE);
    EXPECT_EQ(d, 7);
    // Still the result of the first conversion, which shows that the failed one for the huge text
    // left its output alone.
    EXPECT_EQ(i, -42);
}

TEST(StringToNumber, LeavesErrnoAsTheCallerHadIt) {
    // The C conversions report a range error as ERANGE. A different non-zero value is set here, so
    // both an overwritten and a cleared errno would be noticed.
    errno = EINTR;
    long long value = 0;
    EXPECT_EQ(TOVRStringToLongLong(TOVRString(L"99999999999999999999"), value), TOVR_E_FAILURE);
    EXPECT_EQ(errno, EINTR);
    unsigned long u = 0;
    // The same text that fails as long long succeeds here, because the unsigned forms settle on
    // their largest value when the text is beyond the range.
    EXPECT_EQ(TOVRStringToULong(TOVRString(L"99999999999999999999"), u), TOVR_S_SUCCESS);
    EXPECT_EQ(u, ULONG_MAX);
    double d = 0;
    EXPECT_EQ(TOVRStringToDouble(TOVRString(L"1e-999"), d), TOVR_E_FAILURE);
    // errno was set only once, at the top, so this check covers the unsigned overflow and the
    // double underflow together.
    EXPECT_EQ(errno, EINTR);
}

// ---------------------------------------------------------------------------------------------
// Zero spelling.

struct ZeroCase {
    // Handed to the function as a plain character array, without a TOVRString in between.
    char const* text;
    bool zero;
};

std::ostream& operator<<(std::ostream& out, ZeroCase const& c) {
    return out << '"' << c.text << '"';
}

class CheckIsZero : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(CheckIsZero, FollowsTheZeroSpelling) {
    EXPECT_EQ(TOVRStringCheckIsZero(GetParam().text), GetParam().zero);
}

// The spelling is not the same as having the value 0. "." and "e0" pass without a zero digit
// before the exponent, while "0E5" and "0x0" fail although a number reader gives 0 for them. White
// space at either end is refused as well, and a sign needs something after it.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckIsZero,
    ::testing::Values(ZeroCase{"0", true}, ZeroCase{"-0.000", true}, ZeroCase{"+.0", true},
                      ZeroCase{"0.0E-00", true}, ZeroCase{"e0", true}, ZeroCase{".", true},
                      ZeroCase{"0E+0", true}, ZeroCase{"0.0e0.0", true}, ZeroCase{"0.5", false},
                      ZeroCase{"0x0", false}, ZeroCase{"0e", false}, ZeroCase{"0..0", false},
                      ZeroCase{" 0", false}, ZeroCase{"0 ", false}, ZeroCase{"", false},
                      ZeroCase{"+", false}, ZeroCase{"-", false}, ZeroCase{"E", false},
                      ZeroCase{"0-", false}, ZeroCase{"++0", false}, ZeroCase{"0-0", false},
                      ZeroCase{"0E5", false}, ZeroCase{"0E+", false}, ZeroCase{"0E.0", false}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

// Kept out of the table because the rows there are printed and named from their text, which a null
// pointer does not have.
TEST(CheckIsZero, NullIsNoZero) {
    EXPECT_FALSE(TOVRStringCheckIsZero(nullptr));
}

// ---------------------------------------------------------------------------------------------
// Booleans.

TEST(StringToBool, KnowsItsWordsInAnyLetterCase) {
    struct {
        char const* text;
        bool value;
    } const words[] = {{"Yes", true},  {"YES", true}, {"true", true}, {"On", true},
                       {"oN", true},   {"1", true},   {"No", false},  {"FALSE", false},
                       {"off", false}, {"0", false}};
    for (auto const& w : words) {
        // Starts as the opposite of the expected answer, so a call that reports success without
        // storing anything fails the next check.
        bool value = !w.value;
        EXPECT_EQ(TOVRStringToBool(TOVRString(w.text), value), TOVR_S_SUCCESS) << w.text;
        EXPECT_EQ(value, w.value) << w.text;
    }
}

TEST(StringToBool, OtherTextsFailUntouched) {
    // The words must match as a whole: white space is not trimmed, "y" and "t" are no short forms,
    // and "10" and "00" are not read as numbers.
    for (char const* text : {"y", "", " yes", "yes ", "10", "00", "enabled", "t"}) {
        // Starts as true, so a failing call that stored false as a default would be caught.
        bool value = true;
        EXPECT_EQ(TOVRStringToBool(TOVRString(text), value), TOVR_E_FAILURE) << text;
        EXPECT_TRUE(value);
    }
}

TEST(StringFromBool, SpellsTrueAndFalse) {
    EXPECT_EQ(TOVRStringFromBool(true), TOVRString("true"));
    EXPECT_EQ(TOVRStringFromBool(false), TOVRString("false"));
    // The round trip starts from false, so the true at the end can only come from the conversion.
    bool value = false;
    EXPECT_EQ(TOVRStringToBool(TOVRStringFromBool(true), value), TOVR_S_SUCCESS);
    EXPECT_TRUE(value);
}

// ---------------------------------------------------------------------------------------------
// Character arrays.

TEST(StringToChars, Utf8AndWideArraysHoldTheWholeText) {
    // Mixes characters of one, two, three and four UTF-8 bytes, 14 bytes in all. The last one also
    // takes two units in UTF-16, so an array sized by the text's length would be too short.
    TOVRString const text(L"\u00e9t\u00e9 \u20ac \U0001F600");
    char* utf8 = nullptr;
    // Asserts instead of expecting, because the lines below read through the pointer.
    ASSERT_EQ(TOVRStringToUTF8Chars(text, utf8), TOVR_S_SUCCESS);
    ASSERT_NE(utf8, nullptr);
    EXPECT_STREQ(utf8, "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80");
    // The release function takes the pointer by reference and sets it to null, so the caller is
    // not left with a dangling pointer. The wide form below does the same.
    EXPECT_EQ(TOVRReleaseChars(utf8), TOVR_S_SUCCESS);
    EXPECT_EQ(utf8, nullptr);

    wchar_t* wide = nullptr;
    ASSERT_EQ(TOVRStringToWideChars(text, wide), TOVR_S_SUCCESS);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(wide), L"\u00e9t\u00e9 \u20ac \U0001F600");
    EXPECT_EQ(TOVRReleaseWideChars(wide), TOVR_S_SUCCESS);
    EXPECT_EQ(wide, nullptr);
}

// The accented letter may have no place in the default code page, so only the four characters
// before it are compared.
TEST(StringToChars, MbcsArrayIsInTheDefaultCodePage) {
    TOVRString const text(L"abc/\u00e9");
    char* chars = nullptr;
    ASSERT_EQ(TOVRStringToMBCSChars(text, chars), TOVR_S_SUCCESS);
    ASSERT_NE(chars, nullptr);
    // Read back in the default code page, the text is the same where the code page holds it.
    EXPECT_EQ(std::strncmp(chars, "abc/", 4), 0);
    // A null code-page name decodes in the default code page, the one the array was written in.
    TOVRString const back(chars, nullptr);
    EXPECT_EQ(back.substring(0, 4), TOVRString("abc/"));
    TOVRReleaseChars(chars);
}

TEST(StringToChars, EmptyTextGivesJustTheTerminator) {
    char* chars = nullptr;
    // An empty text still yields an allocated array of one terminator and not a null pointer, so
    // callers can read it without a special case and have to release it like any other.
    ASSERT_EQ(TOVRStringToUTF8Chars(TOVRString(), chars), TOVR_S_SUCCESS);
    ASSERT_NE(chars, nullptr);
    EXPECT_EQ(chars[0], '\0');
    TOVRReleaseChars(chars);
    wchar_t* wide = nullptr;
    ASSERT_EQ(TOVRStringToWideChars(TOVRString(), wide), TOVR_S_SUCCESS);
    EXPECT_EQ(wide[0], L'\0');
    TOVRReleaseWideChars(wide);
}

// Lets clean-up code release a pointer that was never filled.
TEST(StringToChars, ReleasingNullIsHarmless) {
    char* chars = nullptr;
    wchar_t* wide = nullptr;
    EXPECT_EQ(TOVRReleaseChars(chars), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVRReleaseWideChars(wide), TOVR_S_SUCCESS);
}

TEST(StringFrom, StandardStringsAndWideArrays) {
    // Null and an empty array both become the empty text, so callers need no null check of their
    // own.
    EXPECT_EQ(TOVRStringFromUnicodeWChars(nullptr), TOVRString());
    EXPECT_EQ(TOVRStringFromUnicodeWChars(L""), TOVRString());
    EXPECT_EQ(TOVRStringFromUnicodeWChars(L"x\U0001F600"), TOVRString(L"x\U0001F600"));
    EXPECT_EQ(TOVRStringFromWString(std::wstring(L"\u00e9\U0001F600")),
              TOVRString(L"\u00e9\U0001F600"));
    EXPECT_EQ(TOVRStringFromString(std::string("plain")), TOVRString(L"plain"));
    // Decoded in the default code page, as a narrow text without a code-page name is.
    std::string const bytes = "caf\xc3\xa9";
    EXPECT_EQ(TOVRStringFromString(bytes), TOVRString(bytes.c_str(), nullptr));
    // An empty string has nothing to decode and must not be marked as a failed conversion.
    EXPECT_FALSE(TOVRStringFromString(std::string()).getBadConversion());
    EXPECT_EQ(TOVRStringFromString(std::string()).length(), 0);
}

// ---------------------------------------------------------------------------------------------
// Replacing, upper-casing, trimming.

TEST(StringReplaceNonASCII, ReplacesEachCharacterBeyondUsAscii) {
    TOVRString const text(L"r\u00e9sum\u00e9 \U0001F600!");
    // The last character before the exclamation mark is a surrogate pair in UTF-16, yet it becomes
    // one question mark: the replacement goes by character and not by unit.
    EXPECT_EQ(TOVRStringReplaceNonASCIICharsWith(text, L'?'), TOVRString("r?sum? ?!"));
    // The replacement may itself lie beyond US-ASCII.
    EXPECT_EQ(TOVRStringReplaceNonASCIICharsWith(text, L'\u00b7'),
              TOVRString(L"r\u00b7sum\u00b7 \u00b7!"));
    // A null character as the replacement removes the characters, since a terminator inside the
    // text would cut it off.
    EXPECT_EQ(TOVRStringReplaceNonASCIICharsWith(text, L'\0'), TOVRString("rsum !"));
    // 0x7F is the last US-ASCII character and stays, control character or not.
    EXPECT_EQ(TOVRStringReplaceNonASCIICharsWith(TOVRString("\x7f plain ~"), L'?'),
              TOVRString("\x7f plain ~"));
    EXPECT_EQ(TOVRStringReplaceNonASCIICharsWith(TOVRString(), L'?'), TOVRString());
    // A low surrogate without its partner counts as one character to replace. The final 0 ends the
    // array.
    unsigned short const lone[] = {'a', 0xDC00, 'b', 0};
    EXPECT_EQ(TOVRStringReplaceNonASCIICharsWith(TOVRString(lone), L'_'), TOVRString("a_b"));
}

TEST(StringConvertToUpperCase, MapsAsciiInTheCLocale) {
    // Upper-casing depends on the process locale, so the test fixes it rather than rely on what
    // the environment set.
    ScopedLocale const c("C");
    EXPECT_EQ(TOVRStringConvertToUpperCase(TOVRString("abc-XYZ 09_z")), TOVRString("ABC-XYZ 09_Z"));
    EXPECT_EQ(TOVRStringConvertToUpperCase(TOVRString()), TOVRString());
}

TEST(StringConvertToUpperCase, FollowsTheCurrentLocale) {
    ScopedLocale const utf8("C.UTF-8");
    if (!utf8.ok()) GTEST_SKIP() << "C.UTF-8 is not installed";
    // Letters beyond US-ASCII are mapped in this locale, while a character without an upper-case
    // form, even one of two UTF-16 units, passes through unharmed.
    EXPECT_EQ(TOVRStringConvertToUpperCase(TOVRString(L"\u00e9t\u00e9 \U0001F600 x")),
              TOVRString(L"\u00c9T\u00c9 \U0001F600 X"));
}

struct TrimCase {
    wchar_t const* text;
    wchar_t const* trimmed;
};

// Goes through TOVRString because a narrow stream does not write wide characters as text.
std::ostream& operator<<(std::ostream& out, TrimCase const& c) {
    return out << TOVRString(c.text);
}

class StringTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(StringTrim, DropsWhiteSpaceAtBothEnds) {
    TOVRString const text(GetParam().text);
    TOVRString const trimmed = TOVRStringGetTrimmedString(text);
    EXPECT_EQ(trimmed, TOVRString(GetParam().trimmed));
    // Ties the two functions together: a text is white space exactly when trimming leaves nothing,
    // which includes the empty text.
    EXPECT_EQ(TOVRStringCheckIfWhiteSpace(text), trimmed.length() == 0);
}

// In the row with two emoji the text has 7 units: a space, two pairs, x and a space. The kept part
// is units 1 to 5, whereas counting characters would end it at 3 and cut the second pair off. The
// last row shows that control characters such as 0x1C and 0x7F are not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, StringTrim,
    ::testing::Values(TrimCase{L"  abc  ", L"abc"}, TrimCase{L"\t\n\v\f\r x \r\n", L"x"},
                      TrimCase{L" a b ", L"a b"}, TrimCase{L"abc", L"abc"},
                      TrimCase{L" \t \t ", L""}, TrimCase{L"", L""}, TrimCase{L"x", L"x"},
                      // Positions are in UTF-16 units: characters of two units before or inside
                      // the kept part must not shift its ends.
                      TrimCase{L" \U0001F600\U0001F600x ", L"\U0001F600\U0001F600x"},
                      TrimCase{L"\U0001F600 ", L"\U0001F600"}, TrimCase{L"\x1c\x7f", L"\x1c\x7f"}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

TEST(StringTrim, LoneSurrogatesAreNoWhiteSpace) {
    // The space between the surrogates keeps them from forming a pair. Only the outer spaces go,
    // which leaves three units with the inner space in the middle.
    unsigned short const text[] = {' ', 0xD800, ' ', 0xDC00, ' ', 0};
    TOVRString const trimmed = TOVRStringGetTrimmedString(TOVRString(text));
    ASSERT_EQ(trimmed.length(), 3);
    EXPECT_EQ(trimmed.charAt(0), 0xD800);
    EXPECT_EQ(trimmed.charAt(2), 0xDC00);
}

TEST(StringTrim, SpaceAbove127FollowsTheCurrentLocale) {
    ScopedLocale const utf8("C.UTF-8");
    if (!utf8.ok()) GTEST_SKIP() << "C.UTF-8 is not installed";
    // U+3000 and U+2003 are white space only by the rules of the locale, so the test needs one
    // that knows them.
    EXPECT_EQ(TOVRStringGetTrimmedString(TOVRString(L"\u3000\u2003 word\u3000")),
              TOVRString(L"word"));
    EXPECT_TRUE(TOVRStringCheckIfWhiteSpace(TOVRString(L"\u3000 \u2003")));
}

TEST(StringTrim, EmptyTextCountsAsWhiteSpace) {
    EXPECT_TRUE(TOVRStringCheckIfWhiteSpace(TOVRString()));
}

// ---------------------------------------------------------------------------------------------
// Quotes.

TEST(RemoveDoubleQuotes, DropsMarksAtTheEndsOnly) {
    struct {
        char const* in;
        char const* out;
    } const cases[] = {
        {"\"word\"", "word"}, {"wo\"rd\"", "wo\"rd"}, {"\"\"\"", ""},      {"", ""},
        {"\"a", "a"},         {"a\"", "a"},           {"\"\"a\"\"", "a"},  {"a", "a"},
        {"\"", ""},           {"x\"\"", "x"},         {"\"a\"b\"", "a\"b"}};
    for (auto const& c : cases) {
        // Filled beforehand, so the cases with an empty result show that the output is really
        // overwritten.
        TOVRString out("unchanged");
        EXPECT_EQ(RemoveDoubleQuotesAtStartAndEndOf(TOVRString(c.in), out), TOVR_S_SUCCESS);
        EXPECT_EQ(out, TOVRString(c.out)) << c.in;
    }
}

// Input and output are the same object here, so the function must not clear or overwrite the
// output before it has finished reading the input.
TEST(RemoveDoubleQuotes, OutputMayBeTheInput) {
    TOVRString text("\"quoted\"");
    RemoveDoubleQuotesAtStartAndEndOf(text, text);
    EXPECT_EQ(text, TOVRString("quoted"));
}

// ---------------------------------------------------------------------------------------------
// Streams.

TEST(StringStream, NarrowStreamGetsUtf8WithWidthAndFill) {
    std::ostringstream out;
    // The width applies to the next item only and is used up by it: "ab" is padded to six with
    // four dots, and the bar after it stands alone. The empty text at the end adds nothing.
    out << std::setw(6) << std::setfill('.') << TOVRString("ab") << '|'
        << TOVRString(L"\u00e9\U0001F600") << '|' << TOVRString();
    EXPECT_EQ(out.str(), "....ab|\xc3\xa9\xf0\x9f\x98\x80|");
}

TEST(StringStream, WideStreamGetsTheWideForm) {
    std::wostringstream out;
    // The fill character stays set but the width does not, so only "ab" gets its two stars.
    out << std::setw(4) << std::setfill(L'*') << TOVRString("ab") << L'|'
        << TOVRString(L"\u00e9\U0001F600");
    EXPECT_EQ(out.str(), L"**ab|\u00e9\U0001F600");
}

TEST(StringStream, LongTextsArriveWhole) {
    // Each character takes two bytes, so 6000 bytes must arrive, far more than a small fixed
    // buffer would hold.
    std::wstring const wide(3000, L'\u00e9');
    std::string expected;
    for (int i = 0; i < 3000; ++i)
        expected += "\xc3\xa9";
    EXPECT_EQ(Utf8Of(TOVRString(wide.c_str())), expected);
}

// ---------------------------------------------------------------------------------------------
// Sorting.

TOVRDynamicArray<TOVRString> Texts(std::vector<std::wstring> const& items) {
    // Adds the texts in the given order, duplicates and empty ones included, so the tests can rely
    // on the positions they pass in.
    TOVRDynamicArray<TOVRString> array;
    for (auto const& s : items)
        array.add(TOVRString(s.c_str()));
    return array;
}

std::vector<std::wstring> Wide(TOVRDynamicArray<TOVRString> const& array) {
    std::vector<std::wstring> items;
    for (int i = 0; i < array.size(); ++i) {
        // Owns the wide array for one round of the loop and frees it afterwards, which is fine
        // because emplace_back has copied the characters by then.
        TOVRSmartArrayPointer<wchar_t, DefaultHeapArrayDelete<wchar_t>> chars;
        array[i].convertToWideCharacter(chars);
        items.emplace_back(chars.get());
    }
    return items;
}

TEST(StringSort, SortsTheInclusiveRangeInCodePointOrder) {
    // U+FF5E sorts before U+1F600 in code points, after it in UTF-16 units.
    TOVRDynamicArray<TOVRString> array =
        Texts({L"pear", L"\U0001F600", L"apple", L"\uFF5E", L"Zebra", L"", L"apple"});
    // Both bounds are part of the range, so the last index is the size minus one. In UTF-16 units
    // the emoji would come first, as its leading unit 0xD83D is below 0xFF5E.
    qsort<TOVRString>(array, 0, array.size() - 1);
    EXPECT_EQ(Wide(array), (std::vector<std::wstring>{L"", L"Zebra", L"apple", L"apple", L"pear",
                                                      L"\uFF5E", L"\U0001F600"}));
}

TEST(StringSort, TouchesNothingOutsideTheRange) {
    TOVRDynamicArray<TOVRString> array = Texts({L"z", L"d", L"c", L"b", L"a"});
    // Sorts only d, c and b. The z in front and the a behind are both out of place for a full
    // sort, so any reach beyond the range would show.
    qsort<TOVRString>(array, 1, 3);
    EXPECT_EQ(Wide(array), (std::vector<std::wstring>{L"z", L"b", L"c", L"d", L"a"}));
}

TEST(StringSort, TrivialRangesChangeNothing) {
    TOVRDynamicArray<TOVRString> array = Texts({L"b", L"a"});
    qsort<TOVRString>(array, 0, 0);
    // A lower bound above the upper one means an empty range and is no error.
    qsort<TOVRString>(array, 1, 0);
    EXPECT_EQ(Wide(array), (std::vector<std::wstring>{L"b", L"a"}));
    // Shows that the array was in fact unsorted, so the two calls before really did nothing.
    qsort<TOVRString>(array, 0, 1);
    EXPECT_EQ(Wide(array), (std::vector<std::wstring>{L"a", L"b"}));
    TOVRDynamicArray<TOVRString> empty;
    // -1 is what size minus one gives for an empty array, so callers need no check before the
    // usual call.
    qsort<TOVRString>(empty, 0, -1);
    qsort<TOVRString>(empty, 0, 5);
    EXPECT_EQ(empty.size(), 0);
}

TEST(StringSort, IndicesBeyondTheArrayAreCutToIt) {
    TOVRDynamicArray<TOVRString> array = Texts({L"c", L"a", L"b"});
    // The bounds become 0 and 2, the whole array of three.
    qsort<TOVRString>(array, -5, 10);
    EXPECT_EQ(Wide(array), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST(StringSort, EqualTextsKeepTheirOrder) {
    // Equal in code points, told apart by the bad-conversion flag.
    TOVRDynamicArray<TOVRString> array;
    // The unknown code page leaves the characters readable as x but sets the flag, which gives two
    // texts that compare equal and can still be told apart.
    array.add(TOVRString("x", "no-such-codepage"));
    array.add(TOVRString("a"));
    array.add(TOVRString(L"x"));
    // Without the flag the two texts could not be told apart, and the checks on the order would
    // prove nothing.
    ASSERT_TRUE(array[0].getBadConversion());
    qsort<TOVRString>(array, 0, 2);
    EXPECT_EQ(Wide(array), (std::vector<std::wstring>{L"a", L"x", L"x"}));
    // The flagged text was added first and must still come before the other x.
    EXPECT_TRUE(array[1].getBadConversion());
    EXPECT_FALSE(array[2].getBadConversion());
}

// Many equal keys are the worst case for a simple quicksort: a split that puts all of them on one
// side recurses once per element and can exhaust the stack.
TEST(StringSort, ManyEqualTextsSortWithoutDeepRecursion) {
    TOVRDynamicArray<TOVRString> array;
    TOVRString const same(L"same");
    for (int i = 0; i < 200000; ++i)
        array.add(same);
    // Added last and smallest of all, so it has to travel across the whole array.
    array.add(TOVRString(L"first"));
    qsort<TOVRString>(array, 0, array.size() - 1);
    EXPECT_EQ(array[0], TOVRString(L"first"));
    EXPECT_EQ(array[array.size() - 1], same);
}

TEST(StringSort, AgreesWithASortOfTheCodePoints) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::wstring> items;
    // Includes U+FF5E and a character beyond U+FFFF, the pair whose order differs between code
    // points and UTF-16 units.
    std::wstring const alphabet = L"aAbB0\u00e9\uFF5E\U0001F600";
    for (int i = 0; i < 3000; ++i) {
        std::wstring s;
        // Lengths run from 0 to 4, so 3000 texts from eight characters bring many duplicates,
        // empty texts and texts that are the beginning of another.
        int const n = static_cast<int>(random() % 5);
        for (int k = 0; k < n; ++k)
            s += alphabet[random() % alphabet.size()];
        items.push_back(s);
    }
    TOVRDynamicArray<TOVRString> array = Texts(items);
    qsort<TOVRString>(array, 0, array.size() - 1);
    // Wide characters are code points here, so their order is the code-point order.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(Wide(array), items);
}

TEST(StringSort, SortingASharedArrayShowsInEveryCopy) {
    TOVRDynamicArray<TOVRString> array = Texts({L"b", L"a"});
    // The copy refers to the same storage, so sorting through one handle changes what the other
    // sees. A caller who needs the old order must copy the elements.
    TOVRDynamicArray<TOVRString> shared(array);
    qsort<TOVRString>(array, 0, 1);
    EXPECT_EQ(Wide(shared), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(StringSort, TextWithoutObjectThrowsAndLeavesTheArray) {
    TOVRDynamicArray<TOVRString> array = Texts({L"b", L"a"});
    // Put at the end, behind two texts in the wrong order: a sort that moved elements while
    // comparing could have swapped those two before it met this one.
    array.add(Missing());
    EXPECT_THROW(qsort<TOVRString>(array, 0, 2), TOVRException);
    // The order is as it was before the call, so a failed sort leaves no half-sorted array behind.
    EXPECT_EQ(array[0], TOVRString(L"b"));
    EXPECT_EQ(array[1], TOVRString(L"a"));
}

} // namespace
