// The regular-expression services: matching, positions, groups and replacement as ICU gives them,
// switching inputs, the flags passed through, and refusals without a crash.
#include "IcuTestSupport.h"
#include "TOVRUnicodeRegexFactory.h"
#include "TOVRUnicodeRegexServices.h"
#include "TOVRUnicodeStringServices.h"

#include <gtest/gtest.h>
#include <unicode/regex.h>

#include <string>
#include <vector>

using Factory = TOVRUnicodeRegexFactory;
using Services = TOVRUnicodeRegexServices;

namespace {

// Keeps the pattern and input texts alive together with the matcher made from them. The destructor
// body destroys the matcher first, and only then do the members i and p go, in reverse order, so
// the matcher never outlives its input.
struct Matcher {
    Matcher(char const* pattern, char const* input, unsigned flags)
        : p(TOVRUnicodeStringFactory::make(pattern, "UTF-8")),
          i(TOVRUnicodeStringFactory::make(input, "UTF-8")), h(Factory::make(p.h, i.h, flags)) {}
    ~Matcher() { Factory::destroy(h); }
    // The order of these members matters: p and i must come before h, because members are
    // initialized in declaration order and h is made from both.
    Str p;
    Str i;
    void* h;
};

// Reads a string object back as UTF-8, with one byte more than the measured size for the
// terminator.
std::string Utf8(void* text) {
    int const n = TOVRUnicodeStringServices::getAsUTF8size(text) + 1;
    std::vector<char> buffer(static_cast<std::size_t>(n));
    TOVRUnicodeStringServices::getAsUTF8(text, buffer.data(), n);
    return buffer.data();
}

} // namespace

TEST(TOVRUnicodeRegex, FindsEachMatchWithItsPositionsAndGroup) {
    Matcher m("#([0-9]+)=", "#12=POINT; #345=LINE; #6=", 0);
    ASSERT_NE(m.h, nullptr);
    Str group(TOVRUnicodeStringFactory::make());
    std::vector<std::string> found;
    // Each find continues after the previous match. The end position is exclusive, so "#12=" at 0
    // ends at 4 and "#345=" starts at 11, after "POINT; ".
    while (Services::find(m.h)) {
        ASSERT_TRUE(Services::group(m.h, group.h));
        found.push_back(Utf8(group.h) + "@" + std::to_string(Services::start(m.h)) + "-" +
                        std::to_string(Services::end(m.h)));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"#12=@0-4", "#345=@11-16", "#6=@22-25"}));
    // The failed find that ended the loop also dropped the last match, so there is no position or
    // group any more.
    EXPECT_EQ(Services::start(m.h), -1);
    EXPECT_FALSE(Services::group(m.h, group.h));
    // Searching from 5 skips the first match and finds the one at 11. A start beyond the input is
    // refused with false.
    EXPECT_TRUE(Services::find(m.h, 5));
    EXPECT_EQ(Services::start(m.h), 11);
    EXPECT_FALSE(Services::find(m.h, 1000));
    EXPECT_TRUE(Services::reset(m.h));
    EXPECT_TRUE(Services::find(m.h));
    EXPECT_EQ(Services::start(m.h), 0);
    // Resetting to 20 moves where the next plain find begins, so it passes over the matches at 0
    // and 11 and gives 22.
    EXPECT_TRUE(Services::reset(m.h, 20));
    EXPECT_TRUE(Services::find(m.h));
    EXPECT_EQ(Services::start(m.h), 22);
    EXPECT_FALSE(Services::reset(m.h, 1000));
}

TEST(TOVRUnicodeRegex, LooksAtAndMatchesFromAPosition) {
    Matcher m("[a-z]+", "abc1def", 0);
    // lookingAt only needs a match at the start, and "abc" is enough. matches needs the whole
    // input, which the 1 prevents. From position 4 the rest, "def", does match in full.
    EXPECT_TRUE(Services::lookingAt(m.h));
    EXPECT_FALSE(Services::matches(m.h));
    EXPECT_TRUE(Services::matches(m.h, 4));
    EXPECT_FALSE(Services::lookingAt(m.h, 3));
    EXPECT_FALSE(Services::matches(m.h, 100));
}

TEST(TOVRUnicodeRegex, ReplacesAndPassesFlags) {
    Matcher m("(\\w+)@", "Ab@ cd@", 0);
    // $1 stands for the first group, here the word without its @, so "Ab@" turns into "<Ab>".
    Str rep(TOVRUnicodeStringFactory::make("<$1>", "UTF-8"));
    Str out(TOVRUnicodeStringFactory::make());
    EXPECT_TRUE(Services::replaceFirst(m.h, rep.h, out.h));
    EXPECT_EQ(Utf8(out.h), "<Ab> cd@");
    EXPECT_TRUE(Services::replaceAll(m.h, rep.h, out.h));
    EXPECT_EQ(Utf8(out.h), "<Ab> <cd>");
    EXPECT_FALSE(Services::replaceAll(m.h, nullptr, out.h));

    // Capital and small letters outside ASCII: they match only with the case flag, so it must
    // reach ICU unchanged.
    Matcher exact("\u00C9T\u00C9", "\u00E9t\u00E9", 0);
    EXPECT_FALSE(Services::matches(exact.h));
    Matcher folded("\u00C9T\u00C9", "\u00E9t\u00E9", UREGEX_CASE_INSENSITIVE);
    EXPECT_TRUE(Services::matches(folded.h));
}

TEST(TOVRUnicodeRegex, SwitchesToANewInput) {
    Matcher m("x+", "axxb", 0);
    Str next(TOVRUnicodeStringFactory::make("xxxx", "UTF-8"));
    EXPECT_TRUE(Services::find(m.h));
    EXPECT_TRUE(Services::reset(m.h, next.h));
    // The old input "axxb" would fail here because of its a and b, so success shows that the
    // matcher now reads "xxxx".
    EXPECT_TRUE(Services::matches(m.h));
    // The cast selects the overload that takes an input text, not the one that takes a position.
    EXPECT_FALSE(Services::reset(m.h, static_cast<void const*>(nullptr)));
    EXPECT_TRUE(Services::matches(m.h)) << "a refused input leaves the old one";
}

TEST(TOVRUnicodeRegex, RefusesBadPatternsAndNullHandles) {
    Str bad(TOVRUnicodeStringFactory::make("(unclosed", "UTF-8"));
    EXPECT_EQ(Factory::make(bad.h, 0u), nullptr);
    EXPECT_EQ(Factory::make(nullptr, 0u), nullptr);
    Str good(TOVRUnicodeStringFactory::make("a", "UTF-8"));
    // An unknown flag bit must be refused as a whole rather than dropped, so that a caller learns
    // of it.
    EXPECT_EQ(Factory::make(good.h, 0x40000000u), nullptr) << "a flag ICU does not know";
    void* h = Factory::make(good.h, 0u);
    ASSERT_NE(h, nullptr);
    // A matcher made without an input has an empty one, in which the pattern "a" finds nothing.
    EXPECT_FALSE(Services::find(h)) << "the empty input";
    Factory::destroy(h);
    // destroy sets the caller's handle to null, which is what makes the second destroy below
    // harmless.
    EXPECT_EQ(h, nullptr);
    Factory::destroy(h);
    Str out(TOVRUnicodeStringFactory::make());
    EXPECT_FALSE(Services::find(nullptr));
    EXPECT_FALSE(Services::reset(nullptr));
    EXPECT_FALSE(Services::group(nullptr, out.h));
    // A position has no false to return, so a null handle gives -1, the same as having no match.
    EXPECT_EQ(Services::end(nullptr), -1);
}

TEST(TOVRUnicodeRegex, CopiesANewInputIntoTheMatchersOwnText) {
    Matcher m("[0-9]+", "ab 1", 0);
    // Declared after m, so it is destroyed before the matcher at the end of the test; no matching
    // takes place in between.
    Str own(TOVRUnicodeStringFactory::make("x", "UTF-8"));
    // Short and long texts in turn: some copies fit where own's units lie, others move them.
    for (std::string const& text : {std::string("7"), std::string(200, '5'), std::string("42"),
                                    std::string(5000, '9'), std::string("abc")}) {
        void* source = TOVRUnicodeStringFactory::make(text.c_str(), "UTF-8");
        // Copies source into own and sets the matcher on own. This is done anew each time, since a
        // longer text can move own's units and the matcher must follow them.
        ASSERT_TRUE(Services::reset(m.h, source, own.h));
        TOVRUnicodeStringFactory::destroy(source); // the matcher reads own, not the source
        EXPECT_EQ(Utf8(own.h), text);
        // The pattern is digits only, so every text but "abc" matches in full. A matcher still on
        // an earlier input would give the wrong answer for at least one of them.
        EXPECT_EQ(Services::matches(m.h), text != "abc") << text.size();
    }
    // Both the source and the text to copy into are required; if either is null the call is
    // refused and own keeps "abc".
    EXPECT_FALSE(Services::reset(m.h, nullptr, own.h));
    EXPECT_FALSE(Services::reset(m.h, own.h, nullptr));
    EXPECT_FALSE(Services::matches(m.h)) << "a refused copy leaves the matcher on own";
    EXPECT_FALSE(Services::reset(nullptr, own.h, own.h));
}
