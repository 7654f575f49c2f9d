// Option sets: storing under dotted names, the look-up with wildcards and backtracking (also
// against a model of its rules on random names), presence, enumeration, merging and the dumps;
// the nodes of the option tree; and which owners cannot be copied.
#include "TOVROptions.h"

#include "OptionsTestSupport.h"
#include "TOVRCfgFile.h"
#include "TOVREventRecorder.h"
#include "TOVRInternalOptionManager.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringOutputStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using tovrtest::Utf8;

std::string NameOf(TOVROption const* option) {
    TOVRString name;
    option->GetName(name);
    return Utf8(name);
}

int IntOf(TOVROption const* option) {
    int value = -1;
    EXPECT_EQ(option->GetValue(value), TOVR_S_SUCCESS);
    return value;
}

// The name of the option that applies to name, or "" when none does.
std::string Found(TOVROptions const& options, char const* name) {
    TOVROption* option = reinterpret_cast<TOVROption*>(1);
    TOVRResult const result = options.GetOption(TOVRString(name), option);
    if (!result.IsSuccess()) {
        EXPECT_EQ(option, nullptr);
        return "";
    }
    return NameOf(option);
}

std::multiset<std::string> Enumerated(TOVROptions const& options) {
    std::multiset<std::string> names;
    options.InitEnumeration();
    TOVROption* option = nullptr;
    while (options.GetNext(option).IsSuccess())
        names.insert(NameOf(option));
    EXPECT_EQ(option, nullptr);
    return names;
}

bool Has(TOVROptions const& options, char const* name) {
    TOVROption probe{TOVRString(name)};
    probe.SetValue(0);
    return options.HasOption(probe);
}

TEST(Options, AQualifierMustMatchOrBeAWildcard) {
    TOVROptions options;
    ASSERT_EQ(options.AddOption(TOVRString("Writer.DisableHybridBody"), true), TOVR_S_SUCCESS);
    EXPECT_EQ(Found(options, "BrixaGen5.Writer.DisableHybridBody"), "");
    EXPECT_EQ(Found(options, "Writer.X.DisableHybridBody"), "Writer.DisableHybridBody");
    EXPECT_EQ(Found(options, "writer.disablehybridbody"), "Writer.DisableHybridBody");
    ASSERT_EQ(options.AddOption(TOVRString("*.Writer.DisableHybridBody"), false), TOVR_S_SUCCESS);
    EXPECT_EQ(Found(options, "BrixaGen5.Writer.DisableHybridBody"), "*.Writer.DisableHybridBody");
    EXPECT_EQ(Found(options, "Writer.X.DisableHybridBody"), "Writer.DisableHybridBody");
}

TEST(Options, ExactTokensComeBeforeWildcardsLevelByLevel) {
    TOVROptions options;
    options.AddOption(TOVRString("A.B.Z"), 1);
    options.AddOption(TOVRString("A.*.Z"), 2);
    EXPECT_EQ(Found(options, "A.B.Z"), "A.B.Z");
    EXPECT_EQ(Found(options, "a.b.z"), "A.B.Z");
    EXPECT_EQ(Found(options, "A.X.Z"), "A.*.Z");
    EXPECT_EQ(Found(options, "A.B.C.Z"), "A.B.Z");
    // A "*" looked up matches only a stored "*".
    EXPECT_EQ(Found(options, "A.*.Z"), "A.*.Z");
    EXPECT_EQ(Found(options, "*.B.Z"), "");
    // A.*.Z and A.Z are one key; fewer qualifiers than a stored name do not match it.
    EXPECT_EQ(Found(options, "A.Z"), "A.*.Z");
    EXPECT_EQ(Found(options, "Z"), "");
    TOVROptions longer;
    longer.AddOption(TOVRString("A.B.Z"), 1);
    EXPECT_EQ(Found(longer, "A.Z"), "");
    // Without a stored name ending in the last token: TOVR_E_FAILURE, else NOT_INITIALIZED.
    TOVROption* option = nullptr;
    EXPECT_EQ(options.GetOption(TOVRString("A.B.Y"), option), TOVR_E_FAILURE);
    EXPECT_EQ(options.GetOption(TOVRString("Q.B.Z"), option), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(option, nullptr);
}

TEST(Options, AShorterStoredNameAppliesToLongerOnes) {
    TOVROptions options;
    options.AddOption(TOVRString("A.Z"), 1);
    options.AddOption(TOVRString("AcceptBadData"), true);
    EXPECT_EQ(Found(options, "A.B.Z"), "A.Z");
    EXPECT_EQ(Found(options, "A.B.C.D.E.Z"), "A.Z");
    EXPECT_EQ(Found(options, "Z"), "");
    EXPECT_EQ(Found(options, "Reader.AcceptBadData"), "AcceptBadData");
    EXPECT_EQ(Found(options, "AcceptBadData"), "AcceptBadData");
    EXPECT_EQ(Found(options, "Reader.XTesk.acceptbaddata"), "AcceptBadData");
}

TEST(Options, AnEmptyQualifierLookedUpMatchesOnlyAWildcardLevel) {
    TOVROptions options;
    EXPECT_EQ(options.AddOption(TOVRString("A..B"), 1), TOVR_E_FAILURE);
    EXPECT_EQ(options.AddOption(TOVRString(".B"), 1), TOVR_E_FAILURE);
    EXPECT_EQ(options.AddOption(TOVRString("A."), 1), TOVR_E_FAILURE);
    EXPECT_EQ(options.Size(), 0);
    EXPECT_TRUE(Enumerated(options).empty());
    options.AddOption(TOVRString("A.X.B"), 1);
    EXPECT_EQ(Found(options, "A..B"), "");
    options.AddOption(TOVRString("A.*.B"), 2);
    EXPECT_EQ(Found(options, "A..B"), "A.*.B");
}

TEST(Options, PresenceIsOfTheExactKey) {
    TOVROptions options;
    options.AddOption(TOVRString("A.B"), 1);
    EXPECT_TRUE(Has(options, "A.B"));
    EXPECT_TRUE(Has(options, "a.*.*.b"));
    EXPECT_TRUE(Has(options, "A.*.*.*.*.*.B"));
    EXPECT_FALSE(Has(options, "X.A.B"));
    EXPECT_FALSE(Has(options, "B"));
    EXPECT_FALSE(Has(options, "*.B"));
    EXPECT_FALSE(options.HasOption(TOVROption(TOVRString("A.B")))); // unset: no name
    // Presence spells out no level that holds nothing.
    EXPECT_EQ(Found(options, "A.Q.B"), "A.B");
}

TEST(Options, AddingUnderAStoredKeyAssignsOverTheStoredOption) {
    TOVROptions options;
    options.AddOption(TOVRString("A.B"), 1);
    TOVROption text(TOVRString("a.*.b"));
    text.SetValue("x");
    ASSERT_EQ(options.AddOption(text), TOVR_S_SUCCESS);
    EXPECT_EQ(options.Size(), 2);
    EXPECT_EQ(Enumerated(options), (std::multiset<std::string>{"a.*.b"}));
    TOVROption* stored = nullptr;
    ASSERT_EQ(options.GetOption(TOVRString("A.B"), stored), TOVR_S_SUCCESS);
    TOVRValue::TOVRValueType type = TOVRValue::TypeUnknown;
    stored->GetValueType(type);
    EXPECT_EQ(type, TOVRValue::TypeInt);
    TOVRString current;
    stored->GetValue(current);
    EXPECT_EQ(current, TOVRString("x"));
    // The same by move, with the private flag.
    TOVROption flagged(TOVRString("A.B"));
    flagged.SetValue(7);
    TOVROption const* const before = stored;
    ASSERT_EQ(options.AddOption(std::move(flagged)), TOVR_S_SUCCESS);
    EXPECT_EQ(options.Size(), 3);
    options.GetOption(TOVRString("A.B"), stored);
    EXPECT_EQ(stored, before);
    EXPECT_EQ(IntOf(stored), 7);
}

TEST(Options, TypedAdditions) {
    TOVROptions options;
    EXPECT_EQ(options.AddOption(TOVRString("Flag"), true), TOVR_S_SUCCESS);
    EXPECT_EQ(options.AddOption(TOVRString("Real"), 2.5), TOVR_S_SUCCESS);
    EXPECT_EQ(options.AddOption(TOVRString("Text"), "literal"), TOVR_S_SUCCESS);
    EXPECT_EQ(options.AddOption(TOVRString("Value"), TOVRValue(4)), TOVR_S_SUCCESS);
    EXPECT_EQ(options.AddOption(TOVRString("Unknown"), TOVRValue()), TOVR_E_FAILURE);
    EXPECT_EQ(options.AddOption(TOVRString("Date"), TOVRValue("2020", TOVRValue::TypeDate)),
              TOVR_E_FAILURE);
    EXPECT_EQ(options.AddOptionParseValue(TOVRString("Quoted"), TOVRString("\"\"a\"b\"")),
              TOVR_S_SUCCESS);
    EXPECT_EQ(options.Size(), 5);
    TOVROption* option = nullptr;
    TOVRValue::TOVRValueType type = TOVRValue::TypeUnknown;
    options.GetOption(TOVRString("Text"), option);
    option->GetValueType(type);
    EXPECT_EQ(type, TOVRValue::TypeString);
    options.GetOption(TOVRString("Quoted"), option);
    TOVRString text;
    option->GetValue(text);
    EXPECT_EQ(text, TOVRString("a\"b"));
    options.GetOption(TOVRString("Value"), option);
    EXPECT_EQ(IntOf(option), 4);
    // A text option added over a stored int option: an int option holding a text.
    options.AddOption(TOVRString("Value"), TOVRString("abc"));
    options.GetOption(TOVRString("Value"), option);
    option->GetValueType(type);
    EXPECT_EQ(type, TOVRValue::TypeInt);
    option->GetValue(text);
    EXPECT_EQ(text, TOVRString("abc"));
}

TEST(Options, EmptyAndOverlongNamesAreRefused) {
    TOVROptions options;
    TOVROption* option = reinterpret_cast<TOVROption*>(1);
    EXPECT_EQ(options.GetOption(TOVRString(), option), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(option, nullptr);
    EXPECT_EQ(options.AddOption(TOVRString(""), 1), TOVR_E_FAILURE);
    EXPECT_EQ(options.AddOption(TOVROption()), TOVR_E_FAILURE);
    // Seven tokens are the tree's depth; eight are refused by every operation alike.
    EXPECT_EQ(options.AddOption(TOVRString("a.b.c.d.e.f.Z"), 7), TOVR_S_SUCCESS);
    EXPECT_EQ(Found(options, "A.B.C.D.E.F.Z"), "a.b.c.d.e.f.Z");
    EXPECT_EQ(Found(options, "a.b.c.d.e.Z"), "");
    EXPECT_TRUE(Has(options, "a.b.c.d.e.f.Z"));
    EXPECT_EQ(options.AddOption(TOVRString("a.b.c.d.e.f.g.Z"), 8), TOVR_E_FAILURE);
    EXPECT_EQ(options.Size(), 1);
    EXPECT_EQ(options.GetOption(TOVRString("a.b.c.d.e.f.g.Z"), option), TOVR_E_INVALID_ARGUMENT);
    EXPECT_FALSE(Has(options, "a.b.c.d.e.f.g.Z"));
    TOVROption eight(TOVRString("a.b.c.d.e.f.g.Z"));
    eight.SetValue(1);
    TOVROptionToken* node = reinterpret_cast<TOVROptionToken*>(1);
    EXPECT_EQ(options.GetOrCreateOptionToken(eight, node), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(options.GetOrCreateOptionToken(TOVROption(), node), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(Enumerated(options), (std::multiset<std::string>{"a.b.c.d.e.f.Z"}));
}

TEST(Options, AnEnumerationGivesEveryOptionOnceWhateverRanBefore) {
    TOVROptions options;
    TOVROption* option = reinterpret_cast<TOVROption*>(1);
    EXPECT_EQ(options.GetNext(option), TOVR_E_FAILURE);
    EXPECT_EQ(option, nullptr);
    std::multiset<std::string> const names = {"A.B.Z", "A.*.Z", "Z",   "Y",     "A.Y",
                                              "*.X.Y", "Q.R.S", "Q.S", "*.*.S", "a.b.c.d.e.f.g"};
    for (std::string const& name : names)
        ASSERT_EQ(options.AddOption(TOVRString(name.c_str()), 1), TOVR_S_SUCCESS) << name;
    // Look-ups of absent names leave empty paths behind them.
    for (char const* name : {"X.Y.Z", "P.Q.R.S.T.U.Z", "x.S", "*.*.*.Y", "N", "A.B.C.D.E.F.G"})
        Found(options, name);
    EXPECT_EQ(Enumerated(options), names);
    EXPECT_EQ(Enumerated(options), names);
    EXPECT_EQ(options.GetNext(option), TOVR_S_SUCCESS);
    EXPECT_NE(option, nullptr);
    options.InitEnumeration();
    EXPECT_EQ(Enumerated(options), names);
}

TEST(Options, AnAdditionEndsTheEnumerationUnderWay) {
    TOVROptions options;
    for (int i = 0; i < 50; ++i)
        options.AddOption(
            TOVRString(("Q" + std::to_string(i) + ".Name" + std::to_string(i % 7)).c_str()), i);
    options.InitEnumeration();
    TOVROption* option = nullptr;
    ASSERT_EQ(options.GetNext(option), TOVR_S_SUCCESS);
    // Many new children: the maps grow under the enumeration's iterators.
    for (int i = 0; i < 200; ++i)
        options.AddOption(
            TOVRString(("New" + std::to_string(i) + ".Name" + std::to_string(i % 7)).c_str()), i);
    EXPECT_EQ(options.GetNext(option), TOVR_E_FAILURE);
    EXPECT_EQ(option, nullptr);
    EXPECT_EQ(Enumerated(options).size(), 250u);
}

TEST(Options, RemoveAllEmptiesTheSetForANewStart) {
    TOVROptions options;
    options.AddOption(TOVRString("A.B"), 1);
    options.AddOption(TOVRString("*.B"), 2);
    Found(options, "X.Y.B");
    options.InitEnumeration();
    TOVROption* option = nullptr;
    options.GetNext(option);
    EXPECT_EQ(options.RemoveAll(), TOVR_S_SUCCESS);
    EXPECT_EQ(options.Size(), 0);
    EXPECT_EQ(options.GetNext(option), TOVR_E_FAILURE);
    EXPECT_EQ(Found(options, "A.B"), "");
    EXPECT_FALSE(Has(options, "A.B"));
    options.AddOption(TOVRString("A.B"), 3);
    EXPECT_EQ(Found(options, "A.B"), "A.B");
    EXPECT_EQ(Enumerated(options), (std::multiset<std::string>{"A.B"}));
}

TEST(Options, MergingAddsOrReplaces) {
    TOVROptions target, source;
    target.AddOption(TOVRString("A.B"), 1);
    target.AddOption(TOVRString("Only.Target"), 2);
    source.AddOption(TOVRString("a.b"), 10);
    source.AddOption(TOVRString("Only.Source"), 20);
    EXPECT_EQ(target.AddOptions(source, false), TOVR_S_SUCCESS);
    EXPECT_EQ(target.Size(), 3);
    TOVROption* option = nullptr;
    target.GetOption(TOVRString("A.B"), option);
    EXPECT_EQ(IntOf(option), 1);
    EXPECT_EQ(target.AddOptions(source, true), TOVR_S_SUCCESS);
    EXPECT_EQ(target.Size(), 5);
    target.GetOption(TOVRString("A.B"), option);
    EXPECT_EQ(IntOf(option), 10);
    EXPECT_EQ(Enumerated(target),
              (std::multiset<std::string>{"a.b", "Only.Target", "Only.Source"}));
    // The source's cursor ends at null: a new enumeration starts from the beginning.
    EXPECT_EQ(Enumerated(source).size(), 2u);
    // Into itself: every option assigned over itself.
    EXPECT_EQ(target.AddOptions(target, true), TOVR_S_SUCCESS);
    EXPECT_EQ(target.Size(), 8);
    EXPECT_EQ(target.AddOptions(target, false), TOVR_S_SUCCESS);
    EXPECT_EQ(target.Size(), 8);
    EXPECT_EQ(Enumerated(target).size(), 3u);
}

TEST(OptionsDump, PrintsThroughTheInformationPrinter) {
    TOVROptions options;
    options.AddOption(TOVRString("Name"), TOVRString(std::string(1000, 'v').c_str()));
    TOVREventRecorder events;
    options.Dump("Header", "%s: %s", "Footer");
    ASSERT_EQ(events.Count(), 3u);
    EXPECT_EQ(events.Report(0), "Message : Header\n");
    // The printer's buffer holds 1023 characters; the value is cut to 970 before.
    EXPECT_EQ(events.Report(1), "Message : Name: " + std::string(970, 'v') + "\n");
    EXPECT_EQ(events.Report(2), "Message : Footer\n");
}

struct DumpCase {
    char const* label;
    char const* header;
    char const* line;
    char const* expectedHeader; // null: no header line
    char const* expectedLine;
};

class OptionsDumpFormats : public testing::TestWithParam<DumpCase> {};

TEST_P(OptionsDumpFormats, NeverReadCallerTextAsArgumentConversions) {
    DumpCase const& c = GetParam();
    TOVROptions options;
    options.AddOption(TOVRString("Key"), 5);
    TOVREventRecorder events;
    options.Dump(c.header, c.line, nullptr);
    std::vector<std::string> expected;
    if (c.expectedHeader != nullptr)
        expected.push_back(std::string("Message : ") + c.expectedHeader);
    expected.push_back(std::string("Message : ") + c.expectedLine);
    ASSERT_EQ(events.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(events.Report(i), expected[i] + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionsDumpFormats,
    testing::Values(DumpCase{"PercentsAndWidths", "100%% done", "%-5s|%s", "100% done", "Key  |5"},
                    DumpCase{"HeaderWithConversions", "%s %n %d", "[%.2s] %5s %%", "%s %n %d",
                             "[Ke]     5 %"},
                    DumpCase{"OneConversion", nullptr, "%s", nullptr, "Key = 5"},
                    DumpCase{"ThreeConversions", nullptr, "%s %s %s", nullptr, "Key = 5"},
                    DumpCase{"NumberConversion", nullptr, "%d %s", nullptr, "Key = 5"},
                    DumpCase{"CountConversion", nullptr, "%s %n", nullptr, "Key = 5"},
                    DumpCase{"StarWidth", nullptr, "%*s %s", nullptr, "Key = 5"},
                    DumpCase{"WideText", nullptr, "%ls %s", nullptr, "Key = 5"},
                    DumpCase{"TrailingPercent", nullptr, "%s %s%", nullptr, "Key = 5"},
                    DumpCase{"NoLineFormat", nullptr, nullptr, nullptr, "Key = 5"},
                    DumpCase{"LonePercentInHeader", "50%", "%s=%s", "50%", "Key=5"}),
    [](testing::TestParamInfo<DumpCase> const& info) { return std::string(info.param.label); });

TEST(OptionsDump, OneLinePerOptionToAFormatter) {
    TOVROptions options;
    options.AddOption(TOVRString("Empty"), TOVRString());
    options.AddOption(TOVRString("A.Number"), 3);
    TOVRStringOutputStream stream;
    {
        TOVRStreamFormatter formatter(&stream);
        options.DumpOptions(formatter);
    }
    std::string const text = stream.contents();
    std::multiset<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.insert(text.substr(start, end - start));
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(lines, (std::multiset<std::string>{"Empty = \"\"", "A.Number = 3"}));
}

// A model of the look-up's rules. The stored key of a name of k tokens is its last token, its k-1
// qualifiers and 7-k wildcards. A stored level matches when it is "*", or when the looked-up name
// has a token there that is not "*" and equals it ignoring case; the first level (the last token)
// matches only its own token, "*" included. Of the stored keys that match, the one with exact
// tokens furthest to the left wins.
class LookupModel {
public:
    void Add(std::string const& name, int value) {
        std::vector<std::string> key = Key(name);
        entries_[key] = {name, value};
    }

    // The value of the option that applies, or -1.
    int Find(std::string const& name) const {
        std::vector<std::string> const tokens = Split(name);
        std::string const last = Folded(tokens.back());
        int best = -1;
        std::vector<int> bestPattern;
        for (auto const& [key, entry] : entries_) {
            if (key[0] != last) continue;
            std::vector<int> pattern;
            bool matches = true;
            for (std::size_t level = 1; level < 7 && matches; ++level) {
                bool const wild = key[level] == "*";
                pattern.push_back(wild ? 1 : 0);
                if (wild) continue;
                std::size_t const q = level - 1; // the qualifier looked up at this level
                matches =
                    q + 1 < tokens.size() && tokens[q] != "*" && Folded(tokens[q]) == key[level];
            }
            if (matches && (best < 0 || pattern < bestPattern)) {
                best = entry.second;
                bestPattern = pattern;
            }
        }
        return best;
    }

    std::multiset<int> Values() const {
        std::multiset<int> values;
        for (auto const& entry : entries_)
            values.insert(entry.second.second);
        return values;
    }

private:
    static std::vector<std::string> Split(std::string const& name) {
        std::vector<std::string> tokens;
        std::size_t start = 0;
        for (std::size_t dot; (dot = name.find('.', start)) != std::string::npos; start = dot + 1)
            tokens.push_back(name.substr(start, dot - start));
        tokens.push_back(name.substr(start));
        return tokens;
    }
    static std::string Folded(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    static std::vector<std::string> Key(std::string const& name) {
        std::vector<std::string> const tokens = Split(name);
        std::vector<std::string> key = {Folded(tokens.back())};
        for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
            key.push_back(Folded(tokens[i]));
        key.resize(7, "*");
        return key;
    }

    std::map<std::vector<std::string>, std::pair<std::string, int>> entries_;
};

TEST(OptionsModel, LookUpsFollowTheRulesOnRandomNames) {
    std::mt19937 random(20240117);
    char const* const words[] = {"a", "A", "b", "B", "c", "*"};
    auto randomName = [&](int minTokens) {
        int const n = minTokens + static_cast<int>(random() % static_cast<unsigned>(8 - minTokens));
        std::string name;
        for (int i = 0; i < n; ++i)
            name += (i == 0 ? "" : ".") + std::string(words[random() % 6]);
        return name;
    };
    for (int round = 0; round < 20; ++round) {
        TOVROptions options;
        LookupModel model;
        for (int step = 0; step < 150; ++step) {
            if (random() % 3 == 0) {
                std::string const name = randomName(1);
                ASSERT_EQ(options.AddOption(TOVRString(name.c_str()), step), TOVR_S_SUCCESS);
                model.Add(name, step);
            } else {
                std::string const name = randomName(1);
                TOVROption* option = nullptr;
                options.GetOption(TOVRString(name.c_str()), option);
                int const value = option != nullptr ? IntOf(option) : -1;
                ASSERT_EQ(value, model.Find(name)) << name << " in round " << round;
            }
        }
        std::multiset<int> values;
        options.InitEnumeration();
        for (TOVROption* option = nullptr; options.GetNext(option).IsSuccess();)
            values.insert(IntOf(option));
        EXPECT_EQ(values, model.Values()) << "round " << round;
    }
}

// Owners of trees, arrays and shared entries: an implicit copy would free them twice.
static_assert(!std::is_copy_constructible<TOVROptions>::value &&
                  !std::is_copy_assignable<TOVROptions>::value,
              "an option set is not copied");
static_assert(!std::is_copy_constructible<TOVROptionToken>::value &&
                  !std::is_copy_assignable<TOVROptionToken>::value,
              "a node is not copied");
static_assert(!std::is_copy_constructible<TOVRCfgFile>::value &&
                  !std::is_copy_constructible<TOVRCfgFileSection>::value &&
                  !std::is_copy_constructible<TOVRCfgFileKey>::value &&
                  !std::is_copy_assignable<TOVRCfgFile>::value,
              "a configuration file is not copied");
static_assert(!std::is_copy_constructible<TOVRInternalOptionManager>::value &&
                  !std::is_copy_assignable<TOVRInternalOptionManager>::value,
              "the option manager is not copied");

// The nodes themselves.

TEST(OptionToken, ChildrenByNameAndTheWildcardChildApart) {
    TOVROptionToken root;
    TOVROptionToken* child = reinterpret_cast<TOVROptionToken*>(1);
    EXPECT_EQ(root.GetOrCreateChild(TOVRString(), child), TOVR_E_FAILURE);
    EXPECT_EQ(child, nullptr);
    TOVROptionToken* named = nullptr;
    ASSERT_EQ(root.GetOrCreateChild(TOVRString("Name"), named), TOVR_S_SUCCESS);
    EXPECT_EQ(root.GetOrCreateChild(TOVRString("NAME"), child), TOVR_S_SUCCESS);
    EXPECT_EQ(child, named);
    EXPECT_EQ(root.GetChild(TOVRString("other"), child), TOVR_E_FAILURE);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(root.GetWildcardChild(), nullptr);
    TOVROptionToken* wildcard = nullptr;
    ASSERT_EQ(root.GetChild(TOVRString("*"), wildcard), TOVR_S_SUCCESS);
    EXPECT_EQ(root.GetWildcardChild(), wildcard);
    TOVROptionToken* parent = nullptr;
    EXPECT_EQ(wildcard->GetParent(parent), TOVR_S_SUCCESS);
    EXPECT_EQ(parent, &root);
    EXPECT_EQ(root.GetParent(parent), TOVR_E_FAILURE);
    EXPECT_EQ(parent, nullptr);

    // Named children first, then the wildcard child once.
    root.GetOrCreateChild(TOVRString("Second"), child);
    root.InitEnumeration();
    std::set<TOVROptionToken*> seen;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(root.GetNextChild(child), TOVR_S_SUCCESS);
        seen.insert(child);
    }
    EXPECT_EQ(seen.count(named), 1u);
    EXPECT_EQ(seen.count(wildcard), 0u);
    ASSERT_EQ(root.GetNextChild(child), TOVR_S_SUCCESS);
    EXPECT_EQ(child, wildcard);
    EXPECT_EQ(root.GetNextChild(child), TOVR_E_FAILURE);
    EXPECT_EQ(root.GetNextChild(child), TOVR_E_FAILURE);
    EXPECT_EQ(child, nullptr);
}

TEST(OptionToken, PendingWildcardLevelsCarryTheOptionDown) {
    TOVROptionToken node;
    auto* const option = new TOVROption(TOVRString("X"));
    EXPECT_EQ(node.SetOption(option), TOVR_S_SUCCESS);
    EXPECT_EQ(node.SetNumMissingWildcards(2), TOVR_S_SUCCESS);
    EXPECT_EQ(node.SetNumMissingWildcards(8), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(node.SetNumMissingWildcards(-1), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(node.GetNumMissingWildcards(), 2);
    TOVROption* found = nullptr;
    EXPECT_EQ(node.GetOption(found, true), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(node.GetOption(found, false), TOVR_S_SUCCESS);
    EXPECT_EQ(found, option);
    node.InitEnumeration();
    TOVROptionToken* level = node.GetWildcardChild();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(node.GetOption(found, false), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(level->GetNumMissingWildcards(), 1);
    TOVROptionToken* last = nullptr;
    level->GetOrCreateChild(TOVRString("*"), last);
    EXPECT_EQ(last->GetNumMissingWildcards(), 0);
    EXPECT_EQ(last->GetOption(found, true), TOVR_S_SUCCESS);
    EXPECT_EQ(found, option);
    // A new option frees the one held before; the node frees the last with itself.
    EXPECT_EQ(last->SetOption(nullptr), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(last->SetOption(new TOVROption(TOVRString("Y"))), TOVR_S_SUCCESS);
    EXPECT_EQ(last->SetOption(new TOVROption(TOVRString("Z"))), TOVR_S_SUCCESS);
    EXPECT_EQ(node.RemoveAll(), TOVR_S_SUCCESS);
    EXPECT_EQ(node.GetWildcardChild(), nullptr);
    EXPECT_EQ(node.GetOption(found, false), TOVR_E_NOT_INITIALIZED);
    node.InitEnumeration();
    EXPECT_EQ(node.GetNextChild(last), TOVR_E_FAILURE);
}

TEST(OptionsArray, HoldsWholeOptionsAcrossGrowth) {
    TOVROptionsArray array;
    EXPECT_EQ(array.capacity(), 4);
    for (int i = 0; i < 100; ++i)
        array.add(TOVROption(TOVROptionName::XTesk_CheckLevel, i, false));
    ASSERT_EQ(array.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(IntOf(&array[i]), i);
    TOVROptionsArray shared(array);
    EXPECT_TRUE(shared.sharesStorageWith(array));
}

} // namespace
