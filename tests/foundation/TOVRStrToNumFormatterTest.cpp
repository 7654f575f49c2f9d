// TOVRStrToNumFormatter: the by-value and result-code forms of each target, the empty text, the
// invalid-format and out-of-range texts, the locales and the missing-handle exception.
#include "TOVRStrToNumFormatter.h"
#include "TOVRException.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The result is built from a C string, so the size asked for has to include the terminating zero,
// and the text ends at its first zero byte.
std::string Utf8(TOVRString const& text) {
    std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToUTF8Size()));
    EXPECT_EQ(text.convertToUTF8(buffer.data(), static_cast<int>(buffer.size())), TOVR_S_SUCCESS);
    return buffer.data();
}

// Naming the encoding keeps the escaped bytes in the tests below independent of the default code
// page.
TOVRString Text(char const* utf8) {
    return TOVRString(utf8, "UTF-8");
}

// One target's two forms and its texts, so that each behaviour is checked for all four.
template <class T>
struct Target {
    using Value = T;
    // Both forms are overloads of one name. The type of each member pointer decides which overload
    // the initialisers below select, so the same expression can stand there twice.
    T (TOVRStrToNumFormatter::*byValue)(TOVRString const&) const;
    TOVRResult (TOVRStrToNumFormatter::*withResult)(TOVRString const&, T&) const;
    char const* invalid;
    // The request text of the missing-handle exception. Both signed integer targets expect
    // FormatStrToInt here, without the ending that their invalid-format text carries.
    char const* request;
};

Target<double> const kDouble = {&TOVRStrToNumFormatter::FormatStrToDouble,
                                &TOVRStrToNumFormatter::FormatStrToDouble,
                                "Invalid format for TOVRStrToNumFormatter::FormatStrToDouble: ",
                                "TOVRStrToNumFormatter::FormatStrToDouble"};
Target<int> const kInt32 = {&TOVRStrToNumFormatter::FormatStrToInt32_t,
                            &TOVRStrToNumFormatter::FormatStrToInt32_t,
                            "Invalid format for TOVRStrToNumFormatter::FormatStrToInt32_t: ",
                            "TOVRStrToNumFormatter::FormatStrToInt"};
Target<unsigned long> const kULong = {
    &TOVRStrToNumFormatter::FormatStrToULong, &TOVRStrToNumFormatter::FormatStrToULong,
    "Invalid format for TOVRStrToNumFormatter::FormatStrToULong: ",
    "TOVRStrToNumFormatter::FormatStrToULong"};
Target<long long> const kInt64 = {&TOVRStrToNumFormatter::FormatStrToInt64_t,
                                  &TOVRStrToNumFormatter::FormatStrToInt64_t,
                                  "Invalid format for TOVRStrToNumFormatter::FormatStrToInt64_t: ",
                                  "TOVRStrToNumFormatter::FormatStrToInt"};

template <class T>
class StrToNumTarget : public ::testing::Test {};

} // namespace

// Outside the anonymous namespace, so that the test names name the targets by their short names.
struct DoubleTarget {
    using Value = double;
    // A typed test receives only a type, so this static function is its way to the target's member
    // pointers and texts.
    static Target<double> const& Get() { return kDouble; }
};
struct Int32Target {
    using Value = int;
    static Target<int> const& Get() { return kInt32; }
};
struct ULongTarget {
    using Value = unsigned long;
    static Target<unsigned long> const& Get() { return kULong; }
};
struct Int64Target {
    using Value = long long;
    static Target<long long> const& Get() { return kInt64; }
};

namespace {

using Targets = ::testing::Types<DoubleTarget, Int32Target, ULongTarget, Int64Target>;
TYPED_TEST_SUITE(StrToNumTarget, Targets);

// The invalid-format exception of a by-value form, or an empty text when none was thrown.
template <class T>
std::string InvalidDiagnostic(Target<T> const& target, TOVRStrToNumFormatter const& p,
                              TOVRString const& text) {
    // The parsed number is dropped, since only the exception matters here. An exception of another
    // type is not caught and fails the calling test.
    try {
        (p.*target.byValue)(text);
    } catch (TOVRException const& e) {
        // The request is the same for all four targets; the form's name and the refused text
        // appear in the diagnostic.
        EXPECT_EQ(Utf8(e.GetRequest()), "Translation failed.");
        EXPECT_EQ(e.GetTOVRResult(), TOVR_E_FAILURE);
        return Utf8(e.GetDiagnostic());
    }
    return std::string();
}

} // namespace

// By value, an empty text is zero and does not throw, unlike the texts in
// TextsThatAreNoNumberThrowOrFail. The result-code form still reports failure for it.
TYPED_TEST(StrToNumTarget, EmptyTextIsZeroOrFailure) {
    auto const& target = TypeParam::Get();
    using Value = typename TypeParam::Value;
    TOVRStrToNumFormatter const p("C");
    EXPECT_EQ((p.*target.byValue)(TOVRString()), Value(0));
    // The 7 is a marker: finding it again after a failure proves that the output argument was left
    // alone.
    Value value = 7;
    EXPECT_EQ((p.*target.withResult)(TOVRString(), value), TOVR_E_FAILURE);
    EXPECT_EQ(value, Value(7));
    // A text without a string object counts as empty.
    TOVRString const none(static_cast<void*>(nullptr));
    EXPECT_EQ((p.*target.byValue)(none), Value(0));
    EXPECT_EQ((p.*target.withResult)(none, value), TOVR_E_FAILURE);
}

TYPED_TEST(StrToNumTarget, NumbersOfEveryTarget) {
    auto const& target = TypeParam::Get();
    using Value = typename TypeParam::Value;
    TOVRStrToNumFormatter const p("C");
    struct Case {
        char const* text;
        int number;
    };
    // The fullwidth digits are U+FF14 and U+FF12, so digits are read by their numeric value and
    // not just as ASCII bytes. The sign in "-0" is accepted by the unsigned target too.
    for (Case const& c :
         {Case{"42", 42}, Case{"+42", 42}, Case{"0", 0}, Case{"007", 7}, Case{"-0", 0},
          Case{"\xef\xbc\x94\xef\xbc\x92", 42}}) { // the last in fullwidth digits
        // 99 differs from each expected number, so a success that wrote nothing would show.
        Value value = 99;
        ASSERT_EQ((p.*target.withResult)(Text(c.text), value), TOVR_S_SUCCESS) << c.text;
        EXPECT_EQ(value, Value(c.number)) << c.text;
        EXPECT_EQ((p.*target.byValue)(Text(c.text)), Value(c.number)) << c.text;
    }
}

TYPED_TEST(StrToNumTarget, TextsThatAreNoNumberThrowOrFail) {
    auto const& target = TypeParam::Get();
    using Value = typename TypeParam::Value;
    TOVRStrToNumFormatter const p("C");
    // The whole text has to be a number. A valid beginning, as in "1.5abc" or "1e", is not enough,
    // and spaces on either side are not skipped. The last text is the euro sign, which must come
    // back unchanged in the diagnostic.
    for (char const* text :
         {"1.5abc", "abc", " 5", "5 ", "+-5", "--5", "1,000", "0x10", "-", "1e", "\xe2\x82\xac"}) {
        EXPECT_EQ(InvalidDiagnostic(target, p, Text(text)), std::string(target.invalid) + text);
        Value value = 7;
        EXPECT_EQ((p.*target.withResult)(Text(text), value), TOVR_E_FAILURE) << text;
        EXPECT_EQ(value, Value(7)) << text;
    }
}

// A number beyond the target's range gives the services' nearest value: by value, and with
// success from the unsigned-long and 64-bit forms; the double and 32-bit forms fail instead.
TYPED_TEST(StrToNumTarget, NumbersBeyondTheRangeGiveTheNearestValue) {
    auto const& target = TypeParam::Get();
    using Value = typename TypeParam::Value;
    using Limits = std::numeric_limits<Value>;
    TOVRStrToNumFormatter const p("C");
    struct Case {
        char const* text;
        Value nearest;
    };
    std::vector<Case> cases;
    // The branches below are ordinary ones, so each of them is compiled for every Value, also
    // those that never run for it. Taking the limits from Limits gives them the type Value, which
    // keeps the braced lists valid for all targets.
    bool failsWithResult = true;
    if (std::is_same<Value, double>::value) {
        // The largest finite double is about 1.797e308, so -1.8e308 is just beyond it. The last
        // text has an exponent that does not even fit in 32 bits.
        cases = {{"1e400", Limits::infinity()},
                 {"-1.8e308", -Limits::infinity()},
                 {"1e99999999999", Limits::infinity()}};
    } else if (std::is_same<Value, int>::value) {
        // The first two texts lie one step outside the range of a 32-bit int; the third does not
        // fit in 32 bits at all.
        cases = {{"2147483648", Limits::max()},
                 {"-2147483649", Limits::min()},
                 {"99999999999", Limits::max()}};
    } else if (std::is_same<Value, unsigned long>::value) {
        failsWithResult = false;
        // A negative number becomes 0 and does not wrap round: "-1" must not turn into the
        // maximum, as it would with strtoul. The second text is 2 to the power 64, one above the
        // maximum of a 64-bit unsigned long.
        cases = {{"-1", 0}, {"18446744073709551616", Limits::max()}, {"-99999999999999999999", 0}};
    } else {
        failsWithResult = false;
        cases = {{"9223372036854775808", Limits::max()},
                 {"-9223372036854775809", Limits::min()},
                 {"99999999999999999999", Limits::max()}};
    }
    for (Case const& c : cases) {
        // Being out of range is no format error, so the by-value form must not throw. It gives no
        // sign that the number was changed.
        EXPECT_EQ(InvalidDiagnostic(target, p, Text(c.text)), std::string()) << c.text;
        EXPECT_EQ((p.*target.byValue)(Text(c.text)), c.nearest) << c.text;
        Value value = 7;
        if (failsWithResult) {
            EXPECT_EQ((p.*target.withResult)(Text(c.text), value), TOVR_E_FAILURE) << c.text;
            EXPECT_EQ(value, Value(7)) << c.text;
        } else {
            EXPECT_EQ((p.*target.withResult)(Text(c.text), value), TOVR_S_SUCCESS) << c.text;
            EXPECT_EQ(value, c.nearest) << c.text;
        }
    }
}

TYPED_TEST(StrToNumTarget, MissingHandleThrowsWithTheTargetsRequest) {
    auto const& target = TypeParam::Get();
    using Value = typename TypeParam::Value;
    // Construction with this name must succeed, as it stands outside the try block. The missing
    // handle shows only when a parse is attempted.
    TOVRStrToNumFormatter const p("no locale!");
    // Form 0 is the by-value call and form 1 the result-code call. The second throws as well: its
    // result code covers bad texts, not a missing handle.
    for (int form = 0; form < 2; ++form) {
        try {
            Value value = 0;
            if (form == 0)
                (p.*target.byValue)(Text("1"));
            else
                (p.*target.withResult)(Text("1"), value);
            // FAIL returns from the test body, so when the first form does not throw, the second
            // one is not tried.
            FAIL() << "no exception";
        } catch (TOVRException const& e) {
            EXPECT_EQ(Utf8(e.GetRequest()), target.request);
            EXPECT_EQ(Utf8(e.GetDiagnostic()), "TOVRStrToNumFormatter ICUpImpl is null. This "
                                               "internally-maintained pointer must never be null.");
            EXPECT_EQ(Utf8(e.GetAdvice()), "Contact Customer Support.");
            EXPECT_EQ(e.GetTOVRResult(), TOVR_E_FAILURE);
            EXPECT_EQ(e.GetBRXMessageID().length(), 0);
        }
    }
    // Even the empty text: the handle is tested first.
    EXPECT_THROW((p.*target.byValue)(TOVRString()), TOVRException);
}

TEST(TOVRStrToNumFormatter, UnsignedLongsAndInt64sUseTheirWholeRange) {
    TOVRStrToNumFormatter const p("C");
    // The limits themselves are ordinary numbers; only the next value outwards is replaced, as in
    // NumbersBeyondTheRangeGiveTheNearestValue. This expectation needs an unsigned long of 64
    // bits.
    EXPECT_EQ(p.FormatStrToULong(Text("18446744073709551615")), ULONG_MAX);
    EXPECT_EQ(p.FormatStrToInt64_t(Text("-9223372036854775808")), LLONG_MIN);
    EXPECT_EQ(p.FormatStrToInt64_t(Text("9223372036854775807")), LLONG_MAX);
    EXPECT_EQ(p.FormatStrToInt32_t(Text("-2147483648")), INT_MIN);
    int value = 0;
    // The integer forms take neither a fraction nor an exponent, even where the number is whole,
    // as 1.0 and 1e3 are.
    EXPECT_EQ(p.FormatStrToInt32_t(Text("1.0"), value), TOVR_E_FAILURE);
    EXPECT_EQ(p.FormatStrToInt32_t(Text("1e3"), value), TOVR_E_FAILURE);
}

TEST(TOVRStrToNumFormatter, DoublesOfTheCTexts) {
    TOVRStrToNumFormatter const p("C");
    EXPECT_EQ(p.FormatStrToDouble(Text("2.5E-3")), 0.0025);
    EXPECT_EQ(p.FormatStrToDouble(Text("+.5")), 0.5);
    EXPECT_EQ(p.FormatStrToDouble(Text("5.")), 5.0);
    // NaN compares unequal to itself, so an equality check could not test this result.
    EXPECT_TRUE(std::isnan(p.FormatStrToDouble(Text("NaN"))));
    // The bytes after the minus are U+221E, the infinity sign.
    EXPECT_EQ(p.FormatStrToDouble(Text("-\xe2\x88\x9e")), -INFINITY);
    // Too small to be told from 0 is 0, with its sign.
    double value = 7;
    EXPECT_EQ(p.FormatStrToDouble(Text("-1e-400"), value), TOVR_S_SUCCESS);
    // Negative zero compares equal to 0.0, so the sign needs the separate check that follows. Note
    // the contrast with "1e400", which the result-code form refuses.
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(std::signbit(value));
}

TEST(TOVRStrToNumFormatter, LocalesAndCopies) {
    TOVRStrToNumFormatter const de("de_DE");
    // In this locale the point groups digits and the comma starts the fraction, so the text means
    // 1234.5.
    EXPECT_EQ(de.FormatStrToDouble(Text("1.234,5")), 1234.5);
    TOVRStrToNumFormatter const copy(de);
    EXPECT_EQ(copy.FormatStrToDouble(Text("-0,25")), -0.25);
    TOVRStrToNumFormatter assigned("C");
    assigned = de;
    EXPECT_EQ(assigned.FormatStrToDouble(Text("1.234,5")), 1234.5);
    // The right-hand side is a temporary that is gone after this statement, so the assigned parser
    // has to work without it. It also has to drop the German locale: the text it has just read
    // must now fail.
    assigned = TOVRStrToNumFormatter("C");
    double value = 0;
    EXPECT_EQ(assigned.FormatStrToDouble(Text("1.234,5"), value), TOVR_E_FAILURE);
    // "C" reads no grouping, "en_US" does.
    EXPECT_EQ(TOVRStrToNumFormatter("C").FormatStrToDouble(Text("1,234.5"), value), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRStrToNumFormatter("en_US").FormatStrToDouble(Text("1,234.5")), 1234.5);
    // A null name still gives a working parser. The text has no grouping or fraction, so this does
    // not pin down which locale is chosen.
    EXPECT_EQ(TOVRStrToNumFormatter(nullptr).FormatStrToInt32_t(Text("12")), 12);
}

// Only the first letter of the name is looked at: every name beginning with 'C' is the "C"
// parser, which reads no grouping.
TEST(TOVRStrToNumFormatter, EveryNameBeginningWithCIsTheCParser) {
    for (char const* name : {"C", "Canada", "C.UTF-8", "Cx"}) {
        TOVRStrToNumFormatter const p(name);
        double value = 0;
        EXPECT_EQ(p.FormatStrToDouble(Text("1,234.5"), value), TOVR_E_FAILURE) << name;
        EXPECT_EQ(p.FormatStrToDouble(Text("1234.5")), 1234.5) << name;
    }
    // A 'C' further on in the name does not count: this one is taken as a locale and reads the
    // grouping comma.
    EXPECT_EQ(TOVRStrToNumFormatter("en_CA").FormatStrToDouble(Text("1,234.5")), 1234.5);
}
