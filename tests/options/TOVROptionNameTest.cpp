// Option names: the scored match of dotted names, the registry and its checks, and the table of
// the family's names as registered at load.
#include "TOVROptionName.h"
#include "OptionsTestSupport.h"
#include "TOVRParamName.h"
#include "TOVRStringTokenizer.h"
#include "TOVRStringUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using tovrtest::Utf8;

// One row of the match table: a registered-style name, the candidate scored against it, and the
// score that Match must write.
struct MatchCase {
    char const* name;
    char const* candidate;
    // Sum of 2^i over the token positions i where the candidate has "*", counted from 0 at the
    // left; 0 is an exact match and 65535 is no match.
    int score;
};

// GoogleTest prints a failing parameter through this operator. It has to stay in the namespace of
// MatchCase, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, MatchCase const& c) {
    return out << '"' << c.name << "\" against \"" << c.candidate << '"';
}

class OptionNameMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(OptionNameMatch, ScoresTheCandidate) {
    MatchCase const& c = GetParam();
    // No row expects -7, so a Match that returns success without writing its output fails here.
    int score = -7;
    // A candidate that does not match is still a successful call: the verdict is in the score, not
    // in the result code.
    EXPECT_EQ(TOVROptionName::Match(TOVRString(c.name), TOVRString(c.candidate), score),
              TOVR_S_SUCCESS);
    EXPECT_EQ(score, c.score);
}

// Worked row: "*.b.*" against "A.B.C" has wildcards at positions 0 and 2, and "b" equals "B"
// without regard to case, so the score is 1 + 4 = 5. One differing token or another token count
// gives 65535, whatever the wildcards before it. The name generator must give a distinct name for
// each row, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionNameMatch,
    ::testing::Values(
        MatchCase{"A.B.C", "A.B.C", 0}, MatchCase{"A.B.C", "a.b.c", 0},
        MatchCase{"/XTesk/AcceptBadData", "/xtesk/ACCEPTBADDATA", 0},
        MatchCase{"A.B.C", "*.B.C", 1}, MatchCase{"A.B.C", "A.*.C", 2},
        MatchCase{"A.B.C", "A.B.*", 4}, MatchCase{"A.B.C", "*.*.*", 7},
        MatchCase{"A.B.C", "*.b.*", 5}, MatchCase{"A.B.C", "A.X.C", 65535},
        MatchCase{"A.B.C", "*.X.C", 65535}, MatchCase{"A.B", "A.B.C", 65535},
        MatchCase{"A.B.C", "A.B", 65535}, MatchCase{"A", "*", 1},
        // Only the candidate's "*" is a wildcard; in the name it is a token like any other.
        MatchCase{"*.B", "X.B", 65535}, MatchCase{"*.B", "*.B", 0}, MatchCase{"*.B", "*.b", 0},
        // Empty tokens are tokens: counted, and matched by "*".
        MatchCase{"A..B", "A.*.B", 2}, MatchCase{"A..B", "A..B", 0}, MatchCase{"A.", "A.*", 2},
        MatchCase{"A.B", "A..B", 65535}, MatchCase{"", "", 0}, MatchCase{"", "*", 65535},
        // A '*' inside a token is no wildcard.
        MatchCase{"A.B", "A.B*", 65535}, MatchCase{"A.B*", "A.*", 2}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.name, c.candidate); }));

// Builds a dotted text of count tokens "t", with "*" at the given positions: ManyTokens(3, {1})
// gives "t.*.t". Positions must lie in 0 to count - 1, since the subscript does not check them.
std::string ManyTokens(int count, std::vector<int> const& wildcards) {
    std::vector<std::string> tokens(static_cast<std::size_t>(count), "t");
    for (int i : wildcards)
        tokens[static_cast<std::size_t>(i)] = "*";
    std::string text;
    // The dot goes before each token but the first. A trailing dot would add an empty token and
    // change the count.
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? "" : ".") + tokens[static_cast<std::size_t>(i)];
    return text;
}

TEST(OptionNameMatchLong, PositionsFrom32OnReuseTheLowBits) {
    // The tokens are all alike, so the positions without a wildcard match and the score comes from
    // the wildcards alone.
    std::string const name = ManyTokens(40, {});
    int score = 0;
    EXPECT_EQ(TOVROptionName::Match(TOVRString(name.c_str()),
                                    TOVRString(ManyTokens(40, {1, 33}).c_str()), score),
              TOVR_S_SUCCESS);
    EXPECT_EQ(score, 4); // bit 1 twice: the sum carries into bit 2
    // Bit 31 makes the score negative, and the match a failure; the score is still written.
    EXPECT_EQ(TOVROptionName::Match(TOVRString(name.c_str()),
                                    TOVRString(ManyTokens(40, {31}).c_str()), score),
              TOVR_E_FAILURE);
    // Position 31 contributes the sign bit, 1 << 31, which as a 32-bit int is INT32_MIN.
    EXPECT_EQ(score, INT32_MIN);
}

TEST(OptionNameRegistry, WildcardCandidatesAgainstTheTable) {
    // This text is registered with a "*" of its own. As a candidate its "*" is a wildcard, which
    // accepts that token too.
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("*.Writer.DisableHybridBody")), TOVR_S_SUCCESS);
    // A registered "*" is a token like any other: it matches no other qualifier.
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("X.Writer.DisableHybridBody")), TOVR_E_FAILURE);
    // A single "*" matches every registered name of one token.
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("*")), TOVR_S_SUCCESS);
    // Wildcards stand for one token each, so a candidate made of stars asks whether a registered
    // name with that number of tokens exists: there is one with two and none with six.
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("*.*")), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("*.*.*.*.*.*")), TOVR_E_FAILURE);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("/XGeneric/ConvertToSpline.*/SplineAsRational")),
              TOVR_E_FAILURE);
    // Here the "*" is the whole first token, so it stands for everything before the dot, slashes
    // included.
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("*.true/SplineAsRational")), TOVR_S_SUCCESS);
}

TEST(OptionNameRegistry, CandidatesWithoutWildcardsIgnoreCase) {
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("/xtesk/acceptbaddata")), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("ACCEPTBADDATA")), TOVR_S_SUCCESS);
    // The blank belongs to the name. Matching ignores case but drops no characters, so the
    // spelling without the blank fails, as does a trailing slash.
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("Output Format")), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("OutputFormat")), TOVR_E_FAILURE);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("/XTesk/AcceptBadData/")), TOVR_E_FAILURE);
    // Match scores two empty texts as equal, but no registered name is empty, so the empty
    // candidate is refused.
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("")), TOVR_E_FAILURE);
}

TEST(OptionNameRegistry, NamesMadeAtRunTimeRegisterAndDropOut) {
    // The table's names are already registered, so the checks count from the present size and not
    // from 0.
    int const before = TOVROptionName::_optionNames.size();
    TOVRString const text("My.New.Option");
    EXPECT_EQ(TOVROptionName::IsValid(text), TOVR_E_FAILURE);
    {
        TOVROptionName const name(text);
        // Fatal on failure, because the next line reads the slot at index before.
        ASSERT_EQ(TOVROptionName::_optionNames.size(), before + 1);
        // The array holds the address of the name object itself, appended at the end. A name
        // therefore has to leave the array when it is destroyed.
        EXPECT_EQ(TOVROptionName::_optionNames[before], &name);
        EXPECT_EQ(TOVROptionName::IsValid(text), TOVR_S_SUCCESS);
        EXPECT_EQ(TOVROptionName::IsValid(TOVRString("my.NEW.option")), TOVR_S_SUCCESS);
        EXPECT_EQ(TOVROptionName::IsValid(TOVRString("My.*.Option")), TOVR_S_SUCCESS);
        {
            // A copy is a second name: it registers, and its going leaves the first valid.
            TOVROptionName const copy(name);
            EXPECT_EQ(TOVROptionName::_optionNames.size(), before + 2);
            EXPECT_EQ(TOVROptionName::_optionNames[before + 1], &copy);
            EXPECT_EQ(copy.GetText(), text);
        }
        EXPECT_EQ(TOVROptionName::_optionNames.size(), before + 1);
        EXPECT_EQ(TOVROptionName::IsValid(text), TOVR_S_SUCCESS);
    }
    // No entry is left behind for a destroyed name: nothing reads it later.
    EXPECT_EQ(TOVROptionName::_optionNames.size(), before);
    EXPECT_EQ(TOVROptionName::IsValid(text), TOVR_E_FAILURE);
    // The wildcard form is checked too: nothing in the table fits it, so its success above came
    // from the name that has now gone.
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("My.*.Option")), TOVR_E_FAILURE);
}

TEST(OptionNameRegistry, NamesGoingOutOfOrderLeaveTheOthers) {
    int const before = TOVROptionName::_optionNames.size();
    // Held by pointer so that the older name can be destroyed first; plain locals would go in
    // reverse order.
    auto first = std::make_unique<TOVROptionName>(TOVRString("Run.First"));
    auto second = std::make_unique<TOVROptionName>(TOVRString("Run.Second"));
    first.reset();
    ASSERT_EQ(TOVROptionName::_optionNames.size(), before + 1);
    // Removal closes the gap: the second name moves down from index before + 1 to before, with no
    // hole left behind.
    EXPECT_EQ(TOVROptionName::_optionNames[before], second.get());
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("Run.First")), TOVR_E_FAILURE);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("Run.Second")), TOVR_S_SUCCESS);
    second.reset();
    EXPECT_EQ(TOVROptionName::_optionNames.size(), before);
}

TEST(OptionNameRegistry, AssignmentRenamesInPlace) {
    int const before = TOVROptionName::_optionNames.size();
    TOVROptionName name(TOVRString("Old.Name"));
    TOVROptionName const other(TOVRString("New.Name"));
    // Assignment changes the text and not the registration: the object keeps its slot, and the old
    // text stops being valid at once.
    name = other;
    EXPECT_EQ(name.GetText(), TOVRString("New.Name"));
    EXPECT_EQ(TOVROptionName::_optionNames.size(), before + 2);
    EXPECT_EQ(TOVROptionName::_optionNames[before], &name);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("Old.Name")), TOVR_E_FAILURE);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("new.name")), TOVR_S_SUCCESS);
    // Self-assignment must not lose the text, which is source and target at the same time.
    name = name;
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("New.Name")), TOVR_S_SUCCESS);
}

TEST(OptionNameRegistry, AnArrayChangedByACallerIsScannedWhole) {
    TOVROptionName const name(TOVRString("Scanned.Name"));
    // An entry added past the constructors: the answers come from scoring every entry.
    TOVROptionName::_optionNames.add(nullptr);
    // The scan has to step over the null entry instead of reading a text through it.
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("scanned.name")), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("Scanned.Other")), TOVR_E_FAILURE);
    // The null was added last, so it is the last entry. It must go before other tests run, as
    // those that walk the array dereference its entries. The checks above are non-fatal, so this
    // line is reached even when they fail.
    TOVROptionName::_optionNames.removeAt(TOVROptionName::_optionNames.size() - 1);
    EXPECT_EQ(TOVROptionName::IsValid(TOVRString("SCANNED.NAME")), TOVR_S_SUCCESS);
}

TEST(OptionNameRegistry, NamesComeAndGoWhileOtherThreadsCheck) {
    int const before = TOVROptionName::_optionNames.size();
    // The threads note a failure here and the main thread reports it once they have ended. Atomic,
    // since several threads may write it.
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &failed] {
            // Each thread uses a text of its own; with a shared one, a name alive in another
            // thread could make the check pass.
            TOVRString const text(("Thread.Name" + std::to_string(t)).c_str());
            for (int i = 0; i < 200; ++i) {
                TOVROptionName const name(text);
                if (TOVROptionName::IsValid(text) != TOVR_S_SUCCESS) failed = true;
                if (TOVROptionName::IsValid(TOVRString("*.Writer.DisableHybridBody")) !=
                    TOVR_S_SUCCESS)
                    failed = true;
            }
        });
    // Joined before the array is read directly, so no thread is still changing it, and before
    // failed goes out of scope.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(failed);
    EXPECT_EQ(TOVROptionName::_optionNames.size(), before);
}

// The table, as registered at load.

int const kTableSize = 975;

TEST(OptionNameTable, EveryNameIsRegisteredInTableOrder) {
    TOVRDynamicArray<TOVROptionName*> const& names = TOVROptionName::_optionNames;
    // Fatal on failure, since the indexes below rely on the size. The exact count also requires
    // that tests run earlier have taken their names out again.
    ASSERT_EQ(names.size(), kTableSize);
    EXPECT_EQ(names[0], &TOVROptionName::AcceptBadData);
    EXPECT_EQ(names[1], &TOVROptionName::TESKTOGen5_Attributes);
    EXPECT_EQ(names[kTableSize - 1], &TOVROptionName::ExportVersionTypeAutocadDrawing);
    EXPECT_EQ(names[0]->GetText(), TOVRString("AcceptBadData"));
    EXPECT_EQ(names[kTableSize - 2]->GetText(), TOVRString("/ZMK/Import/Mode/Assem.true/Free"));
}

TEST(OptionNameTable, OneTextServesTwoNamesAndEveryOtherTextIsDistinct) {
    EXPECT_NE(&TOVROptionName::SaveVersion, &TOVROptionName::ExportVersionTypeAutocadDrawing);
    EXPECT_EQ(TOVROptionName::SaveVersion.GetText(), TOVRString("SaveVersion"));
    EXPECT_EQ(TOVROptionName::ExportVersionTypeAutocadDrawing.GetText(), TOVRString("SaveVersion"));
    std::map<std::string, int> uses;
    for (TOVROptionName const* name : TOVROptionName::_optionNames)
        ++uses[Utf8(name->GetText())];
    // Two of the 975 names share the text "SaveVersion", which leaves 974 distinct keys. Texts are
    // told apart here by exact characters, case included.
    EXPECT_EQ(uses.size(), static_cast<std::size_t>(kTableSize - 1));
    for (auto const& [text, count] : uses)
        EXPECT_EQ(count, text == "SaveVersion" ? 2 : 1) << text;
}

TEST(OptionNameTable, MembersFollowTheirTexts) {
    // Holds a reference, as a copied name would register itself and add to the array.
    struct Named {
        TOVROptionName const& name;
        char const* text;
    };
    // A text cannot be worked out from its member's name: '/', '|', '!' and '.' all appear as '_',
    // and some rows differ in more than that, such as TDQMFilePath with "3DQMFilePath". Matching
    // uses the text alone.
    Named const cases[] = {
        {TOVROptionName::XBrixa_Export_3DCurvePref, "/XBrixaGen4/Export/3DCurvePref"},
        {TOVROptionName::HealBodyPostProcess_XBrixaGen4, "HealBodyPostProcess|XBrixaGen4"},
        {TOVROptionName::XTesk_HealBodyPostProcess_XBrixaGen4,
         "/XTesk/HealBodyPostProcess|XBrixaGen4"},
        {TOVROptionName::DisableHybridBody, "*.Writer.DisableHybridBody"},
        {TOVROptionName::OutputFormat, "Output Format"},
        {TOVROptionName::TDQMFilePath, "3DQMFilePath"},
        {TOVROptionName::XUg_ConfigName, "/XUg/XUg_ConfigName"},
        {TOVROptionName::XTesk_AcceptBadData, "/XTesk/AcceptBadData"},
        {TOVROptionName::XTesk_Import_Callbacks_XGeneric_Face,
         "/XTesk/Import/Callbacks/XGeneric!Face"},
        {TOVROptionName::Import_Mode_Solid_Tplgy_false_Trim_true_Stitch,
         "Import/Mode/Solid/Tplgy.false/Trim.true/Stitch"},
        {TOVROptionName::XGeneric_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch_XBrixaGen5,
         "/XGeneric/Import/Mode/Solid/Tplgy.false/Trim.true/Stitch!XBrixaGen5"},
        {TOVROptionName::XBrixa_UseSurfaceLimits, "/XBrixa/UserSurfaceLimits"},
    };
    for (Named const& c : cases)
        EXPECT_EQ(Utf8(c.name.GetText()), c.text);
}

TEST(OptionNameTable, EveryTextIsValidAlsoWithAnyOneTokenAWildcard) {
    for (TOVROptionName const* name : TOVROptionName::_optionNames) {
        TOVRString const& text = name->GetText();
        EXPECT_EQ(TOVROptionName::IsValid(text), TOVR_S_SUCCESS) << Utf8(text);
        TOVRStringTokenizer const tokenizer(text, TOVR_OPTION_SEPARATOR);
        int const n = tokenizer.GetTokenCount();
        // Example: "Import/Mode/Solid/Tplgy.false/Trim.true/Stitch" has three tokens, so it gives
        // three candidates, the first being "*.false/Trim.true/Stitch".
        for (int wild = 0; wild < n; ++wild) {
            TOVRString candidate;
            for (int i = 0; i < n; ++i) {
                TOVRString token;
                tokenizer.GetToken(i, token);
                if (i > 0) candidate += TOVRString(TOVR_OPTION_SEPARATOR);
                candidate += i == wild ? TOVR_OPTION_WILDCARD : token;
            }
            EXPECT_EQ(TOVROptionName::IsValid(candidate), TOVR_S_SUCCESS) << Utf8(candidate);
        }
    }
}

// The match table above writes 0 and 65535 as plain numbers; this test ties the constants to them.
TEST(OptionNameConstants, Values) {
    EXPECT_EQ(TOVR_OPTION_TOKENS, 7);
    EXPECT_EQ(TOVR_OPTION_NO_MATCH, 65535);
    EXPECT_EQ(TOVR_OPTION_EXACT_MATCH, 0);
    EXPECT_EQ(TOVR_OPTION_SEPARATOR, L'.');
    EXPECT_EQ(TOVR_OPTION_WILDCARD, TOVRString("*"));
}

} // namespace
