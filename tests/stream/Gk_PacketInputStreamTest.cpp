/*
 * Checks how a stream that fetches its source in packets serves reads, skips and moves back from
 * the bytes it holds. A ScriptedInputStream lies beneath it: its requests show when a fetch came
 * and how large it was, and givenBack shows which bytes returned. Because a fetch reads ahead, the
 * source stands past the stream's own offset, so unread bytes must go back before the source can
 * be placed elsewhere.
 */
#include "Gk_PacketInputStream.h"
#include "ByteStreamTestSupport.h"
#include "Gk_String.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Byte i is the digit i % 10, so a digit read back tells its offset modulo ten: Digits(12) is
// "012345678901".
std::string Digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>('0' + i % 10));
    return s;
}

TEST(PacketInputStream, OneFetchAsksForTheSizePlusOne) {
    ScriptedInputStream source(Digits(30));
    Gk_PacketInputStream stream(&source, 8);
    EXPECT_EQ(stream.getPacketSize(), 8);
    EXPECT_EQ(stream.readChar(), '0');
    EXPECT_EQ(source.requests, (std::vector<int>{9}));
    for (int i = 1; i < 10; ++i)
        stream.readChar();
    EXPECT_EQ(source.requests, (std::vector<int>{9, 9}));
}

// With a size of zero or less the stream reports its end though the source still holds three
// bytes. The empty request log shows that size zero does not lead to a fetch of 0 + 1 bytes.
TEST(PacketInputStream, PacketSizeZeroNeverReads) {
    ScriptedInputStream source("abc");
    Gk_PacketInputStream stream(&source, 0);
    char buffer[4];
    EXPECT_EQ(stream.read(buffer, 4), -1);
    EXPECT_EQ(stream.readChar(), -1);
    EXPECT_TRUE(source.requests.empty());
    Gk_PacketInputStream negative(&source, -5);
    EXPECT_EQ(negative.readChar(), -1);
}

TEST(PacketInputStream, EmptySourceGivesTheEnd) {
    for (int end : {0, -1}) {
        ScriptedInputStream source("");
        source.endResult = end;
        Gk_PacketInputStream stream(&source, 16);
        char buffer[4];
        EXPECT_EQ(stream.read(buffer, 4), -1);
        EXPECT_EQ(stream.readChar(), -1);
        EXPECT_EQ(stream.available(), 0);
        EXPECT_EQ(stream.getCurrentOffset(), 0);
    }
}

TEST(PacketInputStream, ReadCrossesPacketsAndReturnsWhatWasLeft) {
    std::string const bytes = Digits(100);
    ScriptedInputStream source(bytes);
    Gk_PacketInputStream stream(&source, 7);
    char buffer[100];
    // Packets hold 8 bytes, so 50 bytes take six whole packets and two bytes of a seventh; the six
    // left there must open the next read.
    EXPECT_EQ(stream.read(buffer, 50), 50);
    EXPECT_EQ(std::string(buffer, 50), bytes.substr(0, 50));
    EXPECT_EQ(stream.getCurrentOffset(), 50);
    EXPECT_EQ(stream.read(buffer, 0), 0);
    EXPECT_EQ(stream.read(buffer, 100), 50);
    EXPECT_EQ(std::string(buffer, 50), bytes.substr(50));
    EXPECT_EQ(stream.read(buffer, 100), -1);
    EXPECT_EQ(stream.read(buffer, -1), 0);
    EXPECT_EQ(stream.read(nullptr, 3), -1);
}

TEST(PacketInputStream, SkipWalksThePacketsAndMovesBackInsideOne) {
    ScriptedInputStream source(Digits(40));
    Gk_PacketInputStream stream(&source, 9);
    // Packets hold ten bytes, so offset 25 lies in the third, which spans 20 to 29. After '3' is
    // read the offset is 24, which leaves four bytes to move back over.
    EXPECT_EQ(stream.skip(25), 25);
    EXPECT_EQ(stream.readChar(), '5');
    EXPECT_EQ(stream.skip(-3), -3);
    EXPECT_EQ(stream.readChar(), '3');
    // Back past the packet's start stops at the start.
    EXPECT_EQ(stream.skip(-100), -4);
    EXPECT_EQ(stream.readChar(), '0');
    EXPECT_EQ(stream.skip(100), 19);
    EXPECT_EQ(stream.skip(1), -1);
}

TEST(PacketInputStream, AvailableAddsTheSourceAndSaturates) {
    ScriptedInputStream source(Digits(30));
    Gk_PacketInputStream stream(&source, 9);
    stream.readChar();
    EXPECT_EQ(stream.available(), 29);
    // The nine bytes still held would overflow an int on top of INT_MAX, so the sum must stop
    // there.
    source.reportedAvailable = INT_MAX;
    EXPECT_EQ(stream.available(), INT_MAX);
}

TEST(PacketInputStream, AddInsideThePacketMovesBack) {
    ScriptedInputStream source("abcdef");
    Gk_PacketInputStream stream(&source, 9);
    stream.readChar();
    stream.readChar();
    stream.readChar();
    EXPECT_TRUE(stream.add(Gk_String("bc", 2)));
    EXPECT_TRUE(stream.add('a'));
    EXPECT_TRUE(source.givenBack.empty());
    EXPECT_EQ(ReadAllChars(stream), "abcdef");
    // A text-form string gives back its terminator too.
    stream.setOffset(3);
    source.givenBack.clear();
    EXPECT_EQ(stream.readChar(), 'd');
    EXPECT_EQ(stream.readChar(), 'e');
    // The string counts two bytes, 'e' and its NUL, so the position goes back over 'd' as well.
    // The packet keeps its own bytes, so "def" follows without a NUL.
    EXPECT_TRUE(stream.add(Gk_String("e")));
    EXPECT_TRUE(source.givenBack.empty());
    EXPECT_EQ(ReadAllChars(stream), "def");
}

// The bytes given back and the unread rest go back in one block of their exact lengths, a
// trailing NUL in the rest included.
TEST(PacketInputStream, AddBeforeThePacketJoinsExactly) {
    std::string const bytes("abcdefg\0xyz", 11);
    ScriptedInputStream source(bytes);
    Gk_PacketInputStream stream(&source, 3);
    for (int i = 0; i < 5; ++i)
        stream.readChar();
    // The packets are "abcd" and "efg\0", and one byte of the second is read. Three bytes reach
    // back past its start, so they are joined to the unread "fg\0" and six bytes go back, taking
    // the source from 8 to 2.
    EXPECT_TRUE(stream.add(Gk_String("cde", 3)));
    ASSERT_EQ(source.givenBack.size(), 1u);
    EXPECT_EQ(source.givenBack[0], std::string("cdefg\0", 6));
    EXPECT_EQ(ReadAllChars(stream), bytes.substr(2));
}

TEST(PacketInputStream, AddCharBeforeThePacket) {
    ScriptedInputStream source("abcdefgh");
    Gk_PacketInputStream stream(&source, 3);
    for (int i = 0; i < 4; ++i)
        stream.readChar();
    EXPECT_EQ(stream.readChar(), 'e');
    stream.add('e');
    EXPECT_TRUE(stream.add('d'));
    ASSERT_EQ(source.givenBack.size(), 1u);
    EXPECT_EQ(source.givenBack[0], "defgh");
    EXPECT_EQ(ReadAllChars(stream), "defgh");
}

TEST(PacketInputStream, AddWithoutASourceFails) {
    Gk_PacketInputStream stream(nullptr, 4);
    EXPECT_EQ(stream.readChar(), -1);
    // A string of no bytes succeeds without a source, but "" in text form counts its terminator, a
    // byte with nowhere to go.
    EXPECT_TRUE(stream.add(Gk_String()));
    EXPECT_FALSE(stream.add(Gk_String("")));
    EXPECT_FALSE(stream.add('x'));
    EXPECT_FALSE(stream.add(Gk_String("xy")));
    EXPECT_EQ(stream.available(), 0);
}

TEST(PacketInputStream, SetOffsetGivesTheRestBackFirst) {
    ScriptedInputStream source(Digits(20));
    Gk_PacketInputStream stream(&source, 9);
    stream.readChar();
    stream.readChar();
    EXPECT_EQ(stream.getCurrentOffset(), 2);
    // The source is at 10, eight bytes ahead of the stream. Giving those eight back takes it to 2,
    // and then it is placed at 15.
    stream.setOffset(15);
    ASSERT_EQ(source.givenBack.size(), 1u);
    EXPECT_EQ(source.givenBack[0], Digits(10).substr(2));
    EXPECT_EQ(stream.getCurrentOffset(), 15);
    EXPECT_EQ(ReadAllChars(stream), "56789");
}

TEST(PacketInputStream, ReFillCompactsOnlyAfter2000Bytes) {
    std::string const bytes = Digits(5000);
    ScriptedInputStream source(bytes);
    Gk_PacketInputStream stream(&source, 3000);
    for (int i = 0; i < 2000; ++i)
        stream.readChar();
    stream.reFill();
    int position = 2000;
    int length = 0;
    char* packet = stream.getCurrentPacket(position, length);
    EXPECT_EQ(position, 2000);
    EXPECT_EQ(length, 3001);
    EXPECT_EQ(std::string(packet, 3001), bytes.substr(0, 3001));

    stream.readChar();
    // The 2001st byte passes the limit: the 1000 unread bytes move to the front and the 1999 left
    // in the source join them, 2999 in all. The stream's offset must not change with the packet's
    // start.
    stream.reFill();
    position = 0;
    packet = stream.getCurrentPacket(position, length);
    EXPECT_EQ(length, 2999);
    EXPECT_EQ(std::string(packet, 2999), bytes.substr(2001));
    EXPECT_EQ(stream.getCurrentOffset(), 2001);
    EXPECT_EQ(stream.readChar(), bytes[2001]);
}

TEST(PacketInputStream, ReFillAtTheEndOfTheSourceChangesNothing) {
    std::string const bytes = Digits(3001);
    ScriptedInputStream source(bytes);
    Gk_PacketInputStream stream(&source, 3000);
    for (int i = 0; i < 2001; ++i)
        stream.readChar();
    stream.reFill();
    EXPECT_EQ(stream.getCurrentOffset(), 2001);
    EXPECT_EQ(ReadAllChars(stream), bytes.substr(2001));
}

TEST(PacketInputStream, GetCurrentPacketRefillsAtItsEnd) {
    ScriptedInputStream source("abcdefgh");
    Gk_PacketInputStream stream(&source, 3);
    int position = 0;
    int length = -1;
    char* packet = stream.getCurrentPacket(position, length);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(std::string(packet, 4), "abcd");
    // A position at the packet's end asks for the next packet, and both arguments are rewritten;
    // once the source is used up, length 0 tells the end.
    position = 4;
    packet = stream.getCurrentPacket(position, length);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(std::string(packet, static_cast<std::size_t>(length)), "efgh");
    position = 4;
    stream.getCurrentPacket(position, length);
    EXPECT_EQ(length, 0);
}

TEST(PacketInputStream, SetCurrentPacketReplacesTheBytesHeld) {
    ScriptedInputStream source("");
    Gk_PacketInputStream stream(&source, 3);
    Gk_String packet("xyz", 3);
    EXPECT_EQ(stream.setCurrentPacket(packet), 3);
    EXPECT_EQ(stream.readChar(), 'x');
    EXPECT_EQ(stream.readChar(), 'y');
    // Two bytes were read, so position 2 carries over and 'p' and 'q' are not served.
    Gk_String longer("pqrs", 4);
    EXPECT_EQ(stream.setCurrentPacket(longer), 4);
    EXPECT_EQ(ReadAllChars(stream), "rs") << "the position stays where it was";
}

TEST(PacketInputStream, CannotBeDuplicated) {
    ScriptedInputStream source("abc");
    Gk_PacketInputStream stream(&source, 3);
    EXPECT_EQ(stream.duplicate(), nullptr);
}

TEST(PacketInputStream, HugePacketSizeIsCapped) {
    ScriptedInputStream source("abc");
    Gk_PacketInputStream stream(&source, INT_MAX);
    EXPECT_EQ(stream.getPacketSize(), INT_MAX);
    EXPECT_EQ(ReadAllChars(stream), "abc");
    // The size is reported as given, but the fetch uses the cap, since INT_MAX + 1 would overflow
    // an int.
    EXPECT_EQ(source.requests.front(), Gk_PacketInputStream::kMaxPacketSize + 1);
}

} // namespace
