// blast and blastdecompressFile: the header errors, literals and copies, the 4096-byte output
// windows and the ring they form, running out of input anywhere, bad distances, failing output,
// concurrent decodes and the file driver.
#include "TOVRBlast.h"

#include "StreamTestSupport.h"
#include "TOVRBlastTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Serves a buffer in blocks whose sizes cycle through a list; counts the calls.
struct Source {
    // With the default size the whole buffer goes out in the first call.
    explicit Source(Bytes data, std::vector<unsigned> sizes = {1u << 30})
        : bytes(std::move(data)), blockSizes(std::move(sizes)) {}
    // The input callback: it points buf at the next block and returns its length, or 0 at the end.
    // The block stays valid until the next call, which reuses the storage. Calls and ends are
    // counted so that tests can check how often the decoder asks.
    static unsigned Pull(void* context, unsigned char** buf) {
        Source* s = static_cast<Source*>(context);
        ++s->calls;
        if (s->position >= s->bytes.size()) {
            ++s->ends;
            return 0;
        }
        // The sizes are used in turn, so {1, 3, 64} serves 1, 3, 64, 1 and so on. The last block
        // is cut to what is left. A size of 0 in the list would look like the end of the input.
        unsigned const wanted = s->blockSizes[s->next++ % s->blockSizes.size()];
        unsigned const n =
            static_cast<unsigned>(std::min<std::size_t>(wanted, s->bytes.size() - s->position));
        // A copy of its own, so that a read beyond the block shows under the sanitizer.
        s->block.assign(s->bytes.begin() + s->position, s->bytes.begin() + s->position + n);
        s->position += n;
        *buf = s->block.data();
        return n;
    }
    Bytes bytes;
    std::vector<unsigned> blockSizes;
    Bytes block;
    std::size_t position = 0;
    std::size_t next = 0;
    int calls = 0;
    int ends = 0;
};

// Collects the output and the size of every delivery; fails the delivery numbered failAt.
struct Sink {
    static int Push(void* context, unsigned char* bytes, unsigned length) {
        Sink* s = static_cast<Sink*>(context);
        // Recorded before the failure check, so a refused delivery counts in sizes although its
        // bytes are not kept.
        s->sizes.push_back(length);
        // failAt counts from 1. Its default 0 never matches, because sizes already holds the
        // current delivery.
        if (static_cast<int>(s->sizes.size()) == s->failAt) return 1;
        // Copied at once, since the decoder writes its next window into the same buffer.
        s->bytes.insert(s->bytes.end(), bytes, bytes + length);
        return 0;
    }
    Bytes bytes;
    std::vector<unsigned> sizes;
    int failAt = 0;
};

int Decode(Source& source, Sink& sink) {
    return blast(&Source::Pull, &source, &Sink::Push, &sink);
}

Bytes Text(std::size_t size, unsigned seed) {
    // Few and recurring words give the encoder plenty to copy, and the occasional random number
    // breaks the pattern. The modulus 13 further down is the number of words and has to change
    // with the list.
    static char const* const words[] = {
        "CARTESIAN_POINT",    "(", ")", "#", "12", ",", "0.", "'", "=", ";\n", "DIRECTION",
        "AXIS2_PLACEMENT_3D", "  "};
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < size) {
        // The engine is seeded by the caller, so the same size and seed give the same bytes in
        // every run.
        std::string const w = rng() % 7 == 0 ? std::to_string(rng()) : words[rng() % 13];
        out.insert(out.end(), w.begin(), w.end());
    }
    // The last word may run past the size; the surplus is cut here.
    out.resize(size);
    return out;
}

// Bytes with hardly any repetition, so a copy from the wrong distance is very likely to show as a
// difference.
Bytes Random(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out(size);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(rng());
    return out;
}

// Every delivery but the last is a full window, and the last is not empty.
void ExpectWindows(std::vector<unsigned> const& sizes) {
    // Written as i + 1 < size because size - 1 would wrap around for an empty list, which is a
    // valid result when nothing was decoded.
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], 4096u) << "delivery " << i;
    if (!sizes.empty()) {
        EXPECT_GE(sizes.back(), 1u);
        EXPECT_LE(sizes.back(), 4096u);
    }
}

} // namespace

TEST(TOVRBlast, HeaderWithoutDataRunsOutOfInput) {
    Source source({0, 6});
    Sink sink;
    // The header is valid, so the result is 2 for input that has run out, not one of the negative
    // header errors.
    EXPECT_EQ(Decode(source, sink), 2);
    EXPECT_TRUE(sink.sizes.empty());
}

TEST(TOVRBlast, BadHeadersFailBeforeAnyOutput) {
    // The first byte must be 0 or 1, otherwise the result is -1; the second must be 4, 5 or 6,
    // otherwise -2. An input that ends within the header gives 2. The bytes after a bad header are
    // there to show that they are not decoded.
    struct Case {
        Bytes input;
        int result;
    } const cases[] = {
        {{2, 6, 0xFF, 0xFF}, -1}, {{0xFF, 4}, -1}, {{0, 3, 0xFF}, -2},
        {{1, 7, 0xFF}, -2},       {{0}, 2},        {{}, 2},
    };
    for (Case const& c : cases) {
        Source source(c.input);
        Sink sink;
        EXPECT_EQ(Decode(source, sink), c.result);
        EXPECT_TRUE(sink.sizes.empty());
    }
}

TEST(TOVRBlast, DecodesTheFormatsOwnExample) {
    // Raw literals, dictionary 4: "AI" and a copy of eleven bytes at distance 2.
    Source source({0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f});
    Sink sink;
    EXPECT_EQ(Decode(source, sink), 0);
    // 2 literals and 11 copied bytes make 13 characters. The copy is longer than its distance, so
    // it goes on reading what it has itself produced.
    EXPECT_EQ(std::string(sink.bytes.begin(), sink.bytes.end()), "AIAIAIAIAIAIA");
    EXPECT_EQ(source.calls, 1) << "no input is asked for after the end code";
}

TEST(TOVRBlast, CopyRepeatsWhatItHasJustWritten) {
    for (int mode : {0, 1}) {
        tovrtest::ImplodeEncoder e(mode, 6);
        e.Start();
        e.Literal('a');
        // With distance 1 each copied byte is the source of the next. A block copy of ten bytes
        // would read nine that aren't written yet.
        e.Copy(10, 1);
        e.End();
        Source source(e.Finish());
        Sink sink;
        EXPECT_EQ(Decode(source, sink), 0);
        EXPECT_EQ(std::string(sink.bytes.begin(), sink.bytes.end()), std::string(11, 'a'));
    }
}

TEST(TOVRBlast, LengthTwoTakesTwoLowDistanceBitsAndLongestDistancesFollowTheDictionary) {
    for (int dict : {4, 5, 6}) {
        // Six high bits and as many low bits as the dictionary number form the distance: 64 << 4 =
        // 1024, 64 << 5 = 2048 and 64 << 6 = 4096. For length 2 there are only two low bits, hence
        // 64 << 2 = 256. Just as many literals are written first as the longest distance needs.
        std::size_t const longest = std::size_t(64) << dict;
        Bytes const data = Random(longest, 7);
        tovrtest::ImplodeEncoder e(1, dict);
        e.Start();
        for (std::uint8_t b : data)
            e.Literal(b);
        e.Copy(2, 256);           // the farthest a copy of two reaches, whatever the dictionary
        e.Copy(3, longest);       // the farthest any other copy reaches
        e.Copy(518, longest - 1); // the longest copy
        e.End();
        Source source(e.Finish());
        Sink sink;
        ASSERT_EQ(Decode(source, sink), 0) << dict;
        Bytes expected = data;
        // Repeats the copies by their definition, one byte at a time. The size grows with each
        // byte, so the index moves along and copies that overlap themselves come out right.
        for (auto [len, dist] :
             {std::pair<int, std::size_t>{2, 256}, {3, longest}, {518, longest - 1}})
            for (int i = 0; i < len; ++i)
                expected.push_back(expected[expected.size() - dist]);
        EXPECT_EQ(sink.bytes, expected) << dict;
        ExpectWindows(sink.sizes);
    }
}

TEST(TOVRBlast, DistanceBeyondTheOutputDeliversWhatCameBefore) {
    tovrtest::ImplodeEncoder e(0, 4);
    e.Start();
    e.Literal('x');
    e.Literal('y');
    // Only two bytes exist, so distance 3 points before the start of the output. The decoder gives
    // -3 after delivering "xy", and the z behind the bad copy is never reached.
    e.Copy(3, 3);
    e.Literal('z');
    e.End();
    Source source(e.Finish());
    Sink sink;
    EXPECT_EQ(Decode(source, sink), -3);
    EXPECT_EQ(std::string(sink.bytes.begin(), sink.bytes.end()), "xy");
}

TEST(TOVRBlast, AfterTheFirstWindowACopyReachesIntoTheRing) {
    // 5000 bytes, then a copy 4096 back: its bytes lie in the part of the first window that the
    // second has not yet overwritten, and in the second itself.
    Bytes const data = Random(5000, 11);
    tovrtest::ImplodeEncoder e(0, 6);
    e.Start();
    for (std::uint8_t b : data)
        e.Literal(b);
    // Starts at output byte 5000 and reads from byte 904. In a ring of 4096 bytes both fall on the
    // same slot, 5000 - 4096 = 904, so each old byte has to be read before the new one is stored
    // there.
    e.Copy(518, 4096);
    e.Copy(300, 4000);
    e.End();
    Source source(e.Finish());
    Sink sink;
    ASSERT_EQ(Decode(source, sink), 0);
    Bytes expected = data;
    for (auto [len, dist] : {std::pair<int, std::size_t>{518, 4096}, {300, 4000}})
        for (int i = 0; i < len; ++i)
            expected.push_back(expected[expected.size() - dist]);
    EXPECT_EQ(sink.bytes, expected);
    ExpectWindows(sink.sizes);
}

TEST(TOVRBlast, OutputOfWholeWindowsEndsWithoutAnEmptyDelivery) {
    // 3 x 4096 = 12288 bytes. When the end code comes, the third window has already gone out and
    // nothing is pending, so no delivery of length 0 may follow.
    Bytes const data = Text(3 * 4096, 5);
    Source source(tovrtest::ImplodeEncoder(1, 5).Encode(data.data(), data.size()));
    Sink sink;
    EXPECT_EQ(Decode(source, sink), 0);
    EXPECT_EQ(sink.bytes, data);
    EXPECT_EQ(sink.sizes, (std::vector<unsigned>{4096, 4096, 4096}));
}

TEST(TOVRBlast, FailingOutputStopsAtOnce) {
    Bytes const data = Text(20000, 6);
    Bytes const stream = tovrtest::ImplodeEncoder(1, 6).Encode(data.data(), data.size());
    for (int failAt : {1, 2}) {
        Source source(stream);
        Sink sink;
        sink.failAt = failAt;
        EXPECT_EQ(Decode(source, sink), 1);
        // The refused delivery is the last one: nothing is pushed after the callback has reported
        // a failure, not even on the way out.
        EXPECT_EQ(sink.sizes.size(), static_cast<std::size_t>(failAt));
    }
    // A failure of the last, partial delivery turns success into 1.
    Source source(stream);
    Sink sink;
    // 20000 bytes are four full windows, 16384 bytes, and a rest of 3616. The fifth delivery is
    // thus the one made after the end code. The check below guards this arithmetic against a
    // change of the data size.
    sink.failAt = 5;
    ASSERT_EQ(data.size() / 4096, 4u);
    EXPECT_EQ(Decode(source, sink), 1);
}

TEST(TOVRBlast, RoundTripsInAnyInputBlocks) {
    // Both literal modes and all three dictionaries occur. The empty data at the end makes a
    // stream without a single output byte, which must decode with 0 and no delivery.
    struct Case {
        int mode;
        int dict;
        Bytes data;
    } const cases[] = {
        {0, 4, Text(100000, 1)}, {1, 5, Text(70000, 2)},  {1, 6, Random(30000, 3)},
        {0, 6, Random(9000, 4)}, {1, 4, Bytes(50000, 0)}, {0, 5, {}},
    };
    // The whole stream at once, single bytes, and two uneven cycles, so that codes are split
    // across blocks at many different places.
    std::vector<std::vector<unsigned>> const blockings = {
        {1u << 30}, {1}, {1, 2, 3, 5, 8, 13}, {4095, 1, 16384, 7}};
    for (Case const& c : cases) {
        Bytes const stream =
            tovrtest::ImplodeEncoder(c.mode, c.dict).Encode(c.data.data(), c.data.size());
        for (auto const& sizes : blockings) {
            Source source(stream, sizes);
            Sink sink;
            ASSERT_EQ(Decode(source, sink), 0) << c.mode << c.dict;
            EXPECT_EQ(sink.bytes, c.data);
            ExpectWindows(sink.sizes);
        }
    }
}

TEST(TOVRBlast, EveryTruncationRunsOutOfInputAfterTheBytesItCouldDecode) {
    Bytes const data = Text(6000, 9);
    for (int mode : {0, 1}) {
        Bytes const stream = tovrtest::ImplodeEncoder(mode, 4).Encode(data.data(), data.size());
        // Stops one short of the full stream, so each input here lacks at least its last byte; cut
        // 0 is the empty input.
        for (std::size_t cut = 0; cut < stream.size(); ++cut) {
            Bytes const part(stream.begin(), stream.begin() + static_cast<long>(cut));
            Bytes expected;
            // The result and the bytes for each cut come from the reference decoder, so the test
            // needn't work out by hand which symbols were still complete.
            int const reference = tovrtest::ReferenceBlast(part.data(), part.size(), expected);
            Source source(part, {1, 3, 64});
            Sink sink;
            ASSERT_EQ(Decode(source, sink), reference) << cut;
            ASSERT_EQ(sink.bytes, expected) << cut;
            // Once the input has ended it is not asked for again.
            ASSERT_EQ(source.ends, reference == 2 ? 1 : 0) << cut;
        }
    }
}

TEST(TOVRBlast, DecodesOnSeveralThreadsAtOnce) {
    std::vector<Bytes> data;
    std::vector<Bytes> streams;
    for (unsigned i = 0; i < 8; ++i) {
        data.push_back(Text(200000 + 1000 * i, 20 + i));
        // Mode and dictionary vary with i, so neighbouring threads decode with different settings
        // and any state shared between decodes would mix them up.
        streams.push_back(tovrtest::ImplodeEncoder(i % 2, 4 + i % 3)
                              .Encode(data.back().data(), data.back().size()));
    }
    std::vector<Bytes> outputs(8);
    // Both vectors get their full size before the threads start. Each thread then writes only its
    // own element, so no lock is needed. -100 is not a result used in these tests and would show a
    // thread that never stored one.
    std::vector<int> results(8, -100);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // i is captured by value, since the loop variable goes on changing while the threads
            // run; the rest is captured by reference and outlives them because of the join below.
            for (int round = 0; round < 5; ++round) {
                Source source(streams[i], {1000 + static_cast<unsigned>(i)});
                Sink sink;
                results[i] = Decode(source, sink);
                outputs[i] = sink.bytes;
                // Stops at the first bad round, so its result isn't overwritten by a later good
                // one. The checks themselves run on the main thread after the join.
                if (results[i] != 0 || outputs[i] != data[i]) return;
            }
        });
    for (auto& t : threads)
        t.join();
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(results[i], 0);
        EXPECT_EQ(outputs[i], data[i]);
    }
}

TEST(TOVRBlast, DecompressesFileToFile) {
    tovrtest::TempDir dir;
    Bytes const data = Text(100000, 12);
    Bytes const stream = tovrtest::ImplodeEncoder(1, 6).Encode(data.data(), data.size());
    std::string const in = dir / "in.imploded";
    std::string const out = dir / "out";
    tovrtest::WriteFile(in, std::string(stream.begin(), stream.end()));
    FILE* fin = std::fopen(in.c_str(), "rb");
    FILE* fout = std::fopen(out.c_str(), "wb");
    ASSERT_NE(fin, nullptr);
    ASSERT_NE(fout, nullptr);
    EXPECT_EQ(blastdecompressFile(fin, fout), 0);
    std::fclose(fin);
    // Closing flushes what is still buffered, so it has to come before the file is read back.
    std::fclose(fout);
    std::string const written = tovrtest::ReadFile(out);
    EXPECT_EQ(Bytes(written.begin(), written.end()), data);

    fin = std::fopen(in.c_str(), "rb");
    // Opened again to start from the first byte. A missing output file counts as failing output,
    // 1, and a missing input below as no input, 2.
    EXPECT_EQ(blastdecompressFile(fin, nullptr), 1);
    std::fclose(fin);
    EXPECT_EQ(blastdecompressFile(nullptr, nullptr), 2);
}

TEST(TOVRBlast, MissingCallbacks) {
    Sink sink;
    // Without an input callback the result is the same as for input that has run out, 2; without
    // an output callback it is the same as for failing output, 1.
    EXPECT_EQ(blast(nullptr, nullptr, &Sink::Push, &sink), 2);
    Source source({0, 4, 0x80, 0x7f});
    EXPECT_EQ(blast(&Source::Pull, &source, nullptr, nullptr), 1);
}
