/*
 * Checks two streams over strings: one that reads from its own copy of a Gk_String and one that
 * collects bytes in memory. The input stream takes the last byte the string counts as the
 * terminator and does not hand it out, so offsets run from 0 to that byte. Reading and skipping
 * move the offset forward; add moves it back by the bytes given back and stops at 0. The output
 * stream keeps NULs like other bytes and ends its text when contents is called.
 */
#include "ByteStreamTestSupport.h"
#include "Gk_String.h"
#include "TOVRStringInputStream.h"
#include "TOVRStringOutputStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(StringInputStream, AvailableIsAFlagUntilTheTerminator) {
    TOVRStringInputStream stream(Gk_String("abc"));
    for (int position = 0; position < 3; ++position) {
        stream.setOffset(position);
        EXPECT_EQ(stream.available(), 1) << position;
    }
    stream.setOffset(3);
    EXPECT_EQ(stream.available(), 0);
    EXPECT_EQ(stream.readChar(), -1);
}

TEST(StringInputStream, ReadStopsBeforeTheTerminator) {
    TOVRStringInputStream stream(Gk_String("abc"));
    stream.setOffset(1);
    char buffer[10] = {};
    EXPECT_EQ(stream.read(buffer, 10), 2);
    EXPECT_EQ(std::string(buffer, 2), "bc");
    EXPECT_EQ(stream.getCurrentOffset(), 3);
    EXPECT_EQ(stream.readChar(), -1);
    // At the end a block read returns 0, where readChar returns -1.
    EXPECT_EQ(stream.read(buffer, 10), 0);
}

TEST(StringInputStream, SkipEndsAtTheEndOfTheText) {
    TOVRStringInputStream stream(Gk_String("abc"));
    EXPECT_EQ(stream.skip(10), 3);
    EXPECT_EQ(stream.skip(10), 0);
}

TEST(StringInputStream, BadCountsAndPointersReadNothing) {
    TOVRStringInputStream stream(Gk_String("abc"));
    char buffer[4];
    EXPECT_EQ(stream.read(buffer, 0), 0);
    EXPECT_EQ(stream.read(buffer, -5), 0);
    // A null buffer gives -1, while a count of zero or less gives 0. None of these calls moves the
    // offset.
    EXPECT_EQ(stream.read(nullptr, 2), -1);
    EXPECT_EQ(stream.getCurrentOffset(), 0);
    EXPECT_EQ(ReadAllChars(stream), "abc");
}

TEST(StringInputStream, AddCharNeverMovesBeforeTheStart) {
    TOVRStringInputStream stream(Gk_String("abc"));
    EXPECT_TRUE(stream.add('x'));
    EXPECT_EQ(stream.getCurrentOffset(), 0);
    stream.readChar();
    stream.readChar();
    EXPECT_TRUE(stream.add('b'));
    EXPECT_EQ(stream.readChar(), 'b');
}

// Every counted byte is given back: a byte-form string exactly its bytes, a last NUL included,
// and a text-form string its characters and its terminator.
TEST(StringInputStream, AddGivesBackEveryCountedByte) {
    Gk_String text("ab\0cd", 5);
    text.append('\0');
    TOVRStringInputStream stream(text);
    EXPECT_EQ(ReadAllChars(stream), std::string("ab\0cd", 5));
    // The offset goes back by the counted bytes: from 5 to 3 for cd, and from 5 to 2 with the NUL
    // in front. The text form of b counts two, its terminator included, and so goes from 2 to 0.
    EXPECT_TRUE(stream.add(Gk_String("cd", 2)));
    EXPECT_EQ(ReadAllChars(stream), "cd");
    EXPECT_TRUE(stream.add(Gk_String("\0cd", 3)));
    EXPECT_EQ(stream.getCurrentOffset(), 2);
    EXPECT_TRUE(stream.add(Gk_String("b")));
    EXPECT_EQ(stream.getCurrentOffset(), 0);
    stream.setOffset(3);
    EXPECT_TRUE(stream.add(Gk_String("b\0", 2)));
    EXPECT_EQ(ReadAllChars(stream), std::string("\0cd", 3).insert(0, "b"));
    EXPECT_TRUE(stream.add(Gk_String("far too long for the stream")));
    EXPECT_EQ(stream.getCurrentOffset(), 0);
}

TEST(StringInputStream, SetOffsetIsClampedIntoTheText) {
    TOVRStringInputStream stream(Gk_String("abc"));
    stream.setOffset(1000);
    EXPECT_EQ(stream.getCurrentOffset(), 3);
    EXPECT_EQ(stream.readChar(), -1);
    stream.setOffset(-7);
    EXPECT_EQ(stream.getCurrentOffset(), 0);
    EXPECT_EQ(stream.readChar(), 'a');
}

TEST(StringInputStream, KeepsItsOwnCopyAndCannotBeDuplicated) {
    auto text = std::make_unique<Gk_String>("xyz");
    TOVRStringInputStream stream(*text);
    (*text)[0] = 'Q';
    text.reset();
    EXPECT_EQ(stream.duplicate(), nullptr);
    EXPECT_EQ(ReadAllChars(stream), "xyz");
}

// The last counted byte is taken as the terminator whatever it is.
TEST(StringInputStream, EmptyAndByteFormTexts) {
    // The braces are needed: with parentheses around Gk_String() this line would declare a
    // function.
    TOVRStringInputStream empty{Gk_String()};
    EXPECT_EQ(empty.available(), 0);
    EXPECT_EQ(empty.readChar(), -1);
    char buffer[4];
    EXPECT_EQ(empty.read(buffer, 4), 0);
    empty.setOffset(3);
    EXPECT_EQ(empty.getCurrentOffset(), 0);

    // Made with a length, this string counts three bytes and no terminator, so c is taken for it
    // and cannot be read.
    TOVRStringInputStream bytes(Gk_String("abc", 3));
    EXPECT_EQ(ReadAllChars(bytes), "ab");
}

TEST(StringOutputStream, ContentsTerminatesTheFirstText) {
    TOVRStringOutputStream stream;
    stream.writeChar('a');
    stream.write("b", 1);
    EXPECT_STREQ(stream.contents(), "ab");
    // contents has put a NUL behind ab, and cd goes after that. Read as a C string the text still
    // ends at ab, so contents belongs after the last write.
    stream.write("cd", 2);
    EXPECT_STREQ(stream.contents(), "ab");
}

TEST(StringOutputStream, KeepsEveryByteWritten) {
    TOVRStringOutputStream stream;
    EXPECT_EQ(stream.write("a\0b", 3), 3);
    EXPECT_EQ(stream.write("zz", 0), 0);
    EXPECT_EQ(stream.write("zz", -3), 0);
    EXPECT_EQ(stream.write(nullptr, 2), -1);
    stream.flush();
    stream.close();
    char const* text = stream.contents();
    EXPECT_EQ(std::memcmp(text, "a\0b\0", 4), 0);
}

TEST(StringOutputStream, EmptyStreamGivesTheEmptyText) {
    TOVRStringOutputStream stream;
    EXPECT_STREQ(stream.contents(), "");
}

} // namespace
