// TOVRNumFormatter: the shared "C" handle and who gets it, copy on write of the settings, the
// flags handed to the formatting, the formatting forms and the missing-handle exception.
#include "TOVRNumFormatter.h"
#include "TOVRException.h"
#include "TOVRParamName.h"
#include "TOVRStrToNumFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Utf8(TOVRString const& text) {
    std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToUTF8Size()));
    EXPECT_EQ(text.convertToUTF8(buffer.data(), static_cast<int>(buffer.size())), TOVR_S_SUCCESS);
    return buffer.data();
}

std::string Double(TOVRNumFormatter const& f, double v) {
    return Utf8(f.FormatDouble(v));
}

} // namespace

// Only the first letter of the name is looked at: every name beginning with 'C' is the shared
// "C" formatter, which never groups.
TEST(TOVRNumFormatter, EveryNameBeginningWithCIsTheCFormatter) {
    for (char const* name : {"C", "Canada", "C.UTF-8", "Cx"}) {
        EXPECT_EQ(Utf8(TOVRNumFormatter(name).FormatInt(1234567)), "1234567") << name;
        EXPECT_EQ(Double(TOVRNumFormatter(name), -1234.5), "-1234.5") << name;
    }
    EXPECT_EQ(Utf8(TOVRNumFormatter(nullptr).FormatInt(1234567)), "1234567");
    EXPECT_EQ(Utf8(TOVRNumFormatter("en_CA").FormatInt(1234567)), "1,234,567");
    EXPECT_EQ(Utf8(TOVRNumFormatter("en_US").FormatInt(1234567)), "1,234,567");
    EXPECT_EQ(Utf8(TOVRNumFormatter("de_DE").FormatDouble(-1234.5)), "-1.234,5");
    // "Canada" shares the handle: a setter on it copies first and changes no other "C" text.
    TOVRNumFormatter canada("Canada");
    canada.SetNotation(TOVRNumFormatter::NotationScientific);
    EXPECT_EQ(Double(canada, 1234.5), "1.2345E3");
    EXPECT_EQ(Double(TOVRNumFormatter("C"), 1234.5), "1234.5");
    EXPECT_EQ(Double(TOVRNumFormatter("Canada"), 1234.5), "1234.5");
}

TEST(TOVRNumFormatter, CDoublesKeepEveryDigitAndReadBack) {
    TOVRNumFormatter const c("C");
    EXPECT_EQ(Double(c, 0.1), "0.1");
    EXPECT_EQ(Double(c, 1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(Double(c, 0.30000000000000004), "0.30000000000000004");
    EXPECT_EQ(Double(c, 1e21), "1000000000000000000000");
    EXPECT_EQ(Double(c, -0.0), "-0");
    EXPECT_EQ(Double(c, 2.5e-7), "0.00000025");
    EXPECT_EQ(Double(c, NAN), "NaN");
    EXPECT_EQ(Double(c, -INFINITY), "-\u221E");
    EXPECT_EQ(Utf8(c.FormatInt(-9223372036854775807LL - 1)), "-9223372036854775808");
    // Whatever the double, the "C" parser reads its text back as that double.
    TOVRStrToNumFormatter const parser("C");
    std::mt19937_64 rng(3);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t const bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isnan(v)) continue;
        double back = 0;
        ASSERT_EQ(parser.FormatStrToDouble(c.FormatDouble(v), back), TOVR_S_SUCCESS);
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << Double(c, v);
    }
}

TEST(TOVRNumFormatter, SettersCopyTheSharedHandleFirst) {
    TOVRNumFormatter before("C");
    TOVRNumFormatter f("C");
    TOVRNumFormatter const copyOfShared(f);
    TOVRNumFormatter const result = f.SetNotation(TOVRNumFormatter::NotationScientific);
    // The object keeps the change, and so does the copy it returns ...
    EXPECT_EQ(Double(f, 1500.0), "1.5E3");
    EXPECT_EQ(Double(result, 1500.0), "1.5E3");
    // ... while every other "C" formatter, older or newer, stays as it was.
    EXPECT_EQ(Double(before, 1500.0), "1500");
    EXPECT_EQ(Double(copyOfShared, 1500.0), "1500");
    EXPECT_EQ(Double(TOVRNumFormatter("C"), 1500.0), "1500");
    // The returned copy has a handle of its own.
    f.SetNotation(TOVRNumFormatter::NotationSimple);
    EXPECT_EQ(Double(f, 1500.0), "1500");
    EXPECT_EQ(Double(result, 1500.0), "1.5E3");
}

TEST(TOVRNumFormatter, ChainedAndRepeatedSetters) {
    EXPECT_EQ(
        Double(TOVRNumFormatter("C").SetNotation(TOVRNumFormatter::NotationScientific), 0.00015),
        "1.5E-4");
    TOVRNumFormatter f("C");
    f.SetPrecision(TOVRNumFormatter::PrecisionMaxFraction, 2);
    f.SetGrouping(TOVRNumFormatter::GroupingAuto);
    f.SetSignDisplay(TOVRNumFormatter::SignAlways);
    EXPECT_EQ(Double(f, 1234567.891), "+1,234,567.89");
    f.SetIntegerWidth(TOVRNumFormatter::IntegerWidthZeroFillToTruncateAt, 1, 2);
    EXPECT_EQ(Double(f, 1234567.891), "+67.89");
    TOVRNumFormatter mm("en");
    mm.SetUnit(TOVRNumFormatter::UnitMillimeter).SetUnitWidth(TOVRNumFormatter::UnitWidthFullName);
    mm.SetUnitWidth(TOVRNumFormatter::UnitWidthFullName);
    EXPECT_EQ(Double(mm, 2.5), "2.5 millimeters");
}

TEST(TOVRNumFormatter, FlagsTravelWithCopies) {
    TOVRNumFormatter fresh("C");
    EXPECT_EQ(Double(fresh, 2.0 / 3), "0.6666666666666666");
    // A refused precision still counts as set: the services then round as ICU does by default.
    TOVRNumFormatter refused("C");
    refused.SetPrecision(TOVRNumFormatter::PrecisionFixedFraction, 5000);
    EXPECT_EQ(Double(refused, 2.0 / 3), "0.666667");
    EXPECT_EQ(Double(TOVRNumFormatter(refused), 2.0 / 3), "0.666667");

    TOVRNumFormatter f("C");
    f.SetPrecision(TOVRNumFormatter::PrecisionMaxFraction, 0);
    EXPECT_EQ(Double(f, 2.5), "2"); // half-even without a rounding mode
    TOVRNumFormatter const withRounding = f.SetRoundingMode(TOVRNumFormatter::RoundingHalfUp);
    EXPECT_EQ(Double(f, 2.5), "3");
    EXPECT_EQ(Double(TOVRNumFormatter(withRounding), 2.5), "3");
    TOVRNumFormatter assigned("en_US");
    assigned = withRounding;
    EXPECT_EQ(Double(assigned, 2.5), "3");
}

TEST(TOVRNumFormatter, AssignmentSharesOrCopies) {
    TOVRNumFormatter a("de_DE");
    TOVRNumFormatter const c("C");
    a = c;
    EXPECT_EQ(Double(a, 1234.5), "1234.5");
    a = a;
    EXPECT_EQ(Double(a, 1234.5), "1234.5");
    TOVRNumFormatter b("C");
    b.SetNotation(TOVRNumFormatter::NotationScientific);
    a = b;
    b.SetNotation(TOVRNumFormatter::NotationSimple);
    EXPECT_EQ(Double(a, 1234.5), "1.2345E3");
    EXPECT_EQ(Double(b, 1234.5), "1234.5");
    EXPECT_EQ(Double(c, 1234.5), "1234.5");
}

TEST(TOVRNumFormatter, FormatDecimalWritesTheDigitsOfTheText) {
    TOVRNumFormatter const c("C");
    EXPECT_EQ(Utf8(c.FormatDecimal(TOVRString("-12.50"))), "-12.5");
    EXPECT_EQ(Utf8(c.FormatDecimal(TOVRString("123456789012345678901234567890.125"))),
              "123456789012345678901234567890.125");
    EXPECT_EQ(Utf8(TOVRNumFormatter("en_US").FormatDecimal(TOVRString("1e6"))), "1,000,000");
    std::string const longDigits(3000, '9'); // beyond the stack buffer of the UTF-8 form
    EXPECT_EQ(Utf8(c.FormatDecimal(TOVRString(longDigits.c_str()))), longDigits);
    for (char const* bad : {"", "abc", " 1", "1,5", "1e999999999"})
        EXPECT_EQ(c.FormatDecimal(TOVRString(bad)).length(), 0) << bad;
    std::string const tooLong(100001, '1');
    EXPECT_EQ(c.FormatDecimal(TOVRString(tooLong.c_str())).length(), 0);
    // A text without a string object gives the empty text, no exception.
    EXPECT_EQ(c.FormatDecimal(TOVRString(static_cast<void*>(nullptr))).length(), 0);
}

// Each operation on a formatter without a handle, and the request text it throws with.
struct MissingCase {
    char const* request;
    std::function<void(TOVRNumFormatter&)> call;
};

class MissingNumFormatter : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingNumFormatter, ThrowsTheExplainedException) {
    TOVRNumFormatter f("no locale!");
    try {
        GetParam().call(f);
        FAIL() << "no exception";
    } catch (TOVRException const& e) {
        EXPECT_EQ(Utf8(e.GetRequest()), GetParam().request);
        EXPECT_EQ(Utf8(e.GetDiagnostic()), "TOVRNumFormatter ICUpImpl is null. This "
                                           "internally-maintained pointer must never be null.");
        EXPECT_EQ(Utf8(e.GetAdvice()), "Contact Customer Support.");
        EXPECT_EQ(e.GetTOVRResult(), TOVR_E_FAILURE);
        EXPECT_EQ(e.GetBRXMessageID().length(), 0);
        EXPECT_EQ(e.GetBRXMessageCatalog().length(), 0);
    }
    // Copies of it have none either, and destroying it is harmless.
    TOVRNumFormatter const copy(f);
    EXPECT_THROW(copy.FormatInt(1), TOVRException);
}

INSTANTIATE_TEST_SUITE_P(
    TOVRNumFormatter, MissingNumFormatter,
    ::testing::Values(
        MissingCase{"TOVRNumFormatter::SetNotation",
                    [](TOVRNumFormatter& f) { f.SetNotation(TOVRNumFormatter::NotationSimple); }},
        MissingCase{
            "TOVRNumFormatter::SetPrecision",
            [](TOVRNumFormatter& f) { f.SetPrecision(TOVRNumFormatter::PrecisionMaxFraction, 2); }},
        MissingCase{"TOVRNumFormatter::SetUnit",
                    [](TOVRNumFormatter& f) { f.SetUnit(TOVRNumFormatter::UnitMeter); }},
        MissingCase{"TOVRNumFormatter::SetRoundingMode",
                    [](TOVRNumFormatter& f) { f.SetRoundingMode(TOVRNumFormatter::RoundingUp); }},
        MissingCase{"TOVRNumFormatter::SetGrouping",
                    [](TOVRNumFormatter& f) { f.SetGrouping(TOVRNumFormatter::GroupingOff); }},
        MissingCase{"TOVRNumFormatter::SetIntegerWidth",
                    [](TOVRNumFormatter& f) {
                        f.SetIntegerWidth(TOVRNumFormatter::IntegerWidthZeroFillTo, 2);
                    }},
        MissingCase{"TOVRNumFormatter::SetUnitWidth",
                    [](TOVRNumFormatter& f) { f.SetUnitWidth(TOVRNumFormatter::UnitWidthShort); }},
        MissingCase{"TOVRNumFormatter::SetSignDisplay",
                    [](TOVRNumFormatter& f) { f.SetSignDisplay(TOVRNumFormatter::SignNever); }},
        MissingCase{"TOVRNumFormatter::FormatInt", [](TOVRNumFormatter& f) { f.FormatInt(1); }},
        MissingCase{"TOVRNumFormatter::FormatDouble",
                    [](TOVRNumFormatter& f) { f.FormatDouble(1.0); }},
        MissingCase{"TOVRNumFormatter::FormatDecimal",
                    [](TOVRNumFormatter& f) { f.FormatDecimal(TOVRString("1")); }}),
    tovrtest::NameBy([](auto const& c) {
        std::string const request = c.request;
        return tovrtest::ParamName(request.substr(request.rfind(':') + 1));
    }));
