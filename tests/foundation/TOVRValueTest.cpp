#include "TOVRValue.h"

#include "TOVRCommaLocale.h"
#include "TOVRHashMap.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRStringOutputStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

namespace {

std::string Ascii(TOVRString const& text) {
    TOVRStringAsciiCharUtil const ascii(text, true, '*');
    char const* chars = ascii;
    return chars == nullptr ? "<null>" : chars;
}

TOVRValue Text(char const* text) {
    return TOVRValue(TOVRString(text), TOVRValue::TypeString);
}

TOVRValue Date(char const* text) {
    TOVRValue value;
    value.SetValue(TOVRString(text), TOVRValue::TypeDate);
    return value;
}

// What the value writes through a formatter.
std::string Dumped(TOVRValue const& value) {
    TOVRStringOutputStream out;
    {
        TOVRStreamFormatter f(&out);
        f << "[" << value << "]";
    }
    return out.contents();
}

double const kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(Value, TypesOfTheConstructors) {
    EXPECT_EQ(TOVRValue().GetValueType(), TOVRValue::TypeUnknown);
    EXPECT_FALSE(TOVRValue().IsValid());
    EXPECT_EQ(TOVRValue(3).GetValueType(), TOVRValue::TypeInt);
    EXPECT_TRUE(TOVRValue(3).IsInteger());
    EXPECT_EQ(TOVRValue(true).GetValueType(), TOVRValue::TypeBool);
    EXPECT_EQ(TOVRValue(1.5).GetValueType(), TOVRValue::TypeDouble);
    EXPECT_FALSE(TOVRValue(1.5).IsInteger());
    EXPECT_EQ(TOVRValue("x", TOVRValue::TypeDate).GetValueType(), TOVRValue::TypeDate);
    EXPECT_EQ(TOVRValue(TOVRString("x"), TOVRValue::TypeDate).GetValueType(), TOVRValue::TypeDate);
    TOVRValue::TOVRValueType type = TOVRValue::TypeUnknown;
    EXPECT_EQ(TOVRValue(2.0).GetValueType(type), TOVR_S_SUCCESS);
    EXPECT_EQ(type, TOVRValue::TypeDouble);
}

TEST(Value, LiteralTextIsNeverTakenForABool) {
    // Without text overloads a pointer converts to bool before it converts to a text.
    TOVRValue narrow("abc");
    TOVRValue wide(L"abc");
    EXPECT_EQ(narrow.GetValueType(), TOVRValue::TypeString);
    EXPECT_EQ(wide.GetValueType(), TOVRValue::TypeString);
    EXPECT_STREQ(static_cast<char const*>(wide), "abc");
    TOVRValue set(1);
    EXPECT_EQ(set.SetValue("xyz"), TOVR_S_SUCCESS);
    EXPECT_EQ(set.GetValueType(), TOVRValue::TypeString);
    EXPECT_STREQ(static_cast<char const*>(set), "xyz");
    EXPECT_EQ(set.SetValue(L"uvw"), TOVR_S_SUCCESS);
    EXPECT_STREQ(static_cast<char const*>(set), "uvw");
}

TEST(Value, TypeNames) {
    char const* const expected[] = {"unknown", "double", "int", "bool", "string", "date"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(TOVRValue::TOVRValueTypeNames[i], expected[i]);
}

// --- conversions ------------------------------------------------------------------------------

struct ConversionCase {
    char const* name;
    TOVRValue value;
    long intResult;
    int intValue;
    long boolResult;
    bool boolValue;
    long doubleResult;
    double doubleValue;
    long textResult;
    char const* textValue;
};

class ValueConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversion, FollowsTheTable) {
    ConversionCase const& c = GetParam();
    // Sentinels show that a failed conversion leaves its output alone.
    int i = -77;
    bool b = true;
    double d = -77.5;
    TOVRString t("untouched");
    EXPECT_EQ(c.value.GetValue(i), c.intResult);
    EXPECT_EQ(i, c.intResult == TOVR_S_SUCCESS ? c.intValue : -77);
    EXPECT_EQ(c.value.GetValue(b), c.boolResult);
    EXPECT_EQ(b, c.boolResult == TOVR_S_SUCCESS ? c.boolValue : true);
    EXPECT_EQ(c.value.GetValue(d), c.doubleResult);
    if (c.doubleResult != TOVR_S_SUCCESS)
        EXPECT_EQ(d, -77.5);
    else if (std::isnan(c.doubleValue))
        EXPECT_TRUE(std::isnan(d));
    else
        EXPECT_EQ(d, c.doubleValue);
    EXPECT_EQ(c.value.GetValue(t), c.textResult);
    EXPECT_EQ(Ascii(t), c.textResult == TOVR_S_SUCCESS ? c.textValue : "untouched");
}

long const S = TOVR_S_SUCCESS;
long const F = TOVR_E_FAILURE;
long const A = TOVR_E_INVALID_ARGUMENT;

INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversion,
    testing::Values(
        ConversionCase{"DoubleTruncates", TOVRValue(2.9), S, 2, S, true, S, 2.9, S, "2.9"},
        ConversionCase{"NegativeDouble", TOVRValue(-2.9), S, -2, S, true, S, -2.9, S, "-2.9"},
        ConversionCase{"DoubleZero", TOVRValue(0.0), S, 0, S, false, S, 0.0, S, "0"},
        ConversionCase{"DoubleBeyondInt", TOVRValue(1e10), S, INT_MIN, S, true, S, 1e10, S,
                       "10000000000"},
        ConversionCase{"DoubleBelowInt", TOVRValue(-2147483649.0), S, INT_MIN, S, true, S,
                       -2147483649.0, S, "-2147483649"},
        ConversionCase{"DoubleAtIntLimit", TOVRValue(2147483647.9), S, INT_MAX, S, true, S,
                       2147483647.9, S, "2147483647.9"},
        ConversionCase{"NaN", TOVRValue(kNaN), S, INT_MIN, S, true, S, kNaN, S, "NaN"},
        ConversionCase{"Int", TOVRValue(5), S, 5, S, true, S, 5.0, S, "5"},
        ConversionCase{"IntZero", TOVRValue(0), S, 0, S, false, S, 0.0, S, "0"},
        ConversionCase{"NegativeInt", TOVRValue(-12), S, -12, S, true, S, -12.0, S, "-12"},
        ConversionCase{"True", TOVRValue(true), S, 1, S, true, S, 1.0, S, "true"},
        ConversionCase{"False", TOVRValue(false), S, 0, S, false, S, 0.0, S, "false"},
        ConversionCase{"WordOn", Text("On"), S, 1, S, true, S, 1.0, S, "On"},
        ConversionCase{"WordOffLowerCase", Text("off"), S, 0, S, false, S, 0.0, S, "off"},
        ConversionCase{"WordYesUpperCase", Text("YES"), S, 1, S, true, S, 1.0, S, "YES"},
        ConversionCase{"IntegerText", Text("12"), S, 12, S, true, S, 12.0, S, "12"},
        ConversionCase{"ZeroText", Text("0"), S, 0, S, false, S, 0.0, S, "0"},
        ConversionCase{"NegativeText", Text("-3"), S, -3, S, true, S, -3.0, S, "-3"},
        ConversionCase{"RealText", Text("2.5"), F, 0, F, false, S, 2.5, S, "2.5"},
        ConversionCase{"EmptyText", Text(""), F, 0, F, false, F, 0.0, S, ""},
        ConversionCase{"NoNumber", Text("abc"), F, 0, F, false, F, 0.0, S, "abc"},
        ConversionCase{"IntTextBeyondInt", Text("3000000000"), F, 0, F, false, S, 3e9, S,
                       "3000000000"},
        ConversionCase{"Date", Date("2024-01-02"), A, 0, A, false, A, 0.0, S, "2024-01-02"},
        ConversionCase{"Unknown", TOVRValue(), A, 0, A, false, A, 0.0, A, ""}),
    [](testing::TestParamInfo<ConversionCase> const& info) { return info.param.name; });

TEST(Value, ConversionsDoNotFollowTheProcessLocale) {
    TOVRCommaLocale const comma;
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma";
    TOVRString text;
    EXPECT_EQ(TOVRValue(0.1).GetValue(text), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(text), "0.1");
    EXPECT_STREQ(static_cast<char const*>(TOVRValue(-2.5)), "-2.5");
    double d = 0;
    EXPECT_EQ(Text("1.5e3").GetValue(d), TOVR_S_SUCCESS);
    EXPECT_EQ(d, 1500.0);
    EXPECT_EQ(Text("1,5").GetValue(d), TOVR_E_FAILURE);
    EXPECT_EQ(d, 1500.0);
}

// --- text forms -------------------------------------------------------------------------------

TEST(Value, NarrowFormIsMadeOnceAndFollowsChanges) {
    TOVRValue value(true);
    char const* first = value;
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "true");
    EXPECT_EQ(static_cast<char const*>(value), first);
    value.SetValue(5);
    EXPECT_STREQ(static_cast<char const*>(value), "5");
    value.SetValue(2.5);
    EXPECT_STREQ(static_cast<char const*>(value), "2.5");
    value.SetValue(TOVRString("d"), TOVRValue::TypeDate);
    EXPECT_STREQ(static_cast<char const*>(value), "d");
}

TEST(Value, WideFormIsMadeOnceAndFollowsChanges) {
    TOVRValue value(42);
    wchar_t const* first = value;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::wcscmp(first, L"42"), 0);
    EXPECT_EQ(static_cast<wchar_t const*>(value), first);
    value.SetValue(false);
    EXPECT_EQ(std::wcscmp(static_cast<wchar_t const*>(value), L"false"), 0);
}

TEST(Value, NarrowTextConstructorKeepsTheText) {
    TOVRValue value("on the way", TOVRValue::TypeString);
    EXPECT_STREQ(static_cast<char const*>(value), "on the way");
    TOVRString text;
    EXPECT_EQ(value.GetValue(text), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(text), "on the way");
    // A null text is the empty text.
    EXPECT_STREQ(static_cast<char const*>(TOVRValue(static_cast<char const*>(nullptr))), "");
}

TEST(Value, UnknownHasNoTextForm) {
    TOVRValue value;
    EXPECT_EQ(static_cast<char const*>(value), nullptr);
    EXPECT_EQ(static_cast<wchar_t const*>(value), nullptr);
}

TEST(Value, CopiesOwnTheirTextForms) {
    TOVRValue original("abc");
    char const* originalForm = original;
    TOVRValue copy(original);
    char const* copyForm = copy;
    EXPECT_NE(copyForm, originalForm);
    EXPECT_STREQ(copyForm, "abc");
    original.SetValue(1);
    EXPECT_STREQ(copyForm, "abc");
    EXPECT_STREQ(static_cast<char const*>(copy), "abc");

    // Assignment drops the target's form and takes the source's value.
    TOVRValue target(7);
    EXPECT_STREQ(static_cast<char const*>(target), "7");
    target = copy;
    EXPECT_EQ(target.GetValueType(), TOVRValue::TypeString);
    EXPECT_STREQ(static_cast<char const*>(target), "abc");
    TOVRValue& self = target;
    target = self;
    EXPECT_STREQ(static_cast<char const*>(target), "abc");
}

TEST(Value, DateCopiesKeepTypeAndText) {
    TOVRValue const date = Date("2001-02-03");
    TOVRValue const copy(date);
    TOVRValue assigned;
    assigned = date;
    for (TOVRValue const* v : {&copy, static_cast<TOVRValue const*>(&assigned)}) {
        EXPECT_EQ(v->GetValueType(), TOVRValue::TypeDate);
        TOVRString text;
        EXPECT_EQ(v->GetValue(text), TOVR_S_SUCCESS);
        EXPECT_EQ(Ascii(text), "2001-02-03");
    }
}

TEST(Value, AssigningUnknownDropsTheType) {
    TOVRValue value(3);
    value = TOVRValue();
    EXPECT_FALSE(value.IsValid());
    int i = 9;
    EXPECT_EQ(value.GetValue(i), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(i, 9);
}

// --- equality and hash ------------------------------------------------------------------------

struct EqualityCase {
    char const* name;
    TOVRValue a;
    TOVRValue b;
    bool equal;
};

class ValueEquality : public testing::TestWithParam<EqualityCase> {};

TEST_P(ValueEquality, ComparesTypeThenValue) {
    EqualityCase const& c = GetParam();
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
    if (c.equal) {
        EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueEquality,
    testing::Values(EqualityCase{"IntAndDouble", TOVRValue(1), TOVRValue(1.0), false},
                    EqualityCase{"IntAndBool", TOVRValue(1), TOVRValue(true), false},
                    EqualityCase{"TwoUnknown", TOVRValue(), TOVRValue(), false},
                    EqualityCase{"SignedZeros", TOVRValue(0.0), TOVRValue(-0.0), true},
                    EqualityCase{"NaN", TOVRValue(kNaN), TOVRValue(kNaN), false},
                    EqualityCase{"Doubles", TOVRValue(2.5), TOVRValue(2.5), true},
                    EqualityCase{"CloseDoubles", TOVRValue(2.5), TOVRValue(2.25), false},
                    EqualityCase{"Ints", TOVRValue(-4), TOVRValue(-4), true},
                    EqualityCase{"Bools", TOVRValue(false), TOVRValue(false), true},
                    EqualityCase{"Texts", Text("a"), Text("a"), true},
                    EqualityCase{"TextsDifferInCase", Text("a"), Text("A"), false},
                    EqualityCase{"TextAndNumber", Text("1"), TOVRValue(1), false},
                    EqualityCase{"Dates", Date("d"), Date("d"), false},
                    EqualityCase{"DateAndText", Date("d"), Text("d"), false}),
    [](testing::TestParamInfo<EqualityCase> const& info) { return info.param.name; });

TEST(Value, HashMixesIntegerKeys) {
    struct {
        int key;
        int hash;
    } const cases[] = {{0, 0}, {1, 594824081}, {2, 1189697323}, {-1, 594805658}, {100, 853465486}};
    for (auto const& c : cases) {
        EXPECT_EQ(TOVRValue::GetHashCode(c.key), c.hash) << c.key;
        EXPECT_EQ(TOVRValue(c.key).GetHashCode(), c.hash) << c.key;
    }
    EXPECT_EQ(TOVRValue(true).GetHashCode(), 594824081);
    EXPECT_EQ(TOVRValue(false).GetHashCode(), 0);
    // The extremes go through the mix without overflow (the sanitizer build would stop here).
    EXPECT_EQ(TOVRValue(INT_MIN).GetHashCode(), TOVRValue::GetHashCode(INT_MIN));
    EXPECT_NE(TOVRValue(INT_MAX).GetHashCode(), TOVRValue(INT_MIN).GetHashCode());
}

TEST(Value, HashOfDoublesIsThatOfTheirInt) {
    EXPECT_EQ(TOVRValue(0.0).GetHashCode(), 0);
    EXPECT_EQ(TOVRValue(-0.0).GetHashCode(), 0);
    EXPECT_EQ(TOVRValue(2.9).GetHashCode(), TOVRValue::GetHashCode(2));
    EXPECT_EQ(TOVRValue(-2.9).GetHashCode(), TOVRValue::GetHashCode(-2));
    int const outside = TOVRValue::GetHashCode(INT_MIN);
    EXPECT_EQ(TOVRValue(1e300).GetHashCode(), outside);
    EXPECT_EQ(TOVRValue(-1e300).GetHashCode(), outside);
    EXPECT_EQ(TOVRValue(kNaN).GetHashCode(), outside);
    EXPECT_EQ(TOVRValue(std::numeric_limits<double>::infinity()).GetHashCode(), outside);
}

TEST(Value, HashOfTextsIsTheTextHashUnmixed) {
    TOVRString const text("key");
    EXPECT_EQ(Text("key").GetHashCode(), text.hashCode());
    EXPECT_EQ(Date("key").GetHashCode(), 0);
    EXPECT_EQ(TOVRValue().GetHashCode(), 0);
}

TEST(Value, KeysOfAHashMap) {
    TOVRHashMap<TOVRValue, int> map(12, true);
    EXPECT_TRUE(map.Add(TOVRValue(1), 10));
    EXPECT_TRUE(map.Add(TOVRValue(1.0), 20));
    EXPECT_TRUE(map.Add(Text("1"), 30));
    EXPECT_FALSE(map.Add(TOVRValue(1), 99));
    int found = 0;
    EXPECT_TRUE(map.Get(TOVRValue(1.0), found));
    EXPECT_EQ(found, 20);
    EXPECT_TRUE(map.Get(Text("1"), found));
    EXPECT_EQ(found, 30);
    EXPECT_TRUE(map.Get(TOVRValue(-0.0), found) == false);
    // A key that equals nothing can be entered but never found again.
    EXPECT_TRUE(map.Add(TOVRValue(), 1));
    EXPECT_TRUE(map.Add(TOVRValue(), 2));
    EXPECT_FALSE(map.Get(TOVRValue(), found));
}

// --- dump -------------------------------------------------------------------------------------

TEST(Value, DumpsThroughTheFormatter) {
    EXPECT_EQ(Dumped(TOVRValue(2.5)), "[2.5]");
    // The formatter's own double format, trimmed: not the "C" formatter's text.
    EXPECT_EQ(Dumped(TOVRValue(2.0)), "[2.0]");
    EXPECT_EQ(Dumped(TOVRValue(1e20)), "[1.0E+20]");
    EXPECT_EQ(Dumped(TOVRValue(-7)), "[-7]");
    EXPECT_EQ(Dumped(TOVRValue(true)), "[1]");
    EXPECT_EQ(Dumped(TOVRValue(false)), "[0]");
    EXPECT_EQ(Dumped(Text("a b")), "[a b]");
    EXPECT_EQ(Dumped(Date("2020")), "[]");
    EXPECT_EQ(Dumped(TOVRValue()), "[]");
}

TEST(Value, DumpWithoutStreamWritesNothing) {
    TOVRStreamFormatter f(nullptr);
    EXPECT_EQ(&(f << TOVRValue(1)), &f);
    TOVRValue(1.5).Dump(f);
}
