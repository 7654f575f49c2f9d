/*
 * Tests a number parser through its syntax checks, its digit counts and its conversions to integer
 * and real values. These calls share state in the parser: the spill, which points at the first
 * character left unused, and a mark that an integer conversion sets once it has finished. A
 * conversion that leaves characters over also runs the abort check of Gk_ErrMgr, so a pending
 * request comes out there as an exception. The tests that make such a request use a fixture that
 * clears the process-wide flags behind them.
 */
#include "Gk_StringParser.h"

#include "Gk_ErrMgr.h"
#include "TOVRAbortException.h"
#include "TOVRCommaLocale.h"
#include "TOVRString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// GoogleTest accepts only letters, digits and underscores in a parameter name and no empty name,
// so other bytes are written as their number: "-1" becomes "_45_1".
std::string Name(char const* text) {
    std::string name;
    for (char const* p = text; *p != '\0'; ++p) {
        // As a signed char, a byte such as 0xB9 would print as -71 and bring a forbidden minus
        // sign into the name.
        unsigned char const c = static_cast<unsigned char>(*p);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            name += *p;
        else
            name += "_" + std::to_string(c) + "_";
    }
    return name.empty() ? "Empty" : name;
}

template <class Case>
std::string CaseName(testing::TestParamInfo<Case> const& info) {
    // Names within a suite must be unique; the index keeps two cases apart even if their texts
    // give the same name.
    return Name(info.param.text) + "_" + std::to_string(info.index);
}

} // namespace

// One syntax test of the parser, from the start of a text.
struct SyntaxCase {
    // A pointer to the member function lets one test body serve all three syntax checks.
    bool (Gk_StringParser::*test)(int);
    char const* text;
    bool expected;
};

SyntaxCase Unsigned(char const* text, bool expected) {
    return {&Gk_StringParser::isUnsignedInteger, text, expected};
}
SyntaxCase Integer(char const* text, bool expected) {
    return {&Gk_StringParser::isInteger, text, expected};
}
SyntaxCase Real(char const* text, bool expected) {
    return {&Gk_StringParser::isReal, text, expected};
}

class Syntax : public testing::TestWithParam<SyntaxCase> {};

TEST_P(Syntax, FromTheStart) {
    Gk_StringParser parser(Gk_String(GetParam().text));
    // The inner parentheses are required, because a call binds more tightly than the .* operator.
    EXPECT_EQ((parser.*GetParam().test)(0), GetParam().expected);
}

// Digits may be missing altogether, so "" and "0x" pass, but everything up to the terminator must
// fit. The prefix is accepted with a small x only. "09" passes as a run of digits, although the
// conversion, which reads it as octal, gives 0.
INSTANTIATE_TEST_SUITE_P(UnsignedInteger, Syntax,
                         testing::Values(Unsigned("123", true), Unsigned("0", true),
                                         Unsigned("017", true), Unsigned("09", true),
                                         Unsigned("0x1F", true), Unsigned("", true),
                                         Unsigned("0x", true), Unsigned("0X1F", false),
                                         Unsigned("12a", false), Unsigned("1 2", false),
                                         Unsigned("-1", false), Unsigned("0x1G", false),
                                         Unsigned("\xB9", false)),
                         CaseName<SyntaxCase>);

// At most one sign may precede what the unsigned check accepts, which is why "-" alone passes.
INSTANTIATE_TEST_SUITE_P(Integer, Syntax,
                         testing::Values(Integer("-12", true), Integer("+0x1F", true),
                                         Integer("-", true), Integer("7", true),
                                         Integer("--1", false), Integer("- 1", false),
                                         Integer("1.0", false)),
                         CaseName<SyntaxCase>);

// Stricter than the integer checks: at least one digit must stand before the exponent, so "", "-"
// and "." fail. The exponent's own digits may be missing, as in "1e", and it takes neither a point
// nor a second e.
INSTANTIATE_TEST_SUITE_P(Real, Syntax,
                         testing::Values(Real("1", true), Real("-1.5", true), Real(".5", true),
                                         Real("1.", true), Real("1e5", true), Real("1.5E-3", true),
                                         Real("1e", true), Real("+2e+3", true), Real(".", false),
                                         Real("e5", false), Real("1.5.2", false), Real("1x", false),
                                         Real("", false), Real("-", false), Real("1e5.0", false),
                                         Real("1ee", false), Real("1d5", false), Real(" 1", false)),
                         CaseName<SyntaxCase>);

TEST(StringParser, TestsStartAtTheGivenPosition) {
    Gk_StringParser parser(Gk_String("x-1.5"));
    EXPECT_FALSE(parser.isReal(0));
    EXPECT_TRUE(parser.isReal(1));
    EXPECT_TRUE(parser.isReal(2));
    EXPECT_TRUE(parser.isInteger(4));
    EXPECT_TRUE(parser.isUnsignedInteger(5)) << "the terminator alone";
    // The text has 5 characters and its terminator, so -1 and 6 are the nearest positions outside.
    // The two extremes catch arithmetic on the position that would overflow before the range is
    // checked.
    for (int outside : {-1, 6, 100, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(parser.isUnsignedInteger(outside));
        EXPECT_FALSE(parser.isInteger(outside));
        EXPECT_FALSE(parser.isReal(outside));
        EXPECT_EQ(parser.countDigits(outside), 0);
        EXPECT_EQ(parser.countHexDigits(outside), 0);
    }
}

TEST(StringParser, CountsDigitsAndSetsTheSpill) {
    Gk_StringParser parser(Gk_String("12af9"));
    EXPECT_EQ(parser.getSpill(), nullptr);
    EXPECT_EQ(parser.countDigits(0), 2);
    ASSERT_NE(parser.getSpill(), nullptr);
    EXPECT_EQ(*parser.getSpill(), 'a');
    // The letters a and f count as hex digits, so the run goes to the end and the spill moves from
    // the 'a' to the terminator.
    EXPECT_EQ(parser.countHexDigits(0), 5);
    EXPECT_EQ(*parser.getSpill(), '\0');
    EXPECT_EQ(parser.countDigits(4), 1);
    EXPECT_EQ(parser.countDigits(5), 0);
    // A syntax check moves the spill as well, so it must be read before the next call on the
    // parser.
    parser.isUnsignedInteger(0);
    EXPECT_EQ(*parser.getSpill(), 'a');
}

TEST(StringParser, LongRunsOfDigits) {
    // Far more digits than any integer type or a double can hold, so the answers must come from
    // scanning and not from converting.
    std::string const digits(100000, '7');
    Gk_StringParser parser(Gk_String(digits.c_str()));
    EXPECT_EQ(parser.countDigits(0), 100000);
    EXPECT_TRUE(parser.isUnsignedInteger(0));
    EXPECT_TRUE(parser.isReal(0));
}

struct IntegerValueCase {
    char const* text;
    long intValue;
    unsigned long uIntValue;
};

class IntegerValue : public testing::TestWithParam<IntegerValueCase> {};

TEST_P(IntegerValue, ReadsWithBaseZero) {
    Gk_StringParser parser(Gk_String(GetParam().text));
    EXPECT_EQ(parser.intValue(), GetParam().intValue);
    EXPECT_TRUE(parser.isTested());
    EXPECT_EQ(parser.uIntValue(), GetParam().uIntValue);
}

// Base zero takes the base from the prefix, as strtol does: "017" is octal, 1 * 8 + 7 = 15, and
// "09" stops after the 0. Values out of range stop at the limit of the type. A negative text read
// as unsigned wraps around, so -16 becomes ULONG_MAX - 15. Without digits the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerValue,
    testing::Values(IntegerValueCase{"42", 42, 42}, IntegerValueCase{"0x1F", 31, 31},
                    IntegerValueCase{"017", 15, 15}, IntegerValueCase{"-0x10", -16, ULONG_MAX - 15},
                    IntegerValueCase{"09", 0, 0}, IntegerValueCase{"-1", -1, ULONG_MAX},
                    IntegerValueCase{"99999999999999999999", LONG_MAX, ULONG_MAX},
                    IntegerValueCase{"abc", 0, 0}, IntegerValueCase{"", 0, 0}),
    CaseName<IntegerValueCase>);

struct RealValueCase {
    char const* text;
    double value;
};

class RealValue : public testing::TestWithParam<RealValueCase> {};

TEST_P(RealValue, ReadsTheDecimal) {
    Gk_StringParser parser(Gk_String(GetParam().text));
    EXPECT_DOUBLE_EQ(parser.realValue(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealValue,
                         testing::Values(RealValueCase{"1.5", 1.5}, RealValueCase{"-2e3", -2000},
                                         RealValueCase{"1e2.5", 100.5},
                                         RealValueCase{"1.5.25", 1.75}, RealValueCase{"7x", 7},
                                         RealValueCase{"", 0}, RealValueCase{"x", 0}),
                         CaseName<RealValueCase>);

TEST(StringParser, RealValueIgnoresTheProcessLocale) {
    TOVRCommaLocale const comma;
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma";
    Gk_StringParser parser(Gk_String("2.25"));
    // Under a decimal comma strtod would stop at the point and give 2, and it would read the
    // "2,25" below in full. The parser has to do the opposite in both cases.
    EXPECT_EQ(parser.realValue(), 2.25);
    parser.initialize(Gk_String("2,25"));
    EXPECT_EQ(parser.realValue(), 2.0);
}

class StringParserSpill : public testing::Test {
protected:
    ~StringParserSpill() override {
        // No request may outlive the test, nor the in-flight flag its throw set.
        try {
            Gk_ErrMgr::checkAbort();
        } catch (TOVRAbortException const&) {
        }
        TOVRUnrecoverableError::SetWithinThrow(false);
    }
};

TEST_F(StringParserSpill, LeftoverCharactersRunTheAbortCheck) {
    Gk_StringParser parser(Gk_String("12a"));
    Gk_ErrMgr::setAbort();
    EXPECT_THROW(parser.intValue(), TOVRAbortException);
    // The 'a' left over leads to the abort check, whose exception leaves before the mark is set.
    EXPECT_FALSE(parser.isTested());
}

TEST_F(StringParserSpill, CleanNumbersLeaveTheRequestPending) {
    Gk_StringParser parser(Gk_String("12"));
    Gk_ErrMgr::setAbort();
    EXPECT_EQ(parser.intValue(), 12);
    EXPECT_EQ(parser.realValue(), 12.0);
    EXPECT_EQ(parser.uIntValue(), 12u);
    EXPECT_TRUE(parser.isTested());
    // Nothing but the terminator was left over in the three conversions, so none of them reached
    // the abort check and the request is still there.
    EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
}

TEST_F(StringParserSpill, WithoutARequestTheValueComesBack) {
    Gk_StringParser parser(Gk_String("12a"));
    EXPECT_EQ(parser.intValue(), 12);
    EXPECT_TRUE(parser.isTested());
    // With no request pending the check returns and the value is delivered; the spill is what
    // tells a caller that the text went on.
    EXPECT_EQ(*parser.getSpill(), 'a');
}

TEST(StringParser, CountedConstructorMakesTheLastByteTheTerminator) {
    char text[] = {'1', '2', '3'};
    // The count includes the terminator, so the '3' is overwritten and 12 remains. A count of -1
    // has the text measured instead: "123" then gets length 4.
    Gk_StringParser parser(text, 3);
    EXPECT_EQ(parser.getText().len(), 3);
    EXPECT_EQ(parser.intValue(), 12);
    EXPECT_TRUE(parser.isUnsignedInteger(0));
    Gk_StringParser whole("123", -1);
    EXPECT_EQ(whole.intValue(), 123);
    EXPECT_EQ(whole.getText().len(), 4);
    Gk_StringParser none(nullptr, -1);
    EXPECT_EQ(none.getText().len(), 0);
}

TEST(StringParser, ATextWithoutTerminatorIsNeverReadBeyond) {
    // One counted byte keeps no terminator; the sanitizer build checks every read.
    char const five = '5';
    Gk_StringParser parser(&five, 1);
    // The integer test wants its terminator; a real may end with the counted bytes.
    EXPECT_FALSE(parser.isUnsignedInteger(0));
    EXPECT_TRUE(parser.isReal(0));
    EXPECT_EQ(parser.countDigits(0), 1);
    EXPECT_EQ(parser.intValue(), 5);
    // The conversion used the one byte there is, and with no terminator behind it the spill has no
    // character to point at.
    EXPECT_EQ(parser.getSpill(), nullptr);
    EXPECT_EQ(parser.uIntValue(), 5u);
    EXPECT_EQ(parser.realValue(), 5.0);
    EXPECT_TRUE(parser.isString("5"));
    // After a leading 0 a hex prefix could follow, but the next byte already lies outside the
    // text.
    char const zero = '0';
    Gk_StringParser lone(&zero, 1);
    EXPECT_FALSE(lone.isUnsignedInteger(0));
}

TEST(StringParser, TextConstructorTakesTheAsciiForm) {
    Gk_StringParser parser(TOVRString(L"-3.5e1"));
    EXPECT_TRUE(parser.isReal(0));
    EXPECT_EQ(parser.realValue(), -35.0);
    unsigned short const units[] = {'1', 0xE9, 0};
    Gk_StringParser accented{TOVRString(units)};
    EXPECT_FALSE(accented.isReal(0));
    // 0xE9 has no ASCII form and is replaced by 0x1A. It is not dropped, so the text cannot pass
    // for the number 1.
    EXPECT_EQ(accented.getText()[1], '\x1A');
}

TEST(StringParser, ClearAndIsString) {
    Gk_StringParser parser(Gk_String("abc"));
    EXPECT_TRUE(parser.isString("abc"));
    EXPECT_FALSE(parser.isString("ab"));
    EXPECT_FALSE(parser.isString(nullptr));
    parser.countDigits(0);
    parser.clear();
    EXPECT_EQ(parser.getSpill(), nullptr);
    EXPECT_FALSE(parser.isTested());
    EXPECT_TRUE(parser.isString(""));
    // A cleared parser has no terminator either, so it fails here, while the empty text "" passes
    // the same check.
    EXPECT_FALSE(parser.isUnsignedInteger(0));
    EXPECT_FALSE(parser.isReal(0));
    EXPECT_EQ(parser.intValue(), 0);
    EXPECT_EQ(parser.uIntValue(), 0u);
    EXPECT_EQ(parser.realValue(), 0.0);
    Gk_StringParser empty;
    EXPECT_FALSE(empty.isInteger(0));
}
