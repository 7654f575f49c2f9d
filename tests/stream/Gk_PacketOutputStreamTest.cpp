/*
 * Checks when a stream that collects small writes passes them on to its sink, and that their order
 * survives. A RecordingOutputStream keeps each write it receives as one block, so the tests see
 * how bytes were grouped as well as what arrived. Bytes held reach the sink when room runs out,
 * before a long block, or on flush and flushBuffer; closing or destroying the stream does not send
 * them.
 */
#include "Gk_PacketOutputStream.h"
#include "ByteStreamTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(PacketOutputStream, CollectsThenWritesLongBlocksStraightOn) {
    RecordingOutputStream sink;
    Gk_PacketOutputStream stream(&sink, 4);
    stream.write("ab", 2);
    stream.write("c", 1);
    EXPECT_TRUE(sink.blocks.empty());
    // Six bytes exceed the size of 4, so they go on as their own block, but the three held must be
    // written first or the order would break.
    stream.write("DEFGHI", 6);
    EXPECT_EQ(sink.blocks, (std::vector<std::string>{"abc", "DEFGHI"}));
}

TEST(PacketOutputStream, SingleBytesKeepTheirPlace) {
    RecordingOutputStream sink;
    Gk_PacketOutputStream stream(&sink, 4);
    stream.writeChar('x');
    stream.write("yz", 2);
    stream.writeChar('w');
    stream.write('v');
    stream.write("uts", 3);
    stream.writeChar('r');
    stream.flush();
    EXPECT_EQ(sink.text, "xyzwvutsr");
    EXPECT_EQ(sink.flushes, 1);
}

TEST(PacketOutputStream, DestructionWritesNothing) {
    RecordingOutputStream sink;
    {
        Gk_PacketOutputStream stream(&sink, 16);
        stream.write("lost", 4);
        stream.writeChar('!');
    }
    EXPECT_TRUE(sink.blocks.empty());
    EXPECT_EQ(sink.flushes, 0);
}

TEST(PacketOutputStream, FlushBufferWritesWithoutFlushingAndCloseDoesNotFlush) {
    RecordingOutputStream sink;
    Gk_PacketOutputStream stream(&sink, 16);
    stream.write("abc", 3);
    // Closing reaches the sink while "abc" is still held, so a caller that needs those bytes
    // written must flush before closing.
    stream.close();
    EXPECT_EQ(sink.closes, 1);
    EXPECT_TRUE(sink.blocks.empty());
    EXPECT_EQ(stream.flushBuffer(), 3);
    EXPECT_EQ(sink.text, "abc");
    EXPECT_EQ(sink.flushes, 0);
}

TEST(PacketOutputStream, SizeBelowOneHoldsOneByte) {
    for (int size : {0, -3}) {
        RecordingOutputStream sink;
        Gk_PacketOutputStream stream(&sink, size);
        stream.writeChar('a');
        stream.writeChar('b');
        stream.writeChar('c');
        // By the third byte the first two have gone out as one block, and 'c' waits for the flush.
        EXPECT_EQ(sink.blocks, (std::vector<std::string>{"ab"})) << size;
        stream.flush();
        EXPECT_EQ(sink.text, "abc") << size;
    }
}

TEST(PacketOutputStream, BadCountsAndNoSink) {
    RecordingOutputStream sink;
    Gk_PacketOutputStream stream(&sink, 4);
    EXPECT_EQ(stream.write("abc", 0), 0);
    EXPECT_EQ(stream.write("abc", -1), 0);
    EXPECT_EQ(stream.write(nullptr, 3), -1);
    stream.flush();
    EXPECT_EQ(sink.text, "");

    // Without a sink nothing is written anywhere: a long block is dropped at once (0 written),
    // bytes collected are dropped when the buffer is written on, and nothing is left to write.
    Gk_PacketOutputStream dropping(nullptr, 2);
    EXPECT_EQ(dropping.write("abcdef", 6), 0);
    // The result counts bytes taken in, not bytes delivered: 'x' gives 1 here, though flushBuffer
    // then reports 0 written.
    EXPECT_EQ(dropping.writeChar('x'), 1);
    EXPECT_EQ(dropping.write("y", 1), 1);
    EXPECT_EQ(dropping.flushBuffer(), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(dropping.writeChar('z'), 1);
    dropping.flush();
    EXPECT_EQ(dropping.flushBuffer(), 0);
    dropping.close();
    EXPECT_EQ(dropping.getInner(), nullptr);
}

// Whatever the mix of sizes, the bytes arrive whole and in order.
TEST(PacketOutputStream, RandomWritesArriveInOrder) {
    // The fixed seed repeats the same writes on each run. Lengths of 0 to 119 against a size of 37
    // mix empty, collected and long blocks, and single bytes go through writeChar so that both
    // ways in share the buffer.
    std::mt19937 random(7);
    RecordingOutputStream sink;
    Gk_PacketOutputStream stream(&sink, 37);
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        std::string block(random() % 120, 'a');
        for (char& c : block)
            c = static_cast<char>('a' + random() % 26);
        if (block.size() == 1)
            stream.writeChar(block[0]);
        else
            stream.write(block.data(), static_cast<int>(block.size()));
        expected += block;
    }
    stream.flush();
    EXPECT_EQ(sink.text, expected);
}

} // namespace
