// TOVRRegexMatcher: matching over its own copies of the texts, switching inputs, the answers for
// argument texts without a string object, and the exception of every operation without a handle.
#include "TOVRRegexMatcher.h"
#include "TOVRException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TOVRString U8(char const* utf8) {
    return TOVRString(utf8, "UTF-8");
}

// The converted size serves as the whole buffer, which is then read as a null-terminated string.
// The size must therefore include the terminator, and a null inside the text would cut the result
// short.
std::string Utf8(TOVRString const& text) {
    std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToUTF8Size()));
    text.convertToUTF8(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

// The cast selects the constructor taking a void pointer, which gives a string without a string
// object. This differs from an empty string.
TOVRString const kNoHandle(static_cast<void*>(nullptr));

} // namespace

TEST(TOVRRegexMatcher, FindsOverItsOwnCopyOfTheInput) {
    auto input = std::make_unique<TOVRString>(U8("#1=A; #22=B; #333=C"));
    auto pattern = std::make_unique<TOVRString>(U8("#([0-9]+)="));
    TOVRRegexMatcher m(*pattern, *input, 0);
    // Both argument texts are destroyed before the first search, so a matcher that only referred
    // to them would read freed memory.
    input.reset();
    pattern.reset();
    std::vector<std::string> found;
    TOVRString group;
    while (m.Find()) {
        ASSERT_TRUE(m.Group(group));
        // End is one past the last matched character: "#22=" covers positions 6 to 9 and is
        // reported as 6-10.
        found.push_back(Utf8(group) + "@" + std::to_string(m.Start()) + "-" +
                        std::to_string(m.End()));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"#1=@0-3", "#22=@6-10", "#333=@13-18"}));
    // Searches afresh from position 4, although the loop had already run out of matches, and
    // reaches the "#" at 6.
    EXPECT_TRUE(m.Find(4));
    EXPECT_EQ(m.Start(), 6);
    EXPECT_TRUE(m.Reset());
    EXPECT_TRUE(m.LookingAt());
    // LookingAt needs a match only at the start of the input, while Matches needs one that covers
    // all of it.
    EXPECT_FALSE(m.Matches());
    EXPECT_TRUE(m.Reset(13));
    // The input has 19 characters, so 100 lies outside it and is refused.
    EXPECT_FALSE(m.Reset(100));
    TOVRString out;
    // Replacement covers the whole input even though the matcher was last reset to 13. $1 stands
    // for the digits captured by the first group.
    EXPECT_TRUE(m.ReplaceAll(U8("<$1>"), out));
    EXPECT_EQ(Utf8(out), "<1>A; <22>B; <333>C");
    // The result replaces what the output string held from the call before.
    EXPECT_TRUE(m.ReplaceFirst(U8("-"), out));
    EXPECT_EQ(Utf8(out), "-A; #22=B; #333=C");
}

TEST(TOVRRegexMatcher, ResetSwitchesToACopyOfTheNewInput) {
    TOVRRegexMatcher m(U8("[0-9]+"), U8("abc 12"), 0);
    for (int round = 0; round < 50; ++round) {
        // The texts run from "0" through "1000" to "49000", so their lengths change from 1 to 4 to
        // 5 and a stale length would show in End.
        auto next = std::make_unique<TOVRString>(U8(std::to_string(round * 1000).c_str()));
        ASSERT_TRUE(m.Reset(*next));
        next.reset(); // the caller's text goes; the matcher keeps its copy
        ASSERT_TRUE(m.Matches());
        ASSERT_EQ(m.End(), static_cast<int>(std::to_string(round * 1000).size()));
    }
    // A text without a string object changes nothing.
    ASSERT_TRUE(m.Reset(U8("xx 7")));
    EXPECT_FALSE(m.Reset(kNoHandle));
    EXPECT_TRUE(m.Find());
    // The refused reset kept "xx 7" as the input, whose digit is at position 3.
    EXPECT_EQ(m.Start(), 3);
}

TEST(TOVRRegexMatcher, PassesTheFlags) {
    EXPECT_FALSE(TOVRRegexMatcher(U8("\u00C9T\u00C9"), U8("\u00E9t\u00E9"), 0).Matches());
    // The pattern has capital letters and the input small ones, including accented ones. They
    // match with flag 2 and not with 0.
    EXPECT_TRUE(TOVRRegexMatcher(U8("\u00C9T\u00C9"), U8("\u00E9t\u00E9"), 2).Matches());
    EXPECT_TRUE(TOVRRegexMatcher(U8("a.b"), U8("a.b"), 16).Matches()); // literal
    // Taken literally, the dot stands only for itself, so "axb" does not match.
    EXPECT_FALSE(TOVRRegexMatcher(U8("a.b"), U8("axb"), 16).Matches());
}

TEST(TOVRRegexMatcher, ArgumentTextsWithoutAStringObjectGiveFalse) {
    TOVRRegexMatcher m(U8("b"), U8("abc"), 0);
    // Puts the matcher on a match first, so the false from Group below comes from the target
    // string and not from a missing match.
    ASSERT_TRUE(m.Find());
    TOVRString none(static_cast<void*>(nullptr));
    EXPECT_FALSE(m.Group(none));
    TOVRString out;
    EXPECT_FALSE(m.ReplaceAll(kNoHandle, out));
    // Here the replacement is usable and the output string is the one without an object.
    EXPECT_FALSE(m.ReplaceFirst(U8("x"), none));
    // A matcher without an input searches the empty text.
    TOVRRegexMatcher empty(U8("x*"), 0);
    EXPECT_TRUE(empty.Matches());
    TOVRRegexMatcher noInput(U8("x*"), kNoHandle, 0);
    // A missing input still gives a working matcher, unlike the missing pattern in the next test.
    EXPECT_TRUE(noInput.Matches());
}

TEST(TOVRRegexMatcher, EveryOperationWithoutAHandleThrows) {
    struct Case {
        // The name the exception must report. Overloads are told apart by a suffix, such as _index
        // or _string.
        char const* request;
        std::function<void(TOVRRegexMatcher&)> call;
    };
    // Captured by reference in the lambdas below, so it must outlive the table. The Reset entry
    // that passes kNoHandle also fixes an order: the matcher's own handle is checked before the
    // argument, which would otherwise give false instead of an exception.
    TOVRString text;
    std::vector<Case> const cases = {
        {"TOVRRegexMatcher::Reset", [](TOVRRegexMatcher& m) { m.Reset(); }},
        {"TOVRRegexMatcher::Reset_index", [](TOVRRegexMatcher& m) { m.Reset(0); }},
        {"TOVRRegexMatcher::Reset_string", [](TOVRRegexMatcher& m) { m.Reset(kNoHandle); }},
        {"TOVRRegexMatcher::Find", [](TOVRRegexMatcher& m) { m.Find(); }},
        {"TOVRRegexMatcher::Find_index", [](TOVRRegexMatcher& m) { m.Find(0); }},
        {"TOVRRegexMatcher::LookingAt", [](TOVRRegexMatcher& m) { m.LookingAt(); }},
        {"TOVRRegexMatcher::LookingAt_index", [](TOVRRegexMatcher& m) { m.LookingAt(0); }},
        {"TOVRRegexMatcher::Matches", [](TOVRRegexMatcher& m) { m.Matches(); }},
        {"TOVRRegexMatcher::Matches_index", [](TOVRRegexMatcher& m) { m.Matches(0); }},
        {"TOVRRegexMatcher::Start", [](TOVRRegexMatcher& m) { m.Start(); }},
        {"TOVRRegexMatcher::End", [](TOVRRegexMatcher& m) { m.End(); }},
        {"TOVRRegexMatcher::Group", [&](TOVRRegexMatcher& m) { m.Group(text); }},
        {"TOVRRegexMatcher::ReplaceFirst",
         [&](TOVRRegexMatcher& m) { m.ReplaceFirst(text, text); }},
        {"TOVRRegexMatcher::ReplaceAll", [&](TOVRRegexMatcher& m) { m.ReplaceAll(text, text); }},
    };
    // A pattern without a string object, and one that does not compile.
    for (TOVRString const& pattern : {kNoHandle, U8("(unclosed")}) {
        // Stands outside the try block: building a matcher from a bad pattern does not throw, and
        // the failure appears at each later operation.
        TOVRRegexMatcher m(pattern, U8("input"), 0);
        for (Case const& c : cases) {
            try {
                c.call(m);
                // Records the failure and carries on, so one run reports every operation that did
                // not throw.
                ADD_FAILURE() << c.request << " did not throw";
            } catch (TOVRException const& e) {
                EXPECT_EQ(Utf8(e.GetRequest()), c.request);
                EXPECT_EQ(Utf8(e.GetDiagnostic()),
                          "TOVRRegexMatcher ICUpImpl is null. This internally-maintained pointer "
                          "must never be null.");
                EXPECT_EQ(Utf8(e.GetAdvice()), "Contact Customer Support.");
                EXPECT_EQ(e.GetTOVRResult(), TOVR_E_FAILURE);
                EXPECT_EQ(e.GetBRXMessageID().length(), 0);
            }
        }
    }
}
