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

TEST(IndexedInputStream, BlockReadsAndTextsGivenBackCount) {
    TOVRStringInputStream source(Gk_String("a\nb\nc\nd"));
    Gk_IndexedInputStream stream(&source);
    char buffer[16];
    EXPECT_EQ(stream.read(buffer, 5), 5);
    EXPECT_EQ(stream.getLineNumber(), 2);
    EXPECT_TRUE(stream.add(Gk_String("b\nc")));
    EXPECT_EQ(stream.getLineNumber(), 1);
    EXPECT_EQ(source.getCurrentOffset(), 2);
    EXPECT_EQ(stream.read(buffer, 16), 5);
    EXPECT_EQ(stream.getLineNumber(), 3);
    EXPECT_EQ(stream.read(buffer, 16), 0);
    EXPECT_EQ(stream.getLineNumber(), 3);
}

TEST(IndexedInputStream, SkippedLinesAreNotCounted) {
    TOVRStringInputStream source(Gk_String("a\nb\nc"));
    Gk_IndexedInputStream stream(&source);
    EXPECT_EQ(stream.skip(4), 4);
    EXPECT_EQ(stream.getLineNumber(), 0);
    EXPECT_EQ(stream.available(), 1);
    EXPECT_EQ(stream.getCurrentOffset(), 4);
}

TEST(IndexedInputStream, WithoutAWrappedStreamOnlyTheCountChanges) {
    Gk_IndexedInputStream stream(nullptr);
    EXPECT_EQ(stream.readChar(), -1);
    char buffer[2];
    EXPECT_EQ(stream.read(buffer, 2), -1);
    EXPECT_EQ(stream.available(), 0);
    EXPECT_EQ(stream.skip(3), 0);
    EXPECT_TRUE(stream.add(Gk_String("\n\n")));
    EXPECT_EQ(stream.getLineNumber(), -2);
    int position = 0;
    int length = 0;
    EXPECT_EQ(stream.getCurrentPacket(position, length), nullptr);
}

TEST(IndexedInputStream, DuplicateReadsOnIndependentlyAndOwnsItsSource) {
    ScriptedInputStream source("a\nb\nc\n");
    Gk_IndexedInputStream stream(&source);
    stream.readChar();
    stream.readChar();
    std::unique_ptr<TOVRInputStream> copy(stream.duplicate());
    ASSERT_NE(copy, nullptr);
    auto& indexed = dynamic_cast<Gk_IndexedInputStream&>(*copy);
    EXPECT_EQ(indexed.getLineNumber(), 1);
    EXPECT_EQ(ReadAllChars(indexed), "b\nc\n");
    EXPECT_EQ(indexed.getLineNumber(), 3);
    EXPECT_EQ(stream.getLineNumber(), 1);
    EXPECT_EQ(ReadAllChars(stream), "b\nc\n");
}

TEST(IndexedInputStream, DuplicateOfAStreamThatCannotBeDuplicatedIsNull) {
    TOVRStringInputStream source(Gk_String("abc"));
    Gk_IndexedInputStream stream(&source);
    EXPECT_EQ(stream.duplicate(), nullptr);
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
