#include "TOVREntityReader.h"

#include "FrameworkTestSupport.h"
#include "TOVRDefaultBinaryBuffer.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVREventRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// An entity reader over a given buffer that reads nothing.
class PlainEntity : public TOVREntityReader {
public:
    explicit PlainEntity(TOVRBufferHandle const& buffer) : TOVREntityReader(buffer) {}
    TOVRResult ReadEntity() override { return TOVR_S_SUCCESS; }
};

// A stream in memory whose text is read back once it is closed.
class MemoryStream {
public:
    MemoryStream() : _stream(open_memstream(&_data, &_size)) {}
    ~MemoryStream() {
        if (_stream != nullptr) std::fclose(_stream);
        std::free(_data);
    }
    FILE* Get() const { return _stream; }
    std::string Close() {
        std::fclose(_stream);
        _stream = nullptr;
        return std::string(_data, _size);
    }

private:
    char* _data = nullptr;
    std::size_t _size = 0;
    FILE* _stream;
};

unsigned char const kText[] = "0123ab\ncdXYZ";
constexpr unsigned int kTextSize = 12;

unsigned long long OffsetOf(TOVRBufferHandle const& buffer) {
    unsigned long long offset = 0;
    buffer->GetOffset(offset);
    return offset;
}

// What one dump gave: its result, what the stream and standard output received, the offset
// afterwards and the error events raised.
struct Dump {
    long result;
    std::string stream;
    std::string out;
    unsigned long long offset;
    int errors;
};

// Puts the cursor at `at` (past the end of the data too: reads that ran over the end leave it
// there) and dumps from start.
Dump DumpFrom(TOVRBufferHandle const& buffer, unsigned long long at, unsigned long long start) {
    static_cast<TOVRDefaultBuffer*>(static_cast<TOVRBuffer*>(buffer))->SetOffsetExplicit(at);
    PlainEntity entity(buffer);
    MemoryStream stream;
    TOVREventRecorder events;
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    long const result = entity.DumpData(start, stream.Get());
    std::fflush(stdout);
    std::string const out = testing::internal::GetCapturedStdout();
    int errors = 0;
    for (std::size_t i = 0; i < events.Count(); ++i)
        if (static_cast<int>(events.Level(i)) >= 70) ++errors;
    return Dump{result, stream.Close(), out, OffsetOf(buffer), errors};
}

struct DumpCase {
    char const* name;
    unsigned long long at;
    unsigned long long start;
    long result;
    char const* printed;
    unsigned long long offsetAfter;
    // No error event: neither the move to the start nor the move back raises "Offset Index
    // beyond file length".
    bool silent;
};

class EntityDump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(EntityDump, PrintsEachCharacterWithAPercentSignAndRestoresTheOffset) {
    DumpCase const& c = GetParam();
    TOVRBufferHandle const buffer(new TOVRDefaultTxtBuffer(kText, kTextSize));
    Dump const dump = DumpFrom(buffer, c.at, c.start);
    EXPECT_EQ(dump.result, c.result);
    EXPECT_EQ(dump.stream, c.printed);
    EXPECT_EQ(dump.out, c.printed);
    EXPECT_EQ(dump.offset, c.offsetAfter);
    if (c.silent) {
        EXPECT_EQ(dump.errors, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TextBuffer, EntityDump,
    ::testing::Values(
        // From a start other than 0 the line feed is left out.
        DumpCase{"MiddleLeavesOutLineFeeds", 9, 4, TOVR_S_SUCCESS, "a%b%c%d%", 9, true},
        DumpCase{"FromZeroPrintsLineFeeds", 9, 0, TOVR_S_SUCCESS, "0%1%2%3%a%b%\n%c%d%", 9, true},
        DumpCase{"EmptyRange", 5, 5, TOVR_S_SUCCESS, "", 5, true},
        // A reader that consumed the last record stands at the end of the data: the way back
        // there is no error.
        DumpCase{"UpToTheEndOfTheData", 12, 9, TOVR_S_SUCCESS, "X%Y%Z%", 12, true},
        DumpCase{"WholeData", 12, 0, TOVR_S_SUCCESS, "0%1%2%3%a%b%\n%c%d%X%Y%Z%", 12, true},
        // The unsigned difference would ask for about 4 GiB.
        DumpCase{"StartBeyondTheCursor", 4, 9, TOVR_E_INVALID_ARGUMENT, "", 4, true},
        // The buffer cannot move to 14: the bytes read would not be the record's.
        DumpCase{"StartBeyondTheData", 20, 14, TOVR_E_FAILURE, "", 20, false},
        // The data ends before the range does (the buffer reports its failed read): nothing is
        // printed, the cursor goes back.
        DumpCase{"RangeRunsOverTheEnd", 15, 10, TOVR_S_SUCCESS, "", 15, false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(EntityDumpFailures, NullStreamOrNoBufferFailWithoutMoving) {
    TOVRBufferHandle const buffer(new TOVRDefaultTxtBuffer(kText, kTextSize));
    buffer->SetOffset(9);
    PlainEntity entity(buffer);
    EXPECT_EQ(entity.DumpData(4, nullptr), TOVR_E_FAILURE);
    EXPECT_EQ(OffsetOf(buffer), 9u);

    PlainEntity without{TOVRBufferHandle()};
    MemoryStream stream;
    EXPECT_EQ(without.DumpData(0, stream.Get()), TOVR_E_FAILURE);
    EXPECT_EQ(stream.Close(), "");
}

TEST(EntityDumpFailures, BinaryBufferPrintsNothingAndRestoresTheOffset) {
    // The binary buffer does not read text; the dump still succeeds.
    for (unsigned long long const at : {9ull, 12ull}) {
        TOVRBufferHandle const buffer(new TOVRDefaultBinaryBuffer(kText, kTextSize));
        Dump const dump = DumpFrom(buffer, at, 4);
        EXPECT_EQ(dump.result, TOVR_S_SUCCESS) << at;
        EXPECT_EQ(dump.stream, "") << at;
        EXPECT_EQ(dump.out, "") << at;
        EXPECT_EQ(dump.offset, at);
        EXPECT_EQ(dump.errors, 0) << at;
    }
}

} // namespace
