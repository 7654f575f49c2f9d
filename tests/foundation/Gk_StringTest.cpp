/*
 * Pins down how Gk_String counts, stores and hands over its bytes, by checking length, capacity
 * and exact content after each operation. Two forms run through the cases: text form, where the
 * length includes a final zero ("abc" is 4), and byte form, where it does not. Which form a string
 * is in decides what an append or a padding overwrites, so many cases run on both. Capacities are
 * checked as exact numbers, so a change in the growth rule shows up here. The remaining cases
 * cover ownership: borrowed buffers, copies, moves and a string appended to itself.
 */
#include "Gk_String.h"

#include "TOVRAllocException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

// Every counted byte, terminators included.
std::string Bytes(Gk_String const& s) {
    // The conversion gives null at length zero, even when a buffer exists, so that case is
    // answered without building a string from a null pointer.
    char const* data = s;
    return data == nullptr ? std::string() : std::string(data, static_cast<std::size_t>(s.len()));
}

// A byte-form string whose buffer is exactly full: no NUL anywhere in it, so reading it as
// zero-terminated text would run off the allocation.
Gk_String FullByteForm() {
    Gk_String s;
    // Eight single-byte appends fill the smallest capacity, 8, and none of them adds a zero.
    for (char c : std::string("abcdefgh"))
        s.append(c);
    return s;
}

} // namespace

TEST(GkString, DefaultHasNoBufferAndConvertsToNull) {
    Gk_String s;
    EXPECT_EQ(s.len(), 0);
    EXPECT_EQ(s.dataLen(), 0);
    EXPECT_EQ(s.capacity(), 0);
    EXPECT_EQ(static_cast<char*>(s), nullptr);
}

TEST(GkString, NullAndEmptyTextGiveEightByteTerminator) {
    // The cast gives both list elements the type char const*; a bare nullptr would leave the list
    // without one common type.
    for (char const* text : {static_cast<char const*>(nullptr), ""}) {
        Gk_String s(text);
        EXPECT_EQ(s.len(), 1);
        EXPECT_EQ(s.dataLen(), 0);
        EXPECT_EQ(s.capacity(), 8);
        EXPECT_EQ(s[0], '\0');
    }
}

TEST(GkString, TextConstructionCountsTerminator) {
    Gk_String abc("abc");
    EXPECT_EQ(abc.len(), 4);
    EXPECT_EQ(abc.dataLen(), 3);
    EXPECT_EQ(abc.capacity(), 8);
    // The count of 4 takes in the literal's own zero, so this also proves the terminator is a
    // counted byte.
    EXPECT_EQ(Bytes(abc), std::string("abc", 4));

    // Ten bytes do not fit the minimum of 8, so the buffer is exactly 10. Appending a char to the
    // full buffer doubles it to 20. The char goes after the terminator instead of replacing it,
    // hence length 11.
    Gk_String nine("123456789");
    EXPECT_EQ(nine.len(), 10);
    EXPECT_EQ(nine.capacity(), 10);
    nine.append('x');
    EXPECT_EQ(nine.capacity(), 20);
    EXPECT_EQ(nine.len(), 11);
}

TEST(GkString, CountedConstructionIsByteForm) {
    Gk_String s("abcdef", 3);
    EXPECT_EQ(s.len(), 3);
    EXPECT_EQ(s.dataLen(), 3);
    EXPECT_EQ(s.capacity(), 8);
    EXPECT_EQ(Bytes(s), "abc");
    EXPECT_EQ(s[3], '\0'); // spare byte, not counted

    // Capacity is the count plus one spare byte: 10 + 1 = 11. The three-byte string above stays at
    // the minimum of 8.
    Gk_String big("0123456789", 10);
    EXPECT_EQ(big.capacity(), 11);

    for (int n : {0, -1}) {
        Gk_String none("abc", n);
        EXPECT_EQ(none.len(), 0);
        EXPECT_EQ(none.capacity(), 0);
    }
}

TEST(GkString, BorrowUsesCallerBufferAndNeverFreesIt) {
    char buffer[] = "hello";
    {
        Gk_String s(true, buffer);
        EXPECT_TRUE(s.isBorrowed());
        EXPECT_EQ(static_cast<char*>(s), buffer);
        EXPECT_EQ(s.len(), 6);
        EXPECT_EQ(s.capacity(), 6);
        // The first write that needs room moves the string to a buffer of its own. The 12 bytes of
        // "hello world" with its zero match the old capacity of 6 doubled.
        s.append(" world");
        EXPECT_FALSE(s.isBorrowed());
        EXPECT_NE(static_cast<char*>(s), buffer);
        EXPECT_STREQ(static_cast<char*>(s), "hello world");
        EXPECT_EQ(s.capacity(), 12);
    }
    EXPECT_STREQ(buffer, "hello");
    { Gk_String s(true, buffer); } // destroying it must not free a stack buffer
    EXPECT_STREQ(buffer, "hello");
}

TEST(GkString, BorrowFalseOrNullCopies) {
    char buffer[] = "abc";
    Gk_String copy(false, buffer);
    EXPECT_FALSE(copy.isBorrowed());
    EXPECT_NE(static_cast<char*>(copy), buffer);
    EXPECT_EQ(Bytes(copy), std::string("abc", 4));

    // With null there is nothing to borrow, so the flag is ignored and the result is that of null
    // text: one terminator in 8 bytes.
    Gk_String none(true, nullptr);
    EXPECT_FALSE(none.isBorrowed());
    EXPECT_EQ(none.len(), 1);
    EXPECT_EQ(none.capacity(), 8);
}

TEST(GkString, CopiesOwnTheirBuffer) {
    char buffer[] = "abcdefghijkl";
    Gk_String borrowed(true, buffer);
    // Copying drops the borrowed state, so the copy may outlive the caller's array and be written
    // without changing it. Its capacity is the 12 characters plus the zero.
    Gk_String copy(borrowed);
    EXPECT_FALSE(copy.isBorrowed());
    EXPECT_EQ(copy.capacity(), 13);
    copy[0] = 'X';
    EXPECT_EQ(buffer[0], 'a');

    Gk_String assigned("zz");
    assigned = borrowed;
    EXPECT_FALSE(assigned.isBorrowed());
    EXPECT_EQ(Bytes(assigned), Bytes(borrowed));

    Gk_String small("ab");
    Gk_String smallCopy(small);
    EXPECT_EQ(smallCopy.capacity(), 8);

    // A string without a buffer copies to one without a buffer; the minimum of 8 applies once
    // there is something to store.
    Gk_String empty;
    Gk_String emptyCopy(empty);
    EXPECT_EQ(emptyCopy.capacity(), 0);
}

TEST(GkString, SelfAssignmentKeepsContent) {
    Gk_String s("abc");
    Gk_String& alias = s;
    // Both sides share one buffer, so an assignment that released the target before reading the
    // source would lose the content.
    s = alias;
    EXPECT_EQ(Bytes(s), std::string("abc", 4));
}

TEST(GkString, AppendTextReplacesTerminator) {
    Gk_String s("abc");
    // The new text starts on the old terminator and brings its own: 3 + 2 + 1 = 6 bytes.
    s.append("de");
    EXPECT_EQ(s.len(), 6);
    EXPECT_EQ(Bytes(s), std::string("abcde", 6));

    // Appending to a bufferless string must give the same length, capacity and bytes as
    // constructing from that text.
    Gk_String fromDefault;
    fromDefault.append("abc");
    Gk_String constructed("abc");
    EXPECT_EQ(fromDefault.len(), constructed.len());
    EXPECT_EQ(fromDefault.capacity(), constructed.capacity());
    EXPECT_EQ(Bytes(fromDefault), Bytes(constructed));

    s.append(static_cast<char const*>(nullptr));
    EXPECT_EQ(s.len(), 6);
}

TEST(GkString, AppendTextGrowsByDoubling) {
    Gk_String s("abcdefg"); // length 8, capacity 8
    // Nine bytes are needed and doubling 8 gives 16, which is enough. The next append needs 8 + 40
    // + 1 = 49, more than 32, so the exact need is taken.
    s.append("x");
    EXPECT_EQ(s.capacity(), 16);
    s.append(std::string(40, 'y').c_str());
    EXPECT_EQ(s.capacity(), 49);
    EXPECT_EQ(s.dataLen(), 48);
}

TEST(GkString, AppendTextToByteFormKeepsLastByte) {
    Gk_String s;
    s.append('a');
    s.append('b');
    // The last byte here is 'b', not a zero, so there is no terminator to replace and the text
    // goes after it.
    s.append("cd");
    EXPECT_EQ(Bytes(s), std::string("abcd", 5));
    EXPECT_EQ(s.dataLen(), 4);

    Gk_String counted("xy", 2);
    counted.append("z");
    EXPECT_EQ(Bytes(counted), std::string("xyz", 4));
}

TEST(GkString, StreamPatternTerminatesWithAppendedZero) {
    Gk_String s;
    s.append('a');
    s.append('b');
    // A zero added as a plain byte is counted, but dataLen leaves it out, exactly as for text.
    // Nothing else records the form: the last byte decides it.
    s.append('\0');
    EXPECT_EQ(s.len(), 3);
    EXPECT_EQ(s.dataLen(), 2);
    EXPECT_STREQ(static_cast<char*>(s), "ab");
    s.append("cd"); // now text form: the zero is the terminator
    EXPECT_EQ(Bytes(s), std::string("abcd", 5));
}

TEST(GkString, AppendStringReadsByteFormWithinLength) {
    Gk_String full = FullByteForm();
    Gk_String s("<");
    s.append(full);
    EXPECT_EQ(Bytes(s), std::string("<abcdefgh", 10));

    // The source is read up to its first zero or its length, whichever comes first. Here "cd"
    // behind the embedded zero is dropped and the result is "xab" plus a terminator.
    Gk_String embedded("ab\0cd", 5);
    Gk_String t("x");
    t.append(embedded);
    EXPECT_EQ(Bytes(t), std::string("xab", 4));

    Gk_String empty;
    t.append(empty);
    EXPECT_EQ(t.len(), 4);
}

TEST(GkString, AppendToItselfSurvivesGrowth) {
    Gk_String s("abcdefg"); // buffer full: the append reallocates under its own source
    s.append(s);
    EXPECT_EQ(Bytes(s), std::string("abcdefgabcdefg", 15));

    Gk_String t("abc");
    // The source ends at the very zero that the first copied byte overwrites. A copy that looked
    // for the end while writing would miss it and run on.
    t.append(static_cast<char const*>(t) + 1);
    EXPECT_EQ(Bytes(t), std::string("abcbc", 6));

    Gk_String bytes = FullByteForm();
    // The buffer is full, so it is replaced while the source pointer still refers to the old one;
    // the four bytes must be read from there before it goes.
    bytes.append(4, static_cast<char const*>(bytes));
    EXPECT_EQ(Bytes(bytes), "abcdefghabcd");
}

TEST(GkString, AppendBytesIsByteForm) {
    Gk_String s("ab");
    // Unlike a text append, this leaves the old terminator in place as an embedded zero. The last
    // byte is then 'y', so dataLen equals the full length.
    s.append(2, "xy");
    EXPECT_EQ(Bytes(s), std::string("ab\0xy", 5));
    EXPECT_EQ(s.dataLen(), 5);
    s.append(0, "zz");
    s.append(-3, "zz");
    EXPECT_EQ(s.len(), 5);

    Gk_String grown;
    // Twenty bytes from nothing give a capacity of exactly 20, without the spare byte that counted
    // construction adds.
    grown.append(20, std::string(20, 'q').c_str());
    EXPECT_EQ(grown.capacity(), 20);
    EXPECT_EQ(grown.len(), 20);
}

TEST(GkString, AppendViewAddsTerminatorWhenMissing) {
    struct Case {
        char const* base; // null: the default string
        Gk_ROString view;
        std::string expected;
    };
    Gk_ROString shifted("..xy");
    shifted.offset(2);
    Case const cases[] = {
        {"ab", Gk_ROString("xy"), std::string("abxy", 5)},
        {"ab", Gk_ROString("xy", 2), std::string("abxy", 5)},
        {nullptr, Gk_ROString("xy", 2), std::string("xy", 3)},
        {nullptr, Gk_ROString("xy"), std::string("xy", 3)},
        {"ab", shifted, std::string("abxy", 5)},
        {"ab", Gk_ROString(), std::string("ab", 3)},
        {nullptr, Gk_ROString(), std::string()},
    };
    for (Case const& c : cases) {
        // A null base must pick the default constructor. Passing the null on as text would give a
        // counted terminator and length 1 instead of 0.
        Gk_String s = c.base != nullptr ? Gk_String(c.base) : Gk_String();
        s.append(c.view);
        EXPECT_EQ(Bytes(s), c.expected) << (c.base ? c.base : "(default)");
    }

    Gk_String bytes("ab", 2);
    bytes.append(Gk_ROString("c"));
    EXPECT_EQ(Bytes(bytes), std::string("abc", 4));
}

TEST(GkString, ConstructFromView) {
    Gk_String fromText{Gk_ROString("abc")};
    EXPECT_EQ(Bytes(fromText), std::string("abc", 4));
    EXPECT_EQ(fromText.capacity(), 8);

    Gk_String fromCounted{Gk_ROString("abc", 3)};
    EXPECT_EQ(Bytes(fromCounted), std::string("abc", 4));

    // A view with nothing left gives a string with no buffer, which is not the same as one built
    // from "", whose length is 1.
    Gk_ROString exhausted("ab", 2);
    exhausted.offset(2);
    Gk_String fromExhausted{exhausted};
    EXPECT_EQ(fromExhausted.len(), 0);
    EXPECT_EQ(fromExhausted.capacity(), 0);

    Gk_String fromDefault{Gk_ROString()};
    EXPECT_EQ(fromDefault.len(), 0);
    EXPECT_EQ(fromDefault.capacity(), 0);

    Gk_ROString pastEnd("ab");
    pastEnd.offset(10);
    Gk_String fromPastEnd{pastEnd};
    EXPECT_EQ(fromPastEnd.len(), 0);
}

TEST(GkString, EnsureCutsOrPads) {
    struct Case {
        char const* text; // null: the default string
        int n;
        std::string expected;
        int length;
    };
    Case const cases[] = {
        {nullptr, 5, std::string("     ", 6), 6},
        {"ab", 5, std::string("ab  ", 5), 5},
        {"abcd", 2, "ab", 2},
        {"abcd", 5, std::string("abcd", 5), 5},
        {"", 3, std::string("  ", 3), 3},
        {"abc", -2, "", 0},
    };
    for (Case const& c : cases) {
        Gk_String s = c.text != nullptr ? Gk_String(c.text) : Gk_String();
        // The count is a length, terminator included, once the string holds something: "ab"
        // ensured to 5 is two letters, two spaces and a zero. The default string instead gets all
        // 5 spaces and a zero on top, so 6. A cut to 2 counts no terminator.
        s.ensure(c.n);
        EXPECT_EQ(s.len(), c.length) << (c.text ? c.text : "(default)") << " " << c.n;
        EXPECT_EQ(Bytes(s), c.expected) << (c.text ? c.text : "(default)") << " " << c.n;
    }
    Gk_String cut("abcd");
    cut.ensure(2);
    EXPECT_EQ(cut[2], '\0');
}

TEST(GkString, EnsureKeepsLastByteOfByteForm) {
    Gk_String s("ab", 2);
    s.ensure(5);
    EXPECT_EQ(Bytes(s), std::string("ab  ", 5));
}

TEST(GkString, EnsureReachesTheCapacityOfByteByByteGrowth) {
    struct Case {
        char const* text; // null: the default string
        int n;
        int capacity;
    };
    Case const cases[] = {
        {nullptr, 20, 32},     // 21 bytes by doubling from 8
        {"abc", 100, 128},     // 8, 16, 32, 64, 128
        {"abcdefghi", 11, 20}, // 10, 20
        {"ab", 8, 8},          // fits as it is
    };
    for (Case const& c : cases) {
        Gk_String s = c.text != nullptr ? Gk_String(c.text) : Gk_String();
        // Padding follows repeated doubling rather than the exact need: 100 bytes end in a
        // capacity of 128, where a large text append takes just what it needs.
        s.ensure(c.n);
        EXPECT_EQ(s.capacity(), c.capacity) << (c.text ? c.text : "(default)") << " " << c.n;
    }
}

// An empty string padded to INT_MAX needs one byte more than a length can count: it fails at
// once, without first filling two gigabytes, and the string stays as it was.
TEST(GkString, EnsureBeyondTheLimitFailsBeforeAllocating) {
    Gk_String s;
    EXPECT_THROW(s.ensure(INT_MAX), TOVRAllocException);
    EXPECT_EQ(s.len(), 0);
    EXPECT_EQ(s.capacity(), 0);
}

TEST(GkString, ChopAndGrow) {
    Gk_String s("abcd");
    // Chopping never lengthens, so 10 leaves the 5 bytes alone. A real cut writes a zero behind
    // the kept bytes without counting it, and a negative length counts as 0.
    s.chop(10);
    EXPECT_EQ(s.len(), 5);
    s.chop(2);
    EXPECT_EQ(s.len(), 2);
    EXPECT_EQ(s[2], '\0');
    s.chop(-1);
    EXPECT_EQ(s.len(), 0);

    Gk_String g("abc");
    // A request below the capacity, 7 against 8, changes nothing. One equal to it doubles the
    // buffer, and so does 0. From 32, the request for 100 beats the doubled 64 and is taken as it
    // is.
    g.grow(7);
    EXPECT_EQ(g.capacity(), 8);
    g.grow(8);
    EXPECT_EQ(g.capacity(), 16);
    g.grow(0);
    EXPECT_EQ(g.capacity(), 32);
    g.grow(100);
    EXPECT_EQ(g.capacity(), 100);
    EXPECT_EQ(Bytes(g), std::string("abc", 4));

    Gk_String none;
    none.grow(0);
    EXPECT_EQ(none.capacity(), 8);
    EXPECT_EQ(none.len(), 0);
}

TEST(GkString, Subset) {
    struct Case {
        int start, count;
        std::string expected;
        int capacity;
    };
    Case const cases[] = {
        {1, 2, std::string("bc", 3), 8},
        {2, 10, std::string("cd\0", 4), 8},
        {0, 5, std::string("abcd\0", 6), 8},
        {5, 1, "", 0},
        {7, 1, "", 0},
        {1, 0, "", 0},
        {1, -4, "", 0},
        {-1, 3, "", 0},
        {2, 2147483647, std::string("cd\0", 4), 8},
    };
    Gk_String const s("abcd");
    for (Case const& c : cases) {
        // The range is clipped to the counted length of 5, then a terminator is added. Start 2
        // with count 10 yields 'c', 'd', the source's own zero and a new one, 4 bytes. With the
        // largest int as count, start + count would overflow, so the clipping cannot rely on that
        // sum.
        Gk_String sub = s.subset(c.start, c.count);
        EXPECT_EQ(Bytes(sub), c.expected) << c.start << "," << c.count;
        EXPECT_EQ(sub.capacity(), c.capacity) << c.start << "," << c.count;
    }
    Gk_String const longer("0123456789");
    // Seven bytes and the terminator make 8, plus one spare byte.
    EXPECT_EQ(longer.subset(0, 7).capacity(), 9);
}

TEST(GkString, Shrink) {
    constexpr int kUnwritten = -1; // the byte at the new length is not the operation's
    struct Case {
        // Pointer to member, so that one table drives all three shrinking methods on a fresh
        // "abcd" of length 5.
        void (Gk_String::*op)(int);
        int n;
        std::string expected;
        int byteAfter; // the byte at the new length
    };
    Case const cases[] = {
        {&Gk_String::shrinkFront, 2, std::string("cd", 3), 'd'},
        {&Gk_String::shrinkFront, 5, "", '\0'},
        {&Gk_String::shrinkFront, 0, std::string("abcd", 5), kUnwritten},
        {&Gk_String::shrinkFront, -3, std::string("abcd", 5), kUnwritten},
        {&Gk_String::shrinkEnd, 2, std::string("ab", 3), 'd'},
        {&Gk_String::shrinkEnd, 9, "", '\0'},
        {&Gk_String::shrinkCharsAtEnd, 2, "abc", '\0'},
        {&Gk_String::shrinkCharsAtEnd, 5, "", '\0'},
        {&Gk_String::shrinkCharsAtEnd, -1, std::string("abcd", 5), kUnwritten},
    };
    for (Case const& c : cases) {
        Gk_String s("abcd");
        (s.*c.op)(c.n);
        EXPECT_EQ(Bytes(s), c.expected) << c.n;
        if (c.byteAfter != kUnwritten) {
            // Index len() still lies inside the 8-byte buffer. An old 'd' there shows that no zero
            // was written behind the result; '\0' shows that one was.
            EXPECT_EQ(s[s.len()], c.byteAfter) << c.n;
        }
    }
    // Without a buffer there is no place for a closing zero, so all three must leave the string
    // untouched.
    Gk_String none;
    none.shrinkFront(3);
    none.shrinkEnd(3);
    none.shrinkCharsAtEnd(3);
    EXPECT_EQ(none.len(), 0);
    EXPECT_EQ(none.capacity(), 0);
}

// With nothing dropped from a full buffer, the byte after the kept ones lies outside it.
TEST(GkString, ShrinkCharsAtEndNeverWritesPastTheBuffer) {
    Gk_String full = FullByteForm();
    full.shrinkCharsAtEnd(0);
    EXPECT_EQ(Bytes(full), "abcdefgh");
    // Fatal on purpose: if the buffer had not grown, index 8 in the next check would be outside
    // it.
    ASSERT_GT(full.capacity(), 8);
    EXPECT_EQ(full[8], '\0');
    EXPECT_STREQ(static_cast<char*>(full), "abcdefgh");

    Gk_String text("abcdefg"); // text form, length = capacity = 8
    text.shrinkCharsAtEnd(0);
    EXPECT_EQ(Bytes(text), std::string("abcdefg", 8));
    EXPECT_GT(text.capacity(), 8);
}

// The caller's buffer, and the byte after it, stay as they were.
TEST(GkString, ShrinkCharsAtEndNeverWritesABorrowedBuffer) {
    for (int n : {0, 2, 10}) {
        // Borrowing measures to the first zero, so the length is 5 and 'Z' sits at index 5, just
        // where a closing zero would land for n = 0.
        char lent[] = "abcd\0Z";
        Gk_String s(true, lent);
        s.shrinkCharsAtEnd(n);
        EXPECT_EQ(std::string(lent, sizeof lent), std::string("abcd\0Z", 7)) << n;
        EXPECT_FALSE(s.isBorrowed()) << n;
        int const kept = std::max(5 - n, 0);
        EXPECT_EQ(s.len(), kept) << n;
        EXPECT_EQ(s[kept], '\0') << n;
    }
    char lent[] = "abcd";
    Gk_String s(true, lent);
    s.shrinkCharsAtEnd(3);
    EXPECT_STREQ(&s[0], "ab");
    EXPECT_STREQ(lent, "abcd");
}

TEST(GkString, ClearKeepsBuffer) {
    Gk_String s("abc");
    s.clear();
    EXPECT_EQ(s.len(), 0);
    EXPECT_EQ(s.capacity(), 8);
    // The conversion goes by length and gives null, while indexing still reaches the kept buffer
    // and its old bytes.
    EXPECT_EQ(static_cast<char*>(s), nullptr);
    EXPECT_EQ(s[0], 'a');
    s.append("z");
    EXPECT_EQ(Bytes(s), std::string("z", 2));
}

TEST(GkString, EqualityAndOrder) {
    Gk_String const empty1, empty2;
    Gk_String const emptyText("");
    EXPECT_TRUE(empty1 == empty2);
    // Lengths 0 and 1 differ here: no text at all is not equal to empty text, in either direction.
    EXPECT_FALSE(empty1 == emptyText);
    EXPECT_FALSE(emptyText == empty1);
    EXPECT_TRUE(Gk_String("abc") == Gk_String("abc"));
    EXPECT_FALSE(Gk_String("abc") == Gk_String("abd"));
    EXPECT_TRUE(Gk_String("abc") < Gk_String("abd"));
    EXPECT_TRUE(Gk_String("ab") < Gk_String("abc"));
    EXPECT_FALSE(Gk_String("abc") < Gk_String("abc"));
    // strcmp compares bytes as unsigned.
    EXPECT_TRUE(Gk_String("a") < Gk_String("\xe9"));
    EXPECT_TRUE(empty1 < Gk_String("a"));
    EXPECT_FALSE(Gk_String("a") < empty1);
}

TEST(GkString, CompareByteFormWithinLength) {
    Gk_String full = FullByteForm();
    // Lengths 8 and 9 still compare equal, because the terminator is not part of the compared
    // text.
    EXPECT_TRUE(full == Gk_String("abcdefgh"));
    EXPECT_FALSE(full < Gk_String("abcdefgh"));
    EXPECT_TRUE(Gk_String("abcdefg") < full);
}

TEST(GkString, RwStringCopiesText) {
    // The source string is a temporary that is gone after this statement, so the view must hold
    // its own copy for the checks below.
    Gk_RWString view = Gk_String("abc").rwString();
    EXPECT_EQ(view.start(), 0);
    EXPECT_EQ(view.size(), 4);
    EXPECT_STREQ(view, "abc");

    Gk_RWString none = Gk_String().dataStr();
    EXPECT_EQ(none.size(), -1);
    EXPECT_EQ(static_cast<char*>(none), nullptr);

    // The copy is terminated even though the source is not: 8 bytes plus a zero. The embedded case
    // below stops at its first zero, size 3.
    Gk_RWString bytes = FullByteForm().rwString();
    EXPECT_EQ(bytes.size(), 9);
    EXPECT_STREQ(bytes, "abcdefgh");

    Gk_RWString embedded = Gk_String("ab\0cd", 5).rwString();
    EXPECT_EQ(embedded.size(), 3);
    EXPECT_STREQ(embedded, "ab");
}

// A move from a borrowing string must not pass the caller's buffer on: the moved-to string
// routinely outlives it.
TEST(GkString, MovesOfABorrowingStringOwnTheirBuffer) {
    Gk_String assigned("old");
    {
        char scoped[] = "scoped";
        assigned = Gk_String(true, scoped);
        EXPECT_NE(static_cast<char*>(assigned), scoped);
        // Writing to the array after the move would show through if the buffer were still shared.
        scoped[0] = 'X';
    }
    EXPECT_FALSE(assigned.isBorrowed());
    EXPECT_EQ(Bytes(assigned), std::string("scoped", 7));
    EXPECT_EQ(assigned.capacity(), 8);

    char buffer[] = "lent";
    Gk_String borrowing(true, buffer);
    Gk_String constructed(std::move(borrowing));
    EXPECT_FALSE(constructed.isBorrowed());
    EXPECT_NE(static_cast<char*>(constructed), buffer);
    EXPECT_EQ(Bytes(constructed), std::string("lent", 5));
    constructed[0] = 'L';
    EXPECT_STREQ(buffer, "lent");
}

TEST(GkString, MovesTakeTheBuffer) {
    Gk_String s("abc");
    // Address taken before the moves; finding it again in both targets proves that an owned buffer
    // is handed over, not copied.
    char* buffer = s;
    Gk_String moved(std::move(s));
    EXPECT_EQ(static_cast<char*>(moved), buffer);
    EXPECT_EQ(moved.capacity(), 8);
    Gk_String target("zz");
    target = std::move(moved);
    EXPECT_EQ(static_cast<char*>(target), buffer);
}
