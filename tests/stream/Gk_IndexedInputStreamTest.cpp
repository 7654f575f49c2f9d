#include "Gk_IndexedInputStream.h"
#include "ByteStreamTestSupport.h"
#include "Gk_String.h"
#include "TOVRStringInputStream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(IndexedInputStream, CountsLinesReadAndGivenBack) {
    TOVRStringInputStream source(Gk_String("one\ntwo\nthree"));
    Gk_IndexedInputStream stream(&source);
    EXPECT_EQ(stream.getLineNumber(), 0);
    for (int i = 0; i < 8; ++i)
        stream.readChar();
    EXPECT_EQ(stream.getLineNumber(), 2);
    EXPECT_TRUE(stream.add('\n'));
    EXPECT_EQ(stream.getLineNumber(), 1);
    EXPECT_EQ(stream.readChar(), '\n');
    EXPECT_EQ(stream.getLineNumber(), 2);
}

TEST(IndexedInputStream, BlockReadsAndBytesGivenBackCount) {
    TOVRStringInputStream source(Gk_String("a\nb\nc\nd"));
    Gk_IndexedInputStream stream(&source);
    char buffer[16];
    EXPECT_EQ(stream.read(buffer, 5), 5);
    EXPECT_EQ(stream.getLineNumber(), 2);
    EXPECT_TRUE(stream.add(Gk_String("b\nc", 3)));
    EXPECT_EQ(stream.getLineNumber(), 1);
    EXPECT_EQ(source.getCurrentOffset(), 2);
    EXPECT_EQ(stream.read(buffer, 16), 5);
    EXPECT_EQ(stream.getLineNumber(), 3);
    EXPECT_EQ(stream.read(buffer, 16), 0);
    EXPECT_EQ(stream.getLineNumber(), 3);
}

// Every counted byte goes back: a byte-form string whose last byte is NUL loses none, and a
// text-form string gives back its terminator too.
TEST(IndexedInputStream, GivesBackEveryCountedByte) {
    std::string const bytes("x\na\nb\0", 6);
    ScriptedInputStream source(bytes);
    Gk_IndexedInputStream stream(&source);
    char buffer[8];
    EXPECT_EQ(stream.read(buffer, 6), 6);
    EXPECT_EQ(stream.getLineNumber(), 2);
    EXPECT_TRUE(stream.add(Gk_String("a\nb\0", 4)));
    EXPECT_EQ(source.givenBack.back(), std::string("a\nb\0", 4));
    EXPECT_EQ(source.position, 2);
    EXPECT_EQ(stream.getLineNumber(), 1);
    EXPECT_TRUE(stream.add(Gk_String("\n")));
    EXPECT_EQ(source.givenBack.back(), std::string("\n\0", 2));
    EXPECT_EQ(source.position, 0);
    EXPECT_EQ(stream.getLineNumber(), 0);
}

// A copy of a stream made by duplicate() owns the wrapped duplicate with it: the copy reads on
// after the original is gone, and whichever goes last frees the duplicate.
TEST(IndexedInputStream, CopiesShareTheOwnedDuplicate) {
    ScriptedInputStream source("a\nb\nc\n");
    Gk_IndexedInputStream stream(&source);
    stream.readChar();
    std::unique_ptr<TOVRInputStream> original(stream.duplicate());
    ASSERT_NE(original, nullptr);
    auto* indexed = dynamic_cast<Gk_IndexedInputStream*>(original.get());
    ASSERT_NE(indexed, nullptr);
    Gk_IndexedInputStream copy(*indexed);
    Gk_IndexedInputStream assigned(nullptr);
    assigned = *indexed;
    original.reset();
    EXPECT_EQ(copy.readChar(), '\n');
    EXPECT_EQ(copy.getLineNumber(), 1);
    EXPECT_EQ(assigned.readChar(), 'b');
    {
        Gk_IndexedInputStream inner(copy);
        copy = Gk_IndexedInputStream(nullptr);
        EXPECT_EQ(inner.readChar(), '\n');
    }
    EXPECT_EQ(ReadAllChars(assigned), "c\n");
    EXPECT_EQ(copy.getInner(), nullptr);
    // The original stream's own source was never touched by the duplicates.
    EXPECT_EQ(ReadAllChars(stream), "\nb\nc\n");
}

// Assigning a stream that wraps the owned duplicate without owning it keeps the duplicate alive.
TEST(IndexedInputStream, AssignmentFromAStreamOverTheOwnedDuplicateKeepsIt) {
    ScriptedInputStream source("xyz");
    Gk_IndexedInputStream stream(&source);
    std::unique_ptr<TOVRInputStream> duplicate(stream.duplicate());
    auto& owner = dynamic_cast<Gk_IndexedInputStream&>(*duplicate);
    Gk_IndexedInputStream borrower(owner.getInner());
    owner = borrower;
    EXPECT_EQ(owner.readChar(), 'x');
    EXPECT_EQ(owner.readChar(), 'y');
}

TEST(IndexedInputStream, CopySharesTheStreamAndTheCount) {
    TOVRStringInputStream source(Gk_String("x\ny"));
    Gk_IndexedInputStream stream(&source);
    stream.readChar();
    stream.readChar();
    Gk_IndexedInputStream copy(stream);
    EXPECT_EQ(copy.getLineNumber(), 1);
    EXPECT_EQ(copy.readChar(), 'y');
    EXPECT_EQ(stream.readChar(), -1);
}

} // namespace
