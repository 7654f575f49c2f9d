/*
 * Pins down how a result code is split into fields, classified, turned into text and combined with
 * another code. The first table checks each code against all of its predicates and fields at once.
 * The other two tables cover the combining operators: &= keeps the worse outcome, with a special
 * place for "not implemented", while |= turns a mix of success and failure into partial success.
 * Both operators depend on which code stands on the left, so many pairs appear in both orders.
 */
#include "TOVRResult.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Predicates {
    // The number is in the low 16 bits, the domain in the next 8 and the criticity in the 4 above
    // those. For example, 0x105000B has criticity 1, domain 5 and number 11.
    long code;
    // Partial success belongs to one exact code. Other codes of criticity 0 count as complete,
    // even one that reports no translatable geometry.
    bool success, complete, partial, undetermined, determinedFailure;
    // The return code is 0 for a success. For a failure it is the number when the domain is 0, and
    // 1 in the cases from other domains.
    int criticity, domain, number, returnCode;
    char const* message;
};

class ResultPredicates : public testing::TestWithParam<Predicates> {};

TEST_P(ResultPredicates, FieldsPredicatesAndText) {
    Predicates const& c = GetParam();
    TOVRResult const r(c.code);
    EXPECT_EQ(r.IsSuccess(), c.success);
    // Failure is exactly the opposite of success, so an undetermined result counts as a failure
    // too, though not as a determined one.
    EXPECT_EQ(r.IsFailure(), !c.success);
    EXPECT_EQ(r.IsCompleteSuccess(), c.complete);
    EXPECT_EQ(r.IsPartialSuccess(), c.partial);
    EXPECT_EQ(r.IsUndetermined(), c.undetermined);
    EXPECT_EQ(r.IsDeterminedFailure(), c.determinedFailure);
    EXPECT_EQ(r.GetCriticity(), c.criticity);
    EXPECT_EQ(r.GetDomain(), c.domain);
    EXPECT_EQ(r.GetNumber(), c.number);
    EXPECT_EQ(r.GetReturnCode(), c.returnCode);
    // The text is looked up by the whole code, not by its fields, so a stray high bit is enough to
    // lose it.
    EXPECT_STREQ(r.GetMessage(), c.message);
}

// A code can have a named constant and still no text of its own, as the "not initialized" case
// shows.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResultPredicates,
    testing::Values(
        Predicates{TOVR_S_SUCCESS, true, true, false, false, false, 0, 0, 0, 0, "Success"},
        Predicates{TOVR_S_PARTIAL_SUCCESS, true, false, true, false, false, 0, 0, 1, 0,
                   "Partial Success"},
        Predicates{TOVR_S_NO_TRANSLATABLE_GEOMETRY, true, true, false, false, false, 0, 0, 3, 0,
                   "No translatable geometry"},
        Predicates{TOVR_E_FAILURE, false, false, false, false, true, 1, 0, 1, 1, "Failure"},
        Predicates{TOVR_E_INVALID_ARGUMENT, false, false, false, false, true, 1, 0, 11, 11,
                   "Invalid Argument"},
        Predicates{TOVR_E_NOT_INITIALIZED, false, false, false, false, true, 1, 0, 8, 8,
                   "Unknown Result"},
        Predicates{TOVR_F_ABORTED, false, false, false, false, true, 2, 0, 3, 3, "Aborted"},
        Predicates{TOVR_U_UNDETERMINED, false, false, false, true, false, 3, 0, 6, 6,
                   "Undetermined"},
        // A criticity-3 code other than the undetermined one is a determined failure.
        Predicates{0x3000007, false, false, false, false, true, 3, 0, 7, 7, "Unknown Result"},
        // Holes inside the range of texts.
        Predicates{0x1000003, false, false, false, false, true, 1, 0, 3, 3, "Unknown Result"},
        Predicates{0x1000006, false, false, false, false, true, 1, 0, 6, 6, "Unknown Result"},
        Predicates{0x1000017, false, false, false, false, true, 1, 0, 23, 23, "Unknown Result"},
        // Bits above 27 are not read by the fields but make the code another code.
        Predicates{TOVR_E_FAILURE | (1L << 30), false, false, false, false, true, 1, 0, 1, 1,
                   "Unknown Result"},
        Predicates{1L << 28, true, true, false, false, false, 0, 0, 0, 0, "Unknown Result"},
        // Number 11 outside domain 0 gives the generic return code.
        Predicates{0x105000B, false, false, false, false, true, 1, 5, 11, 1, "Unknown Result"},
        // Negative codes: fields from the two's-complement form.
        Predicates{-1, false, false, false, false, true, 15, 255, 65535, 1, "Unknown Result"}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::HexName(c.code); }));

TEST(Result, InstallationPathTextHasThreeLines) {
    char const* text = TOVRResult(TOVR_F_INSTALLATION_PATH).GetMessage();
    // The 50 characters compared are the first line together with its line break, so the text must
    // go on to a new line there.
    EXPECT_EQ(std::strncmp(text, "Attempting to use unauthorized installation path.\n", 50), 0);
    EXPECT_NE(std::strstr(text, "installation guidlines."), nullptr);
}

TEST(Result, ComparesAndAssignsAsCode) {
    TOVRResult r = TOVR_E_FAILURE;
    EXPECT_TRUE(r == TOVR_E_FAILURE);
    EXPECT_TRUE(r != TOVR_S_SUCCESS);
    r = TOVR_S_SUCCESS;
    EXPECT_TRUE(r == 0);
    // The result converts to a plain long without a cast. The switch below relies on the same
    // conversion to compare with constant labels.
    long const code = r;
    EXPECT_EQ(code, 0L);
    switch (TOVRResult(TOVR_E_FILE_OPEN)) {
    case TOVR_E_FILE_OPEN:
        break;
    default:
        ADD_FAILURE() << "a result switches on its code";
    }
}

TEST(Result, StaticHelpers) {
    EXPECT_STREQ(TOVRResult::GetOKKOString(true), "OK");
    EXPECT_STREQ(TOVRResult::GetOKKOString(false), "KO");
    // The static overload turns a bool into 1 or 0, while the member of the same name gives 0 for
    // a success.
    EXPECT_EQ(TOVRResult::GetReturnCode(true), 1);
    EXPECT_EQ(TOVRResult::GetReturnCode(false), 0);
}

struct Combination {
    long left, right, expected;
};

class ResultAnd : public testing::TestWithParam<Combination> {};
TEST_P(ResultAnd, WorseWins) {
    TOVRResult r(GetParam().left);
    TOVRResult& ref = (r &= TOVRResult(GetParam().right));
    // The operator must return the left operand itself, not a copy, so that calls can be chained
    // on it.
    EXPECT_EQ(&ref, &r);
    EXPECT_EQ(static_cast<long>(r), GetParam().expected);
}

constexpr long U = TOVR_U_UNDETERMINED;
// The one failure that gives way: on the left of &= it is replaced by whatever comes next, so NI
// with 0 gives 0. On the right it still replaces a success, so 0 with NI gives NI.
constexpr long NI = TOVR_E_NOT_IMPLEMENTED;
constexpr long F = TOVR_E_FAILURE;
constexpr long IA = TOVR_E_INVALID_ARGUMENT;

// Partial success outweighs the other success codes, and among those the higher number stays: 2
// with 3 gives 3 in either order. A failure outweighs the undetermined code, and of two failures
// the left one is kept, so F with IA stays F.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultAnd,
    testing::Values(Combination{0, 0, 0}, Combination{0, 1, 1}, Combination{0, 2, 2},
                    Combination{0, 3, 3}, Combination{0, U, U}, Combination{0, F, F},
                    Combination{0, NI, NI}, Combination{2, 3, 3}, Combination{3, 2, 3},
                    Combination{2, 0, 2}, Combination{3, 0, 3}, Combination{1, 0, 1},
                    Combination{1, 2, 1}, Combination{1, U, U}, Combination{1, F, F},
                    Combination{U, 0, U}, Combination{U, 1, U}, Combination{U, U, U},
                    Combination{U, F, F}, Combination{NI, 0, 0}, Combination{NI, 1, 1},
                    Combination{NI, F, F}, Combination{F, 0, F}, Combination{F, NI, F},
                    Combination{F, U, F}, Combination{F, IA, F},
                    // A code with bits above 27 is not the partial success code.
                    Combination{0, 1 | (1L << 28), 0}),
    tovrtest::NameBy([](auto const& c) {
        // The name is built from both codes. GoogleTest requires unique names within a suite, so a
        // pair may appear only once in a table.
        return tovrtest::ParamNames(tovrtest::HexName(c.left), tovrtest::HexName(c.right));
    }));

class ResultOr : public testing::TestWithParam<Combination> {};
TEST_P(ResultOr, MixMakesPartialSuccess) {
    TOVRResult r(GetParam().left);
    // Copied rather than bound to a reference, so the check depends only on the value returned.
    TOVRResult const copy = (r |= TOVRResult(GetParam().right));
    EXPECT_EQ(static_cast<long>(r), GetParam().expected);
    EXPECT_EQ(static_cast<long>(copy), GetParam().expected);
}

// One success among failures is enough for partial success: F with 0 and 0 with F both give 1.
// Without a success the result stays a failure, so U with F gives F. The undetermined code depends
// on order: 1 with U gives 1, but U with 1 stays U.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultOr,
    testing::Values(Combination{0, 0, 0}, Combination{0, 2, 0}, Combination{0, 1, 1},
                    Combination{0, U, 1}, Combination{0, F, 1}, Combination{1, 0, 1},
                    Combination{1, F, 1}, Combination{1, U, 1}, Combination{U, 0, 1},
                    Combination{U, 1, U}, Combination{U, U, U}, Combination{U, F, F},
                    Combination{F, 0, 1}, Combination{F, 1, 1}, Combination{F, U, F},
                    Combination{F, IA, F}, Combination{NI, 0, 1}),
    tovrtest::NameBy([](auto const& c) {
        return tovrtest::ParamNames(tovrtest::HexName(c.left), tovrtest::HexName(c.right));
    }));

} // namespace
