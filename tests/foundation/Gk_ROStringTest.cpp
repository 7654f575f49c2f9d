/*
 * Pins down the read-only string view and its writable variant: construction, copying, searching,
 * comparing and path matching. A view keeps its own copy of the bytes with a start and a size;
 * offset moves the start, and the positions found are relative to it. The size includes the
 * terminator when the text came without a count, excludes it when a count was given, and is -1
 * when there is no text. Prefix and pattern matching run from tables, with the pattern cases
 * grouped by syntax element but checked by one test body.
 */
#include "Gk_ROString.h"
#include "Gk_RWString.h"
#include "Gk_String.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// The view's bytes, read through the counted copy Gk_String makes of it.
std::string ViewBytes(Gk_ROString const& v) {
    Gk_String s(v);
    char const* data = s;
    // The length is passed along so that zero bytes inside the text survive. A view without text
    // gives a null pointer, which std::string must not be built from.
    return data == nullptr ? std::string() : std::string(data, static_cast<std::size_t>(s.len()));
}

} // namespace

TEST(GkROString, DefaultHasNoTextAndSearchesAsEmpty) {
    Gk_ROString v;
    EXPECT_EQ(v.start(), 0);
    // Sets a view without text apart from an empty text, whose size is 1 for its terminator,
    // although the two compare equal.
    EXPECT_EQ(v.size(), -1);
    EXPECT_EQ(static_cast<char const*>(v), nullptr);
    EXPECT_EQ(v.find(Gk_ROString("a")), -1);
    EXPECT_FALSE(v.matchPathPattern(Gk_ROString("a")));
    EXPECT_TRUE(v.matchPathPattern(Gk_ROString("*")));
    EXPECT_EQ(v.matchPathString(Gk_ROString("")), 0);
    EXPECT_EQ(v.find('a'), -1);
    EXPECT_EQ(v.reverseFind('a', 0), -1);
    Gk_ROString copy(v);
    EXPECT_EQ(copy.size(), -1);
    EXPECT_TRUE(copy == v);
}

TEST(GkROString, TextCopyCountsTerminator) {
    char text[] = "abc";
    Gk_ROString v(text);
    // Changing the source after construction shows that the view holds a copy.
    text[0] = 'X';
    EXPECT_EQ(v.size(), 4);
    EXPECT_STREQ(v, "abc");
    Gk_ROString none(static_cast<char const*>(nullptr));
    EXPECT_EQ(none.size(), 1);
    EXPECT_STREQ(none, "");
}

TEST(GkROString, CountedCopyIsTerminatedOutsideTheView) {
    char const source[3] = {'a', 'b', 'c'}; // no terminator
    Gk_ROString v(source, 3);
    EXPECT_EQ(v.size(), 3);
    EXPECT_STREQ(v, "abc");
    // The terminator sits just behind the 3 counted bytes, and the search for a zero byte still
    // reaches it.
    EXPECT_EQ(v.find('\0'), 3);
    EXPECT_TRUE(v == Gk_ROString("abc"));
    // Gk_String adds a terminator and counts it, so 3 viewed bytes come back as 4.
    EXPECT_EQ(ViewBytes(v), std::string("abc", 4));

    Gk_ROString empty("abc", 0);
    EXPECT_EQ(empty.size(), 0);
    EXPECT_STREQ(empty, "");
    // A negative count is taken as 0; it does not produce the -1 of a view without text.
    Gk_ROString negative("abc", -5);
    EXPECT_EQ(negative.size(), 0);
}

TEST(GkROString, CopyKeepsViewAndEveryByte) {
    // Five counted bytes with a zero in the middle. From start 1 there remain 5 - 1 = 4 of them,
    // and the terminator of the counted copy makes the 5 bytes expected below.
    Gk_ROString v("ab\0cd", 5);
    v.offset(1);
    Gk_ROString copy(v);
    EXPECT_EQ(copy.start(), 1);
    EXPECT_EQ(copy.size(), 5);
    // A C string comparison stops at the inner zero, so the bytes behind it need the separate
    // check that follows.
    EXPECT_STREQ(copy, "b");
    EXPECT_EQ(ViewBytes(copy), std::string("b\0cd", 5));

    Gk_ROString assigned("zzz");
    assigned = v;
    EXPECT_EQ(assigned.start(), 1);
    EXPECT_EQ(ViewBytes(assigned), std::string("b\0cd", 5));

    // Assigning through the alias is a self-assignment; an operator that released its buffer
    // before copying would lose the text here.
    Gk_ROString& alias = assigned;
    assigned = alias;
    EXPECT_EQ(ViewBytes(assigned), std::string("b\0cd", 5));
}

TEST(GkROString, MoveLeavesDefaultView) {
    Gk_ROString v("abc");
    Gk_ROString moved(std::move(v));
    EXPECT_STREQ(moved, "abc");
    // The source falls back to the size of a default view instead of keeping its old start and
    // size over a buffer it has given away.
    EXPECT_EQ(v.size(), -1); // NOLINT(bugprone-use-after-move): the moved-from state is defined
    Gk_ROString target("x");
    target = std::move(moved);
    EXPECT_STREQ(target, "abc");
}

TEST(GkROString, OffsetMovesStartOnly) {
    Gk_ROString v("path/name");
    v.offset(5);
    EXPECT_EQ(v.start(), 5);
    // Still 9 characters plus the terminator: the size describes the whole buffer, so what remains
    // to be read is size minus start.
    EXPECT_EQ(v.size(), 10);
    EXPECT_STREQ(v, "name");
    // The argument is a step from the current start, not a position, so -5 undoes the 5 above.
    v.offset(-5);
    EXPECT_STREQ(v, "path/name");
    v.offset(20); // past the end: no text, and the searches never read past the buffer
    EXPECT_EQ(static_cast<char const*>(v), nullptr);
    EXPECT_EQ(v.find('a'), -1);
    EXPECT_EQ(ViewBytes(v), "");
}

TEST(GkROString, FindChar) {
    Gk_ROString v("a/b/c");
    EXPECT_EQ(v.find('/'), 1);
    EXPECT_EQ(v.find('c'), 4);
    EXPECT_EQ(v.find('x'), -1);
    EXPECT_EQ(v.find('\0'), 5);
    v.offset(2);
    // The view now reads "b/c", and the result counts from its start; in the buffer this separator
    // is at 3.
    EXPECT_EQ(v.find('/'), 1);
}

TEST(GkROString, FindText) {
    Gk_ROString v("one two two");
    EXPECT_EQ(v.find(Gk_ROString("two")), 4);
    EXPECT_EQ(v.find(Gk_ROString("")), 0);
    // A failed text search does not give -1 as the character search does, so a caller has to
    // compare the result with the remaining size.
    EXPECT_EQ(v.find(Gk_ROString("three")), 12); // size - start
    // Cuts into the first "two". The second begins at byte 8 and is therefore found at 8 - 5 = 3,
    // while the missing "one" gives 12 - 5 = 7.
    v.offset(5);
    EXPECT_EQ(v.find(Gk_ROString("two")), 3);
    EXPECT_EQ(v.find(Gk_ROString("one")), 7);
}

TEST(GkROString, ReverseFind) {
    struct Case {
        char c;
        int from;
        int expected;
    };
    // The number counts back from the terminator: the search begins at index size - 1 - from and
    // runs downwards. With size 7, from 1 begins at 5, the last 'a'; from 2 begins at 4, an 'n',
    // and finds the 'a' at 3; from 6 begins on the 'b' and finds no 'a'. From 7 lies before the
    // text, and -3 gives the same 5 as 0.
    Case const cases[] = {
        {'a', 1, 5},  {'a', 0, 5},   {'a', 2, 3},  {'b', 1, 0},  {'x', 1, -1},
        {'\0', 0, 6}, {'\0', 1, -1}, {'a', 7, -1}, {'a', 6, -1}, {'a', -3, 5},
    };
    Gk_ROString const banana("banana");
    ASSERT_EQ(banana.size(), 7);
    for (Case const& c : cases)
        EXPECT_EQ(banana.reverseFind(c.c, c.from), c.expected) << c.c << " from " << c.from;

    EXPECT_EQ(Gk_ROString("").reverseFind('\0', 0), -1); // fewer than 2 bytes
    Gk_ROString shifted("xxbanana");
    shifted.offset(2);
    // Relative to the start again: the 'b' is byte 2 of the buffer but 0 of the view.
    EXPECT_EQ(shifted.reverseFind('b', 1), 0);
}

TEST(GkROString, CompareTexts) {
    // The sizes differ, 4 against 3, because one counts its terminator; equality goes by the
    // characters.
    EXPECT_TRUE(Gk_ROString("abc") == Gk_ROString("abc", 3));
    EXPECT_FALSE(Gk_ROString("abc") == Gk_ROString("abd"));
    EXPECT_TRUE(Gk_ROString("abc") < Gk_ROString("abd"));
    EXPECT_FALSE(Gk_ROString("abd") < Gk_ROString("abc"));
    EXPECT_TRUE(Gk_ROString() < Gk_ROString("a"));
    EXPECT_TRUE(Gk_ROString() == Gk_ROString(""));
}

struct PathStringCase {
    char const* prefix;
    char const* path;
    int expected;
};

class GkROStringMatchPathString : public ::testing::TestWithParam<PathStringCase> {};

TEST_P(GkROStringMatchPathString, ConsumesPrefixAndSeparator) {
    PathStringCase const& c = GetParam();
    EXPECT_EQ(Gk_ROString(c.path).matchPathString(Gk_ROString(c.prefix)), c.expected);
}

// The result is the number of path bytes used up, including the separator behind the prefix: "usr"
// takes 4 bytes of "usr/lib" but 3 of "usr" alone. The prefix must end where a path component
// ends, so "usrx" gives -1, and case matters here, unlike in the patterns. Zero differs from
// failure: an empty prefix takes 0 bytes of an empty path but gives -1 for "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, GkROStringMatchPathString,
    ::testing::Values(PathStringCase{"usr", "usr/lib", 4}, PathStringCase{"usr", "usr", 3},
                      PathStringCase{"usr", "usrx", -1}, PathStringCase{"usr", "us", -1},
                      PathStringCase{"usr", "USR", -1}, PathStringCase{"usr/lib", "usr/lib/x", 8},
                      PathStringCase{"/", "/usr", 1}, PathStringCase{"/x", "usr", 0},
                      PathStringCase{"usr", "/usr", -1}, PathStringCase{"", "", 0},
                      PathStringCase{"", "a", -1}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.prefix, c.path); }));

struct PatternCase {
    char const* pattern;
    char const* text;
    bool expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PatternCase; without it a failing case would be printed as raw bytes.
void PrintTo(PatternCase const& c, std::ostream* os) {
    *os << "'" << c.pattern << "' vs '" << c.text << "' -> " << (c.expected ? "match" : "no match");
}

class GkROStringMatchPathPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(GkROStringMatchPathPattern, Matches) {
    PatternCase const& c = GetParam();
    // The text is the object and the pattern the argument, the reverse of their order in the
    // table.
    EXPECT_EQ(Gk_ROString(c.text).matchPathPattern(Gk_ROString(c.pattern)), c.expected);
}

// Letters match in either case, even behind a backslash, which takes the special meaning from the
// next character and stands for itself at the end of the pattern. An empty pattern matches "/a"
// because it is used up right before a separator.
INSTANTIATE_TEST_SUITE_P(
    Literals, GkROStringMatchPathPattern,
    ::testing::Values(PatternCase{"abc", "abc", true}, PatternCase{"abc", "ABC", true},
                      PatternCase{"ABC", "abc", true}, PatternCase{"abc", "abd", false},
                      PatternCase{"abc", "ab", false}, PatternCase{"", "", true},
                      PatternCase{"", "a", false}, PatternCase{"", "/a", true},
                      // The pattern also matches a path that goes on past a separator.
                      PatternCase{"a", "a/b", true}, PatternCase{"a", "ab", false},
                      PatternCase{"a/b", "a/b/c", true}, PatternCase{"a/", "a/", true},
                      PatternCase{"\\*", "*", true}, PatternCase{"\\*", "a", false},
                      PatternCase{"a\\", "a\\", true}, PatternCase{"\\A", "a", true}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.pattern, c.text); }));

// A '?' takes exactly one character, but neither a '/' nor a '.' that leads the text or a path
// component. In "a.b" the dot is in the middle, so it is accepted.
INSTANTIATE_TEST_SUITE_P(
    Question, GkROStringMatchPathPattern,
    ::testing::Values(PatternCase{"a?c", "abc", true}, PatternCase{"a?b", "a/b", false},
                      PatternCase{"?", "", false}, PatternCase{"?abc", ".abc", false},
                      PatternCase{"a/?b", "a/.b", false}, PatternCase{"a?b", "a.b", true},
                      PatternCase{"??", "ab", true}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.pattern, c.text); }));

// A set takes one character and ignores case in its ranges too; '!' or '^' in front negates it. It
// refuses a leading '.' as '?' does, even when the dot is a member. In the last two cases 0xe9 is
// -23 as a signed byte: outside a range that starts at 'a' (97), but between -128 and -1.
INSTANTIATE_TEST_SUITE_P(
    Brackets, GkROStringMatchPathPattern,
    ::testing::Values(PatternCase{"[a-c]x", "Bx", true}, PatternCase{"[A-C]x", "bx", true},
                      PatternCase{"[!a]", "a", false}, PatternCase{"[!a]", "b", true},
                      PatternCase{"[^a]", "b", true}, PatternCase{"[abc]", "b", true},
                      PatternCase{"[xa-c]", "b", true}, PatternCase{"[!a-c]", "d", true},
                      PatternCase{"[!a-c]", "c", false}, PatternCase{"[abc]", "d", false},
                      PatternCase{"[abc]", "", false}, PatternCase{"[.]x", ".x", false},
                      PatternCase{"a/[.]x", "a/.x", false}, PatternCase{"a[.]x", "a.x", true},
                      // A ']' first in the set and a '-' last in it are members.
                      PatternCase{"[]]", "]", true}, PatternCase{"[!]]", "a", true},
                      PatternCase{"[!]]", "]", false}, PatternCase{"[a-]", "-", true},
                      PatternCase{"[a-]", "b", false},
                      // Escapes inside the set, also as a range end.
                      PatternCase{"[\\]]", "]", true}, PatternCase{"[a-\\z]", "q", true},
                      PatternCase{"[\\!a]", "!", true},
                      // Bracket then more pattern.
                      PatternCase{"x[0-9]y", "x5y", true}, PatternCase{"x[0-9]y", "x5z", false},
                      // A single member followed by '/' spoils the set; a range end may be '/'.
                      PatternCase{"[a/]", "a", false}, PatternCase{"[a/]", "/", false},
                      PatternCase{"[+-/]", "/", true}, PatternCase{"[/]", "/", true},
                      // Unterminated sets never match.
                      PatternCase{"[abc", "a", false}, PatternCase{"[a-", "a", false},
                      PatternCase{"[a\\", "a", false}, PatternCase{"[", "[", false},
                      PatternCase{"*[ab", "xa", false},
                      // Ranges compare signed bytes: a byte above 127 lies below 'a'.
                      PatternCase{"[a-\xe9]", "\xe9", false},
                      PatternCase{"[\x80-\xff]", "\xe9", true}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.pattern, c.text); }));

// A star takes any run of characters, including none, and may cross separators and leading dots.
// What follows it must still end at the end of the text or before a separator, so "*.txt" refuses
// "a.txt.bak". Order counts as well: "*b*c" fails on "acb" because no 'c' comes after the 'b'.
INSTANTIATE_TEST_SUITE_P(
    Stars, GkROStringMatchPathPattern,
    ::testing::Values(
        PatternCase{"*.TXT", "a.txt", true}, PatternCase{"*.txt", "a.txt.bak", false},
        PatternCase{"*abc", ".abc", true}, PatternCase{"*", "", true},
        PatternCase{"*", "a/b/c", true}, PatternCase{"a*b", "a/xb", true},
        PatternCase{"a*b", "ab", true}, PatternCase{"a*b", "a", false},
        PatternCase{"**a", "a", true}, PatternCase{"**a", "/a", false},
        PatternCase{"*?", "", false}, PatternCase{"*?", "a", true}, PatternCase{"*?", "/", false},
        PatternCase{"a*?c", "abc", true}, PatternCase{"a*?c", "ac", false},
        PatternCase{"*a", "ba/ca", true}, PatternCase{"*x", "", false},
        PatternCase{"*[b]", "ab", true}, PatternCase{"*\\*", "a*", true},
        PatternCase{"a*", "a/b", true}, PatternCase{"*b*c", "abxc", true},
        PatternCase{"*b*c", "acb", false},
        // The rest after a star reads as a new string: its first character is leading.
        PatternCase{"*[.]x", "a.x", false},
        // A '?' right after a star is taken with the star: a leading '.' does not stop it.
        PatternCase{"*?x", ".x", true},
        // The '?' after the second star meets '/' when the first star stops at the first 'b';
        // the first star must then go on to the second 'b'.
        PatternCase{"a*b*?c", "ab/bxc", true}, PatternCase{"a*b*?c", "ab/c", false}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.pattern, c.text); }));

TEST(GkROStringPattern, StarsAgainstLongRunStayPolynomial) {
    // Backtracking every star over every split would not finish on this input.
    std::string const run(4000, 'a');
    // The run has no 'b', so failure is certain only once the alternatives are used up. The first
    // 'a' is fixed, and the other seven could be placed among 3999 bytes in more than 10^21 ways.
    EXPECT_FALSE(Gk_ROString(run.c_str()).matchPathPattern(Gk_ROString("a*a*a*a*a*a*a*a*b")));
    EXPECT_TRUE(
        Gk_ROString((run + "b").c_str()).matchPathPattern(Gk_ROString("a*a*a*a*a*a*a*a*b")));
    // Ends in a set instead of a literal, so the bound has to hold when the last element is a
    // bracket too.
    EXPECT_FALSE(
        Gk_ROString(run.c_str()).matchPathPattern(Gk_ROString("*a*a*a*a*a*a*a*a*a*a*a*[b]")));
}

TEST(GkFoldLower, FoldsOnlyUpperCaseInTheCLocale) {
    // An int, since a char counter could never reach 256. Bytes from 128 up must come back
    // unchanged, whatever a locale might call upper case.
    for (int b = 0; b < 256; ++b) {
        char const c = static_cast<char>(b);
        char const expected = b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : c;
        EXPECT_EQ(foldLower(c), expected) << "byte " << b;
    }
}

TEST(GkRWString, WritesThroughView) {
    Gk_RWString v("xxabc");
    v.offset(2);
    // Indexing starts at the view's start, so this writes byte 2 of the buffer.
    v[0] = 'A';
    EXPECT_STREQ(v, "Abc");
    // The converted pointer leads into the view's own buffer; the write through it shows when the
    // text is read through the base class.
    char* text = v;
    text[1] = 'B';
    Gk_ROString const& ro = v;
    EXPECT_STREQ(ro, "ABc");

    Gk_RWString none;
    EXPECT_EQ(static_cast<char*>(none), nullptr);
    Gk_RWString const& constNone = none;
    EXPECT_EQ(static_cast<char const*>(constNone), nullptr);
}

TEST(GkRWString, ToLowerCoversWholeView) {
    Gk_RWString v("ABC\xc4Z\0Q", 7);
    v.toLower();
    // Lowering runs by size, not up to the first zero: the 'Q' behind the inner zero changes,
    // while 0xc4, no ASCII letter, stays. The 8 bytes are the 7 counted ones plus the terminator.
    EXPECT_EQ(ViewBytes(v), std::string("abc\xc4z\0q", 8));

    Gk_RWString shifted("ABCD");
    shifted.offset(2);
    shifted.toLower();
    // Moves back to uncover the two bytes before the view, which must have kept their case.
    shifted.offset(-2);
    EXPECT_STREQ(shifted, "ABcd");

    Gk_RWString none;
    none.toLower();
    EXPECT_EQ(none.size(), -1);
}

TEST(GkRWString, CopyAndAssignAsTheBase) {
    Gk_RWString v("abc");
    v.offset(1);
    Gk_RWString copy(v);
    EXPECT_STREQ(copy, "bc");
    // The copy took over the start but has a buffer of its own, so the original must not see this
    // write.
    copy[0] = 'X';
    EXPECT_STREQ(v, "bc");
    Gk_RWString assigned;
    assigned = copy;
    EXPECT_EQ(assigned.start(), 1);
    EXPECT_STREQ(assigned, "Xc");
}
