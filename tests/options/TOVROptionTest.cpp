// The typed option: typed and parsed sets, reads with and without the environment, copies and
// moves, the restoring guard and the throwing getters.
#include "TOVROption.h"

#include "Gk_Exception.h"
#include "OptionsTestSupport.h"
#include "TOVREventRecorder.h"
#include "TOVRException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

using tovrtest::Utf8;

// Returns the registered name with the text "/XTesk/CheckLevel", by reference because a copy would
// register a second name.
TOVROptionName const& CheckLevel() {
    return TOVROptionName::XTesk_CheckLevel;
}

// The option's own type, which comes from its default value. It can differ from the type of the
// value in force, which CurrentTypeOf reads.
TOVRValue::TOVRValueType TypeOf(TOVROption const& option) {
    // A start value that the int, double, bool and text checks do not expect, so an output left
    // unwritten shows up. The result code is ignored: an unset option gives TypeUnknown.
    TOVRValue::TOVRValueType type = TOVRValue::TypeDate;
    option.GetValueType(type);
    return type;
}

// Reads the value as a TOVRValue, without conversion, so the type seen is the one actually stored.
TOVRValue::TOVRValueType CurrentTypeOf(TOVROption const& option) {
    TOVRValue current;
    option.GetValue(current);
    return current.GetValueType();
}

// Reads the value in force converted to T. A failed read is reported but not fatal, and the caller
// then gets what value holds, such as 0 for an int.
template <class T>
T Current(TOVROption const& option) {
    T value{};
    EXPECT_EQ(option.GetValue(value), TOVR_S_SUCCESS);
    return value;
}

std::string Text(TOVROption const& option) {
    return Utf8(Current<TOVRString>(option));
}

TEST(Option, UnsetOptionsAnswerNotInitializedAndKeepTheirOutputs) {
    TOVROption named(TOVRString(L"A"));
    TOVRString name(L"before");
    // A name alone does not make an option set: even GetName refuses until there is a value, and
    // leaves its output as it was.
    EXPECT_EQ(named.GetName(name), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(name, TOVRString(L"before"));
    TOVRValue::TOVRValueType type = TOVRValue::TypeInt;
    EXPECT_EQ(named.GetValueType(type), TOVR_E_NOT_INITIALIZED);
    // GetValueType is the exception among these getters: it overwrites its output with TypeUnknown
    // while it reports the failure.
    EXPECT_EQ(type, TOVRValue::TypeUnknown);
    int i = 4;
    bool flag = true;
    TOVRString value(L"kept");
    EXPECT_EQ(named.GetValue(i), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(named.GetDefaultValue(i), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(named.IsPrivate(flag), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(named.GetNameAndValueAsString(name, value), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(i, 4);
    EXPECT_TRUE(flag);
    EXPECT_EQ(value, TOVRString(L"kept"));
    // Renaming needs no value, so it works on an option that is still unset.
    EXPECT_EQ(named.ChangeName(TOVRString(L"B")), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVROption().GetValueType(type), TOVR_E_NOT_INITIALIZED);
}

TEST(Option, TypedConstructorsFixTheType) {
    // The arguments are the name, the value, which fixes the type, and the private flag.
    TOVROption const number(CheckLevel(), 3, true);
    EXPECT_EQ(TypeOf(number), TOVRValue::TypeInt);
    EXPECT_EQ(Current<int>(number), 3);
    bool isPrivate = false;
    EXPECT_EQ(number.IsPrivate(isPrivate), TOVR_S_SUCCESS);
    EXPECT_TRUE(isPrivate);
    TOVRString name;
    EXPECT_EQ(number.GetName(name), TOVR_S_SUCCESS);
    EXPECT_EQ(name, TOVRString(L"/XTesk/CheckLevel"));
    EXPECT_EQ(TypeOf(TOVROption(CheckLevel(), 2.5, false)), TOVRValue::TypeDouble);
    EXPECT_EQ(TypeOf(TOVROption(CheckLevel(), true, false)), TOVRValue::TypeBool);
    EXPECT_EQ(TypeOf(TOVROption(CheckLevel(), TOVRString(L"x"), false)), TOVRValue::TypeString);
    // A literal makes a text option, not a bool one.
    TOVROption const literal(CheckLevel(), "abc", false);
    // In C++ a pointer converts to bool by a standard conversion, which overload resolution
    // prefers to a conversion through a string class. Without an overload for character pointers,
    // the literal would select the bool constructor.
    EXPECT_EQ(TypeOf(literal), TOVRValue::TypeString);
    EXPECT_EQ(Text(literal), "abc");
    // An empty TOVRValue brings no type, so the option has a name but its type stays unknown.
    EXPECT_EQ(TypeOf(TOVROption(CheckLevel(), TOVRValue(), false)), TOVRValue::TypeUnknown);
}

TEST(Option, TypedSetsAcceptTheirTypeAndRefuseOthers) {
    TOVREventRecorder events;
    TOVROption option;
    // The first set on an unset option fixes its type and also becomes its default. Later sets
    // replace the current value alone, which is why the default still reads 7 after the set to 9
    // below.
    EXPECT_EQ(option.SetValue(7), TOVR_S_SUCCESS);
    EXPECT_EQ(TypeOf(option), TOVRValue::TypeInt);
    int number = 0;
    EXPECT_EQ(option.GetDefaultValue(number), TOVR_S_SUCCESS);
    EXPECT_EQ(number, 7);
    // Typed sets do not convert: a bool is refused by an int option, the value stays, and one
    // event is sent. The report has an empty name because this option was not given one.
    EXPECT_EQ(option.SetValue(true), TOVR_E_ERROR_ENCOUNTERED);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Name(0), "TOVRErrorEvent");
    EXPECT_EQ(events.Report(0), "Error : TOVROption::SetValue: Specified type (bool) doesn't "
                                "match stored type (int) for option ''.\n");
    EXPECT_EQ(option.SetValue(2.5), TOVR_E_ERROR_ENCOUNTERED);
    EXPECT_EQ(option.SetValue("text"), TOVR_E_ERROR_ENCOUNTERED);
    EXPECT_EQ(events.Count(), 3u);
    EXPECT_EQ(Current<int>(option), 7);
    EXPECT_EQ(option.SetValue(9), TOVR_S_SUCCESS);
    EXPECT_EQ(Current<int>(option), 9);
    EXPECT_EQ(option.GetDefaultValue(number), TOVR_S_SUCCESS);
    EXPECT_EQ(number, 7);

    // The int setter warns; an int sets a bool option.
    TOVROption real(CheckLevel(), 1.5, false);
    // An int is not widened for a double option, although 2 would fit exactly.
    EXPECT_EQ(real.SetValue(2), TOVR_E_ERROR_ENCOUNTERED);
    ASSERT_EQ(events.Count(), 4u);
    EXPECT_EQ(events.Name(3), "TOVRWarningEvent");
    EXPECT_EQ(events.Report(3), "Warning : TOVROption::SetValue: Specified type (int) doesn't "
                                "match stored type (double) for option '/XTesk/CheckLevel'.\n");
    TOVROption flag(CheckLevel(), true, false);
    // The one conversion accepted here: for a bool option 0 means false and other ints, such as
    // -3, mean true. The stored value is a bool afterwards, not the int.
    EXPECT_EQ(flag.SetValue(0), TOVR_S_SUCCESS);
    EXPECT_FALSE(Current<bool>(flag));
    EXPECT_EQ(CurrentTypeOf(flag), TOVRValue::TypeBool);
    EXPECT_EQ(flag.SetValue(-3), TOVR_S_SUCCESS);
    EXPECT_TRUE(Current<bool>(flag));

    TOVROption text;
    EXPECT_EQ(text.SetValue(L"wide"), TOVR_S_SUCCESS);
    EXPECT_EQ(TypeOf(text), TOVRValue::TypeString);
    EXPECT_EQ(text.SetValue("narrow"), TOVR_S_SUCCESS);
    EXPECT_EQ(Text(text), "narrow");
    // The text option refuses the plain int, and again the int setter sends a warning where the
    // others send an error.
    EXPECT_EQ(text.SetValue(1), TOVR_E_ERROR_ENCOUNTERED);
    EXPECT_EQ(events.Name(events.Count() - 1), "TOVRWarningEvent");
}

// One row of the parse table: an option made with the initial value is given a text, which must be
// parsed into the option's type or refused.
struct ParseCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    char const* label;
    // Supplies the option's type as well as the value that has to survive a refusal.
    TOVRValue initial;
    char const* text;
    TOVRValue expected; // TypeUnknown: refused
    char const* event;  // the refusal's event, or null
};

class OptionParsesText : public testing::TestWithParam<ParseCase> {};

// Same type and same text form: dates never compare equal as values.
void ExpectSame(TOVRValue const& actual, TOVRValue const& expected) {
    // The type is compared as well as the text, because the int 12 and the string "12" have the
    // same text form.
    EXPECT_EQ(actual.GetValueType(), expected.GetValueType());
    TOVRString a, e;
    actual.GetValue(a);
    expected.GetValue(e);
    EXPECT_EQ(Utf8(a), Utf8(e));
}

TEST_P(OptionParsesText, IntoTheOptionsType) {
    ParseCase const& c = GetParam();
    TOVROption option(TOVROptionName::AcceptBadData, c.initial, false);
    // Created after the option, so that the events counted come from the set under test.
    TOVREventRecorder events;
    // The text is wrapped in a TOVRValue to reach the setter that parses. A bare character pointer
    // would select the typed text setter, which refuses an option of another type.
    TOVRResult const result = option.SetValue(TOVRValue(c.text));
    TOVRValue current;
    ASSERT_EQ(option.GetValue(current), TOVR_S_SUCCESS);
    // An expected value without a type marks a row whose text must be refused.
    if (c.expected.IsValid()) {
        EXPECT_EQ(result, TOVR_S_SUCCESS);
        ExpectSame(current, c.expected);
        EXPECT_EQ(events.Count(), 0u);
    } else {
        EXPECT_EQ(result, TOVR_E_ERROR_ENCOUNTERED);
        // A refused text leaves the value in force as it was.
        ExpectSame(current, c.initial);
        ASSERT_EQ(events.Count(), 1u);
        EXPECT_EQ(events.Name(0), c.event);
    }
    // Parsing fits the text to the option and does not change the option's type, whether it
    // succeeds or not.
    EXPECT_EQ(TypeOf(option), c.initial.GetValueType());
}

// Integers follow C notation: "0x10" is 16 and "010" is octal 8. Switch words give 1 or 0 for int
// and bool options but are no doubles. A refusal has two forms: an error for text that is no
// integer, and a warning for an integer outside the int range. "0xFFFFFFFF" is 4294967295, above
// 2147483647, so it is refused and not read as -1. The smallest int is written as a subtraction
// because 2147483648 itself does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionParsesText,
    testing::Values(
        ParseCase{"RealIntoDouble", TOVRValue(1.0), "12", TOVRValue(12.0), nullptr},
        ParseCase{"ExponentIntoDouble", TOVRValue(1.0), "-2.5e3", TOVRValue(-2500.0), nullptr},
        ParseCase{"WordIsNoDouble", TOVRValue(1.0), "Yes", TOVRValue(), "TOVRErrorEvent"},
        ParseCase{"JunkIsNoDouble", TOVRValue(1.0), "1.5x", TOVRValue(), "TOVRErrorEvent"},
        ParseCase{"HexIntoInt", TOVRValue(1), "0x10", TOVRValue(16), nullptr},
        ParseCase{"OctalIntoInt", TOVRValue(1), "010", TOVRValue(8), nullptr},
        ParseCase{"NegativeIntoInt", TOVRValue(1), "-42", TOVRValue(-42), nullptr},
        ParseCase{"WordIntoInt", TOVRValue(5), "Yes", TOVRValue(1), nullptr},
        ParseCase{"OffIntoInt", TOVRValue(5), "off", TOVRValue(0), nullptr},
        ParseCase{"LargestInt", TOVRValue(1), "2147483647", TOVRValue(2147483647), nullptr},
        ParseCase{"SmallestInt", TOVRValue(1), "-2147483648", TOVRValue(-2147483647 - 1), nullptr},
        // Never cut to 32 bits: 2^32 would read 0.
        ParseCase{"BeyondIntRange", TOVRValue(1), "4294967296", TOVRValue(), "TOVRWarningEvent"},
        ParseCase{"BelowIntRange", TOVRValue(1), "-2147483649", TOVRValue(), "TOVRWarningEvent"},
        ParseCase{"HexBeyondIntRange", TOVRValue(1), "0xFFFFFFFF", TOVRValue(), "TOVRWarningEvent"},
        ParseCase{"BeyondLongRange", TOVRValue(1), "99999999999999999999999", TOVRValue(),
                  "TOVRWarningEvent"},
        ParseCase{"RealIsNoInt", TOVRValue(1), "2.5", TOVRValue(), "TOVRErrorEvent"},
        ParseCase{"TextIsNoInt", TOVRValue(1), "abc", TOVRValue(), "TOVRErrorEvent"},
        ParseCase{"NumberIntoBool", TOVRValue(false), "2", TOVRValue(true), nullptr},
        ParseCase{"ZeroIntoBool", TOVRValue(true), "0x0", TOVRValue(false), nullptr},
        ParseCase{"WordIntoBool", TOVRValue(false), "TRUE", TOVRValue(true), nullptr},
        ParseCase{"TextIsNoBool", TOVRValue(false), "abc", TOVRValue(), "TOVRErrorEvent"},
        ParseCase{"BoolBeyondIntRange", TOVRValue(false), "4294967296", TOVRValue(),
                  "TOVRWarningEvent"},
        ParseCase{"AnyTextIntoString", TOVRValue("s"), "12", TOVRValue("12"), nullptr},
        ParseCase{"NoTextIntoDate", TOVRValue("2024-01-01", TOVRValue::TypeDate), "x", TOVRValue(),
                  "TOVRErrorEvent"}),
    [](testing::TestParamInfo<ParseCase> const& info) { return std::string(info.param.label); });

TEST(Option, TheIntegerSyntaxIsTheNumberParsers) {
    // The number-syntax parser counts the empty text and a lone sign as integers (0).
    TOVROption number(CheckLevel(), 5, false);
    // The option starts at 5, so reading 0 shows that the empty text was accepted and stored, not
    // ignored.
    EXPECT_EQ(number.SetValue(TOVRValue("")), TOVR_S_SUCCESS);
    EXPECT_EQ(Current<int>(number), 0);
    EXPECT_EQ(number.SetValue(TOVRValue("-")), TOVR_S_SUCCESS);
    EXPECT_EQ(Current<int>(number), 0);
}

TEST(Option, RefusedTextNamesStringAsTheGivenType) {
    TOVREventRecorder events;
    TOVROption flag(TOVROptionName::AcceptBadData, true, false);
    EXPECT_EQ(flag.SetValue(TOVRValue("abc")), TOVR_E_ERROR_ENCOUNTERED);
    ASSERT_EQ(events.Count(), 1u);
    // The type named as given is string, the type of the value passed in, and not what the parser
    // took the text for.
    EXPECT_EQ(events.Report(0), "Error : TOVROption::SetValue: Specified type (string) doesn't "
                                "match stored type (bool) for option 'AcceptBadData'.\n");
    TOVROption number(CheckLevel(), 1, false);
    EXPECT_EQ(number.SetValue(TOVRValue("4294967296")), TOVR_E_ERROR_ENCOUNTERED);
    ASSERT_EQ(events.Count(), 2u);
    // The range warning quotes the text itself, since here the type is not what stands in the way.
    EXPECT_EQ(events.Report(1), "Warning : TOVROption::SetValue: Value '4294967296' is beyond the "
                                "int range for option '/XTesk/CheckLevel'.\n");
}

TEST(Option, AValueOfAnotherTypeBecomesTheCurrentValueAsItIs) {
    TOVROption text(CheckLevel(), TOVRString(L"s"), false);
    // Unlike the typed set, which a text option refuses for an int, a TOVRValue that is no text is
    // stored without conversion. The option's type stays string while the value in force is an
    // int, and reading it as text converts it to "3".
    EXPECT_EQ(text.SetValue(TOVRValue(3)), TOVR_S_SUCCESS);
    EXPECT_EQ(TypeOf(text), TOVRValue::TypeString);
    EXPECT_EQ(CurrentTypeOf(text), TOVRValue::TypeInt);
    EXPECT_EQ(Text(text), "3");
    TOVROption unset;
    // With no type fixed yet, the value's own type becomes the option's.
    EXPECT_EQ(unset.SetValue(TOVRValue(2.5)), TOVR_S_SUCCESS);
    EXPECT_EQ(TypeOf(unset), TOVRValue::TypeDouble);
}

TEST(Option, ReadsConvertTheCurrentValue) {
    TOVROption flag(CheckLevel(), true, false);
    // Conversion happens on reading and leaves the option as it is: the same bool reads as 1, 1.0
    // and "true".
    EXPECT_EQ(Current<int>(flag), 1);
    EXPECT_EQ(Current<double>(flag), 1.0);
    EXPECT_EQ(Text(flag), "true");
    TOVROption text(CheckLevel(), TOVRString(L"abc"), false);
    int number = 11;
    // A value that cannot be converted gives TOVR_E_FAILURE, distinct from the
    // TOVR_E_NOT_INITIALIZED of an unset option. The output keeps its 11.
    EXPECT_EQ(text.GetValue(number), TOVR_E_FAILURE);
    EXPECT_EQ(number, 11);
    TOVRString asText;
    EXPECT_EQ(text.GetDefaultValue(asText), TOVR_S_SUCCESS);
    EXPECT_EQ(asText, TOVRString(L"abc"));
    TOVRValue value;
    EXPECT_EQ(text.GetDefaultValue(value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, TOVRValue("abc"));
}

TEST(Option, NameAndValueForDumps) {
    TOVROption empty(CheckLevel(), TOVRString(), false);
    TOVRString name, value;
    EXPECT_EQ(empty.GetNameAndValueAsString(name, value), TOVR_S_SUCCESS);
    EXPECT_EQ(name, TOVRString(L"/XTesk/CheckLevel"));
    // An empty text is shown as two quote characters, so that a dump does not end in nothing.
    // Other values, such as 0.5 below, are given without quotes.
    EXPECT_EQ(value, TOVRString(L"\"\""));
    TOVROption real(CheckLevel(), 0.5, false);
    EXPECT_EQ(real.GetNameAndValueAsString(name, value), TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(value), "0.5");
}

TEST(Option, CopyAssignmentKeepsTheTargetsType) {
    TOVROption target(CheckLevel(), 5, false);
    TOVROption source(TOVROptionName::AcceptBadData, TOVRString(L"x"), true);
    // Assignment takes over the name, the private flag and the value in force, but a target that
    // already has a default keeps it. The int option thus holds the text "x" while its type is int
    // and its default is 5.
    target = source;
    EXPECT_EQ(TypeOf(target), TOVRValue::TypeInt);
    EXPECT_EQ(CurrentTypeOf(target), TOVRValue::TypeString);
    EXPECT_EQ(Text(target), "x");
    TOVRString name;
    target.GetName(name);
    EXPECT_EQ(name, TOVRString(L"AcceptBadData"));
    bool isPrivate = false;
    target.IsPrivate(isPrivate);
    EXPECT_TRUE(isPrivate);
    int number = 0;
    EXPECT_EQ(target.GetDefaultValue(number), TOVR_S_SUCCESS);
    EXPECT_EQ(number, 5);
    // An unset target takes the source's default, and so its type.
    TOVROption unset;
    unset = source;
    EXPECT_EQ(TypeOf(unset), TOVRValue::TypeString);
    // Assigning an option to itself must not release the value before it is copied.
    target = target;
    EXPECT_EQ(Text(target), "x");
    // A copy is deep.
    TOVROption copy(source);
    // Changing the source afterwards shows whether the copy shares its value.
    source.SetValue("changed");
    EXPECT_EQ(Text(copy), "x");
}

// Every accessor of an option that was moved from answers as for an unset option.
void ExpectActsUnset(TOVROption const& option) {
    TOVRString name(L"kept"), value(L"kept");
    int number = 3;
    double real = 3.0;
    bool flag = true;
    TOVRValue any(4);
    // Passed in but not compared at the end, because GetValueType overwrites it with TypeUnknown
    // on an unset option.
    TOVRValue::TOVRValueType type = TOVRValue::TypeInt;
    EXPECT_EQ(option.GetName(name), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetValueType(type), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.IsPrivate(flag), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetValue(number), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetValue(real), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetValue(flag), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetValue(value), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetValue(any), TOVR_E_NOT_INITIALIZED);
    // The reads that consult the environment must fail too. An unset option that still has a name
    // can be answered by a variable; this one has lost its name.
    EXPECT_EQ(option.GetValue(number, true), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetValue(flag, true), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetDefaultValue(number), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetDefaultValue(any), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option.GetNameAndValueAsString(name, value), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(name, TOVRString(L"kept"));
    EXPECT_EQ(value, TOVRString(L"kept"));
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(flag);
    EXPECT_EQ(any, TOVRValue(4));
}

TEST(Option, MovedFromOptionsActUnset) {
    TOVROption source(CheckLevel(), 5, true);
    TOVROption taken(std::move(source));
    EXPECT_EQ(Current<int>(taken), 5);
    // Reading the source after the move is intended: these tests require a moved-from option to
    // answer with defined results.
    ExpectActsUnset(source);
    // Assigned over a set option, the source keeps its default but lost value and name.
    TOVROption other(CheckLevel(), 8, true);
    TOVROption target(TOVROptionName::AcceptBadData, 1, false);
    target = std::move(other);
    EXPECT_EQ(Current<int>(target), 8);
    bool isPrivate = false;
    target.IsPrivate(isPrivate);
    EXPECT_TRUE(isPrivate);
    // The default still inside this option must not show: GetDefaultValue and GetValueType have to
    // answer as if it were absent.
    ExpectActsUnset(other);
    // Both can be set, named and copied again.
    EXPECT_EQ(source.SetValue(2.5), TOVR_S_SUCCESS);
    EXPECT_EQ(Current<double>(source), 2.5);
    EXPECT_EQ(other.ChangeName(TOVRString(L"N")), TOVR_S_SUCCESS);
    // An int option refuses a bool, so this success shows that the int default left behind no
    // longer decides the type.
    EXPECT_EQ(other.SetValue(true), TOVR_S_SUCCESS);
    EXPECT_TRUE(Current<bool>(other));
    TOVROption moved(std::move(taken));
    // Copying a moved-from option is allowed and gives another unset one, not a copy with a
    // half-filled state.
    TOVROption copy(taken);
    ExpectActsUnset(copy);
    // Assigning a moved-from option over a set one leaves the target its own default, and so its
    // int type.
    target = taken;
    EXPECT_EQ(TypeOf(target), TOVRValue::TypeInt);
}

// Each test gets fresh options, true for the flag and 7 for the number, and sets the variables it
// needs.
class OptionEnvironment : public testing::Test {
protected:
    // The variable's name is "TOVR" followed directly by the option's text, slashes included.
    // setenv accepts such a name.
    static constexpr char const* kBoolVariable = "TOVR/XTesk/AcceptBadData";
    static constexpr char const* kIntVariable = "TOVR/XTesk/CheckLevel";
    // The environment belongs to the whole process, so a variable left set could change reads in
    // later tests. TearDown also runs after a fatal failure in the test body.
    void TearDown() override {
        unsetenv(kBoolVariable);
        unsetenv(kIntVariable);
    }
    TOVROption flag{TOVROptionName::XTesk_AcceptBadData, true, false};
    TOVROption number{CheckLevel(), 7, false};
};

TEST_F(OptionEnvironment, FormsTheVariableName) {
    // The prefix is put in front and nothing else changes: no separator is added, and dots and
    // letter case stay.
    EXPECT_EQ(flag.FormEnvVarName(TOVRString(L"/XTesk/AcceptBadData")),
              TOVRString(L"TOVR/XTesk/AcceptBadData"));
    EXPECT_EQ(flag.FormEnvVarName(TOVRString(L"a.B")), TOVRString(L"TOVRa.B"));
}

TEST_F(OptionEnvironment, ASwitchOverridesABoolAndWarnsWithTheOptionsName) {
    setenv(kBoolVariable, "0", 1);
    TOVREventRecorder events;
    bool value = true;
    EXPECT_EQ(flag.GetValue(value, true), TOVR_S_SUCCESS);
    EXPECT_FALSE(value);
    ASSERT_EQ(events.Count(), 1u);
    // The bool read names the option, without the prefix, and shows the switch as "Off" and not as
    // the "0" that was set.
    EXPECT_EQ(events.Report(0),
              "Warning : /XTesk/AcceptBadData value overridden to Off by environment variable\n");
    EXPECT_TRUE(Current<bool>(flag)); // the option itself is unchanged
    // Without the flag the variable is not read.
    EXPECT_EQ(flag.GetValue(value, false), TOVR_S_SUCCESS);
    EXPECT_TRUE(value);
    EXPECT_EQ(events.Count(), 1u);
}

TEST_F(OptionEnvironment, NoSwitchWordOrAnEmptyVariableLeavesThePlainRead) {
    // The leading blank in " on" is not trimmed, so it is no switch word either. Such texts are
    // passed over without an event.
    for (char const* text : {"maybe", "", " on"}) {
        setenv(kBoolVariable, text, 1);
        TOVREventRecorder events;
        // Starts opposite to the option's true, so a read that writes nothing is caught.
        bool value = false;
        EXPECT_EQ(flag.GetValue(value, true), TOVR_S_SUCCESS) << text;
        EXPECT_TRUE(value) << text;
        EXPECT_EQ(events.Count(), 0u) << text;
    }
}

TEST_F(OptionEnvironment, NumbersWarnWithTheVariablesName) {
    setenv(kIntVariable, "42", 1);
    TOVREventRecorder events;
    int value = 0;
    EXPECT_EQ(number.GetValue(value, true), TOVR_S_SUCCESS);
    EXPECT_EQ(value, 42);
    // The option is an int, but the variable is parsed for the double that is asked for, so the
    // fraction is kept.
    setenv(kIntVariable, "0.125", 1);
    double real = 0.0;
    EXPECT_EQ(number.GetValue(real, true), TOVR_S_SUCCESS);
    EXPECT_EQ(real, 0.125);
    // The variable is parsed by the requested type: no int, so the option's own value.
    EXPECT_EQ(number.GetValue(value, true), TOVR_S_SUCCESS);
    // "0.125" is no int, so the read falls back to the option's 7 and sends no event; the count
    // below stays at the two overrides.
    EXPECT_EQ(value, 7);
    ASSERT_EQ(events.Count(), 2u);
    EXPECT_EQ(events.Report(0),
              "Warning : TOVR/XTesk/CheckLevel value overridden to 42 by environment variable\n");
    // The double is padded with blanks on the left in the report, so the extra spaces belong to
    // the expected text.
    EXPECT_EQ(events.Report(1), "Warning : TOVR/XTesk/CheckLevel value overridden to   0.125 by "
                                "environment variable\n");
}

TEST_F(OptionEnvironment, TextOverridesAnyOptionAlsoAnUnsetOne) {
    setenv(kIntVariable, "from env", 1);
    TOVREventRecorder events;
    TOVRString text;
    // For a text read whatever the variable holds will do, also for an int option. The warning
    // names the option here, where the int and double reads name the variable.
    EXPECT_EQ(number.GetValue(text, true), TOVR_S_SUCCESS);
    EXPECT_EQ(text, TOVRString(L"from env"));
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Report(0),
              "Warning : /XTesk/CheckLevel value overridden to from env by environment variable\n");
    TOVROption unset(TOVRString(L"/XTesk/CheckLevel"));
    // The variable is enough by itself: the option has a name to look it up by, and its missing
    // value does not matter.
    EXPECT_EQ(unset.GetValue(text, true), TOVR_S_SUCCESS);
    EXPECT_EQ(text, TOVRString(L"from env"));
}

TEST_F(OptionEnvironment, AFailedBoolReadLeavesItsOutput) {
    TOVROption unset(TOVRString(L"/XTesk/AcceptBadData"));
    bool value = true;
    EXPECT_EQ(unset.GetValue(value, true), TOVR_E_NOT_INITIALIZED);
    EXPECT_TRUE(value);
    setenv(kBoolVariable, "enabled", 1);
    // A variable that holds no switch word falls back to the option, and as that is unset, the
    // call fails and value stays true.
    EXPECT_EQ(unset.GetValue(value, true), TOVR_E_NOT_INITIALIZED);
    EXPECT_TRUE(value);
    setenv(kBoolVariable, "off", 1);
    EXPECT_EQ(unset.GetValue(value, true), TOVR_S_SUCCESS);
    EXPECT_FALSE(value);
}

TEST(OptionLocalOverride, GivesAValueForItsLifetime) {
    TOVROption option(CheckLevel(), 5, false);
    {
        // The guard sets the value on construction and puts the former one back when the block
        // ends.
        TOVROptionLocalOverride const guard(&option, TOVRValue(9));
        EXPECT_EQ(Current<int>(option), 9);
    }
    EXPECT_EQ(Current<int>(option), 5);
    // The int option refuses a bool, and the guard turns that into an exception. A constructor
    // that throws gets no destructor call, so the option must still hold its old value at that
    // point.
    EXPECT_THROW(TOVROptionLocalOverride(&option, TOVRValue(true)), TOVRException);
    EXPECT_EQ(Current<int>(option), 5);
    { TOVROptionLocalOverride const nothing(nullptr, TOVRValue(1)); }
}

TEST(OptionLocalOverride, PutsBackAValueThatWouldNotParse) {
    // An int option whose value in force is a text that is no int (after a cross-type copy).
    TOVROption option(CheckLevel(), 5, false);
    // The assignment keeps the int type but brings in the text "x", so type and value in force now
    // differ.
    option = TOVROption(CheckLevel(), TOVRString(L"x"), false);
    {
        // The text "7" is parsed, as in a normal set, and becomes the int 7 while the guard lives.
        TOVROptionLocalOverride const guard(&option, TOVRValue("7"));
        EXPECT_EQ(CurrentTypeOf(option), TOVRValue::TypeInt);
        EXPECT_EQ(Current<int>(option), 7);
    }
    // The former value must come back exactly as stored. Putting it back through the parsing set
    // would be refused, as "x" is no int, and the 7 would remain.
    EXPECT_EQ(CurrentTypeOf(option), TOVRValue::TypeString);
    EXPECT_EQ(Text(option), "x");
}

TEST(OptionUtils, FixedValuesForNoOptionAndExceptionsForUnreadableOnes) {
    // A null option is answered with a fixed value and no exception, so a caller cannot tell -1
    // here from a stored -1.
    EXPECT_EQ(TOVROptionUtils::GetIntValue(nullptr), -1);
    EXPECT_EQ(TOVROptionUtils::GetDoubleValue(nullptr), -1.0);
    EXPECT_FALSE(TOVROptionUtils::GetBoolValue(nullptr));
    EXPECT_EQ(TOVROptionUtils::GetStringValue(nullptr), TOVRString());
    TOVROption const number(CheckLevel(), 5, false);
    // A readable option is converted as in GetValue: 5 reads as 5, 5.0, true and "5".
    EXPECT_EQ(TOVROptionUtils::GetIntValue(&number), 5);
    EXPECT_EQ(TOVROptionUtils::GetDoubleValue(&number), 5.0);
    EXPECT_TRUE(TOVROptionUtils::GetBoolValue(&number));
    EXPECT_EQ(TOVROptionUtils::GetStringValue(&number), TOVRString(L"5"));
    TOVROption const unset;
    TOVROption const text(CheckLevel(), TOVRString(L"abc"), false);
    // One failing read: the expected message, the getter to call and the option to give it.
    struct Throwing {
        char const* message;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*read)(TOVROption const*);
        TOVROption const* option;
    };
    // The getters give the same message whether the option is unset or its value cannot be
    // converted, as the two int rows show. The string getter is tried with the unset option alone,
    // since a text option converts to text.
    Throwing const cases[] = {
        {"TOVROption value type can not be converted to int",
         [](TOVROption const* o) { TOVROptionUtils::GetIntValue(o); }, &unset},
        {"TOVROption value type can not be converted to int",
         [](TOVROption const* o) { TOVROptionUtils::GetIntValue(o); }, &text},
        {"TOVROption value type can not be converted to bool",
         [](TOVROption const* o) { TOVROptionUtils::GetBoolValue(o); }, &text},
        {"TOVROption value type can not be converted to double",
         [](TOVROption const* o) { TOVROptionUtils::GetDoubleValue(o); }, &text},
        {"TOVROption value type can not be converted to string",
         [](TOVROption const* o) { TOVROptionUtils::GetStringValue(o); }, &unset},
    };
    for (Throwing const& c : cases) {
        // Written as try and catch, not EXPECT_THROW, because the exception's message and value
        // are checked as well.
        try {
            c.read(c.option);
            // Reached when the getter returned without throwing; the message tells which row it
            // was.
            ADD_FAILURE() << c.message;
        } catch (Gk_Exception const& e) {
            // The message is carried in the exception's name(), and its value() is 0 for these
            // errors.
            EXPECT_STREQ(e.name(), c.message);
            EXPECT_EQ(e.value(), 0);
        }
    }
}

} // namespace
