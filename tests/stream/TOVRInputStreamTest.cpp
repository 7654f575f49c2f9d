/*
 * Tests what an input stream gets from its base class and one rule that its kinds share. A minimal
 * stream that adds just duplicate and read shows the base behaviour: unsupported operations raise
 * Gk_IOException, and skip works by reading in chunks. A death test checks that skipping still
 * works while the process is exiting. A parameterised test then reads the same three bytes through
 * four kinds of stream, where only the end of input may give -1.
 */
#include "ByteStreamTestSupport.h"
#include "Gk_Exception.h"
#include "Gk_IndexedInputStream.h"
#include "Gk_PacketInputStream.h"
#include "Gk_String.h"
#include "TOVREventRecorder.h"
#include "TOVRStringInputStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A stream with only what every stream must have: everything else is the base's.
class BareStream : public TOVRInputStream {
public:
    explicit BareStream(std::string bytes) : _source(std::move(bytes)) {}
    TOVRInputStream* duplicate() override { return nullptr; }
    int read(char* bytes, int n) override {
        // Keeps the size of each request, which lets the tests see how skip splits its work.
        requests.push_back(n);
        return _source.read(bytes, n);
    }
    std::vector<int> requests;

private:
    ScriptedInputStream _source;
};

void ExpectIOException(std::function<void()> const& operation) {
    // Must exist before the operation runs, because the report is made when the exception is
    // raised and not when it is caught.
    TOVREventRecorder recorder;
    try {
        operation();
        ADD_FAILURE() << "no Gk_IOException";
    } catch (Gk_Exception const& e) {
        EXPECT_STREQ(e.name(), "Gk_IOException");
        EXPECT_EQ(e.value(), 0);
    }
    // An assertion and not an expectation, so that Report(0) is only read when there is a report.
    ASSERT_EQ(recorder.Count(), 1u) << "the exception is reported as it is raised";
    EXPECT_EQ(recorder.Report(0), "Error : Gk_IOException\n");
}

TEST(InputStream, UnsupportedOperationsRaiseIOException) {
    BareStream stream("abc");
    ExpectIOException([&] { stream.available(); });
    ExpectIOException([&] { stream.add(Gk_String("a")); });
    ExpectIOException([&] { stream.add('a'); });
    ExpectIOException([&] { stream.getCurrentOffset(); });
    ExpectIOException([&] { stream.setOffset(1); });
}

TEST(InputStream, BaseRefillAndPacketDoNothing) {
    BareStream stream("abc");
    stream.reFill();
    // Markers: the base returns null and must leave both arguments as they were.
    int position = 7;
    int length = 9;
    EXPECT_EQ(stream.getCurrentPacket(position, length), nullptr);
    EXPECT_EQ(position, 7);
    EXPECT_EQ(length, 9);
    EXPECT_EQ(stream.readChar(), 'a');
}

TEST(InputStream, SkipReadsInChunksAndStopsAtTheEnd) {
    BareStream stream(std::string(20000, 'x') + "yz");
    EXPECT_EQ(stream.skip(15000), 15000);
    // 15000 bytes take two reads, a full 8192 and the remaining 6808, so the last request never
    // goes past what was asked for.
    EXPECT_EQ(stream.requests, (std::vector<int>{8192, 15000 - 8192}));
    // The source has 20002 bytes, of which 15000 are gone; skip returns the 5002 it could really
    // pass over and not the 10000 requested.
    EXPECT_EQ(stream.skip(10000), 5002);
    EXPECT_EQ(stream.readChar(), -1);
    EXPECT_EQ(stream.skip(5), 0);
}

TEST(InputStream, SkipOfNothingOrLessReadsNothing) {
    BareStream stream("abc");
    EXPECT_EQ(stream.skip(0), 0);
    EXPECT_EQ(stream.skip(-4), 0);
    // Zero and negative counts return before any read, so the position doesn't move.
    EXPECT_TRUE(stream.requests.empty());
    EXPECT_EQ(stream.readChar(), 'a');
}

// Skips from an exit handler registered before the first skip of the process: the static
// objects made after it (the skip buffer among them, were it one) are gone by then. A block of
// the buffer's size is filled first, so that a skip writing into freed memory shows there too.
void SkipAtExit() {
    constexpr size_t kProbeSize = 8192;
    char* const probe = new char[kProbeSize];
    std::fill(probe, probe + kProbeSize, 'P');
    TOVRStringInputStream stream(Gk_String("written into the skip buffer"));
    long const skipped = stream.skip(10);
    // A single changed byte is enough to show that skip wrote into this block.
    bool const clobbered = std::count(probe, probe + kProbeSize, 'P') != kProbeSize;
    delete[] probe;
    // Uses _exit because exit is already running its handlers. The code 3 tells this failure from
    // the 2 used before exit.
    if (skipped != 10 || clobbered) _exit(3);
}

TEST(InputStreamDeathTest, SkipBufferOutlivesEveryStaticDestructor) {
    // A fresh process, in which this is the first skip.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers and static destructors run in reverse order of registration. The handler is
    // registered before the first skip, so it runs after the destructors of statics made by that
    // skip.
    EXPECT_EXIT(
        {
            std::atexit(SkipAtExit);
            TOVRStringInputStream stream(Gk_String("abc"));
            if (stream.skip(2) != 2) _exit(2);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// Every stream hands out 0xFF as 255: only the end of the input is -1.
struct StreamCase {
    char const* name;
    // Builds the stream under test. Kinds that carry their own bytes ignore the source; the others
    // read through it and don't copy it into the case.
    std::function<std::unique_ptr<TOVRInputStream>(TOVRInputStream* source)> make;
};

// GoogleTest finds this by its name and uses it to show a case by name in its messages.
void PrintTo(StreamCase const& c, std::ostream* out) {
    *out << c.name;
}

class EveryStream : public testing::TestWithParam<StreamCase> {};

TEST_P(EveryStream, ReadCharGivesByteFFAs255) {
    // As signed chars the first two bytes would be -1 and -128, and the first would look like the
    // end of input. The source is declared before the stream, so it outlives the stream that reads
    // from it.
    TOVRStringInputStream source(Gk_String("\xFF\x80\x01"));
    auto stream = GetParam().make(&source);
    EXPECT_EQ(stream->readChar(), 255);
    EXPECT_EQ(stream->readChar(), 128);
    EXPECT_EQ(stream->readChar(), 1);
    EXPECT_EQ(stream->readChar(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, EveryStream,
    testing::Values(StreamCase{"String",
                               [](TOVRInputStream*) -> std::unique_ptr<TOVRInputStream> {
                                   return std::make_unique<TOVRStringInputStream>(
                                       Gk_String("\xFF\x80\x01"));
                               }},
                    StreamCase{"Indexed",
                               [](TOVRInputStream* source) -> std::unique_ptr<TOVRInputStream> {
                                   return std::make_unique<Gk_IndexedInputStream>(source);
                               }},
                    StreamCase{"Packet",
                               [](TOVRInputStream* source) -> std::unique_ptr<TOVRInputStream> {
                                   return std::make_unique<Gk_PacketInputStream>(source, 2);
                               }},
                    StreamCase{"Base",
                               [](TOVRInputStream*) -> std::unique_ptr<TOVRInputStream> {
                                   // This kind doesn't override readChar, so the base's own
                                   // conversion is what gets tested.
                                   return std::make_unique<BareStream>("\xFF\x80\x01");
                               }}),
    [](testing::TestParamInfo<StreamCase> const& info) { return info.param.name; });

} // namespace
