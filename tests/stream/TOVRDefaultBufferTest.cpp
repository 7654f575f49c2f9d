/*
 * Drives the binary and text buffers over temporary files and in-memory bytes, and checks three
 * things after a step: the result code, the value handed out and the cursor. Most tests put bytes
 * in a file through the fixture, open a buffer on it, and then read or move. Failures show up in
 * different ways, as a result code, a recorded event, a line on standard output or a Gk_Exception,
 * so an event recorder has to exist before the step whose reports are counted. The bare buffer
 * types are built directly where a test needs write mode, no source, or a file that changes under
 * the reader.
 */
#include "TOVRDefaultBinaryBuffer.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVRPoint3D.h"
#include "TOVRString.h"
#include "TOVRVector.h"

#include "Gk_Exception.h"

#include "BufferTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using tovrtest::CountReports;
using tovrtest::Data;
using tovrtest::FileOn;
using tovrtest::ReadFile;
using tovrtest::TempDir;
using tovrtest::WriteFile;

namespace {

// The base operations, seen through the binary buffer (which reads bytes as they stand).
class DefaultBuffer : public testing::Test {
protected:
    // The path is the same for every call, so a second call in one test replaces the earlier
    // content; the loops below let the previous buffer go out of scope first. The false argument
    // opens the file for reading, while the write test passes true.
    TOVRDefaultBinaryBufferHandle OnFile(std::string const& content) {
        WriteFile(dir / "data", content);
        return TOVRDefaultBinaryBufferHandle(
            new TOVRDefaultBinaryBuffer(FileOn(dir / "data"), false));
    }
    static unsigned long long Offset(TOVRDefaultBuffer& buffer) {
        unsigned long long offset = 0;
        EXPECT_EQ(buffer.GetOffset(offset), TOVR_S_SUCCESS);
        return offset;
    }
    TempDir dir;
};

// The 5 MiB content has its single 'z' in the last byte, at 5242879. Reading 'z' there proves that
// the bytes at the new offset were really fetched, and not just that the cursor number changed.
TEST_F(DefaultBuffer, SetOffsetMovesTheWindowAtOnceAndRefusesTheEnd) {
    std::string content(5 * 1024 * 1024, 'a');
    content.back() = 'z';
    auto buffer = OnFile(content);
    EXPECT_EQ(buffer->IsValid(), TOVR_E_NOT_IMPLEMENTED) << "the binary buffer offers no check";
    unsigned long long const last = content.size() - 1;
    ASSERT_EQ(buffer->SetOffset(last), TOVR_S_SUCCESS);
    EXPECT_EQ(Offset(*buffer), last);
    char c = 0;
    ASSERT_EQ(buffer->ReadChar(c), TOVR_S_SUCCESS);
    EXPECT_EQ(c, 'z');
    TOVREventRecorder events;
    EXPECT_EQ(buffer->SetOffset(content.size()), TOVR_E_FAILURE);
    EXPECT_EQ(CountReports(events, "Offset Index beyond file length!!!"), 1);
    EXPECT_EQ(Offset(*buffer), content.size()) << "kept where the read left it";
    // After the read the cursor already equalled the size, so a refused move and an accepted one
    // would have looked alike. Starting from 3 tells them apart: the refusal has to leave 3
    // behind.
    ASSERT_EQ(buffer->SetOffset(3), TOVR_S_SUCCESS);
    EXPECT_EQ(buffer->SetOffset(content.size()), TOVR_E_FAILURE);
    EXPECT_EQ(Offset(*buffer), 3u);
    // The explicit variant accepts the size itself, one past the last byte. The price is paid by
    // the next read, which throws instead of returning a failure code.
    EXPECT_EQ(buffer->SetOffsetExplicit(content.size()), TOVR_S_SUCCESS);
    EXPECT_EQ(Offset(*buffer), content.size());
    EXPECT_THROW(buffer->ReadChar(c), Gk_Exception);
}

// The byte that stops the skip is not consumed: for "   x" the cursor rests on 3, where 'x' is.
// Running out of data is a normal end too, so the call still returns true and records no event.
TEST_F(DefaultBuffer, SkipCharsStopsOnTheFirstByteOutsideTheSetOrAtTheEnd) {
    struct Case {
        std::string content;
        char const* set;
        unsigned long long end;
    };
    // An empty set matches nothing and leaves the cursor at 0. The 0xE9 row also stays at 0,
    // because the fetched byte counts as 233 while the same byte in the set counts as -23.
    std::vector<Case> const cases = {
        {"   x", " \t", 3},
        {" \t \t", " \t", 4},
        {"", " ", 0},
        // A failed fetch leaves '?', which must not keep a set with '?' skipping.
        {"??", "?", 2},
        {"ab", "", 0},
        {"\xE9\xE9", "\xE9", 0},
    };
    for (Case const& c : cases) {
        auto buffer = OnFile(c.content);
        TOVREventRecorder events;
        EXPECT_TRUE(buffer->SkipChars(c.set));
        EXPECT_EQ(Offset(*buffer), c.end) << c.content;
        EXPECT_EQ(events.Count(), 0u) << c.content;
    }
}

// The last line guards the set's terminator: a zero byte must not match the '\0' that ends the
// string, or binary zeros would be skipped as if they were listed.
TEST_F(DefaultBuffer, IsOneOfComparesTheSetAsSignedBytes) {
    auto buffer = OnFile("");
    EXPECT_TRUE(buffer->IsOneOf('b', "abc"));
    EXPECT_FALSE(buffer->IsOneOf('d', "abc"));
    EXPECT_FALSE(buffer->IsOneOf(0xE9, "\xE9"));
    EXPECT_FALSE(buffer->IsOneOf('a', ""));
    EXPECT_FALSE(buffer->IsOneOf(0, ""));
}

// The cursor counts attempts, not bytes. On a one-byte file two fetches bring it to 2, so a caller
// that gives characters back has to back up once for the failed fetch as well, which is how it
// returns to 0 here.
TEST_F(DefaultBuffer, TheEndOfAFileIsASilentFailedFetch) {
    auto buffer = OnFile("a");
    TOVREventRecorder events;
    unsigned char c = 0;
    EXPECT_TRUE(buffer->GetCharFromBuffer(c));
    EXPECT_EQ(c, 'a');
    EXPECT_FALSE(buffer->GetCharFromBuffer(c));
    EXPECT_EQ(c, '?');
    EXPECT_EQ(Offset(*buffer), 2u) << "the cursor moves whatever follows";
    EXPECT_EQ(events.Count(), 0u);
    buffer->BackUpOneChar();
    buffer->BackUpOneChar();
    EXPECT_EQ(Offset(*buffer), 0u);
}

// How a reader of the parse buffers goes through the data: the number of loops it made.
struct ShrinkingFileReader {
    char const* name;
    // Selects the buffer type that is built for the reader. It must agree with the static_cast
    // inside the function, since nothing checks that cast at run time.
    bool text;
    // Returns the loops made, and stops at guard so that a reader which makes no progress fails
    // the test instead of hanging it.
    std::function<int(TOVRDefaultBuffer&, int guard)> read;
};

unsigned long long CursorOf(TOVRDefaultBuffer& buffer) {
    unsigned long long offset = 0;
    buffer.GetOffset(offset);
    return offset;
}

// The search resumes one character after the start of the last match, so overlapping matches
// count: "aa" is found twice in "aaa".
int Occurrences(std::string const& text, std::string const& what) {
    int found = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++found;
    return found;
}

// A file cut short between the buffer's construction and its reads: every kind of reader meets
// the new end once and stops there, instead of going on byte by byte over what is missing.
TEST_F(DefaultBuffer, AFileThatShrinksWhileItIsReadEndsOnceForEveryReader) {
    // The content is 4000 bytes of "7 " pairs. Cut to 1001 it holds 500 whole pairs and a lone
    // '7', so the last number has no blank behind it and runs straight into the new end.
    std::string content;
    for (int i = 0; i < 2000; ++i)
        content += "7 ";
    off_t const kept = 1001;
    std::vector<ShrinkingFileReader> const readers = {
        {"chars until a fetch fails", false,
         [](TOVRDefaultBuffer& b, int guard) {
             int n = 0;
             unsigned char c;
             while (n < guard && b.GetCharFromBuffer(c))
                 ++n;
             return n;
         }},
        {"chars up to the size of the data", false,
         [](TOVRDefaultBuffer& b, int guard) {
             // The size is asked for again on every round. It has to be, because it drops from
             // 4000 to 1001 when the buffer meets the new end, and a value saved before the loop
             // would keep the reader going.
             int n = 0;
             unsigned char c;
             for (; n < guard && CursorOf(b) < b.GetFileSize(); ++n)
                 b.GetCharFromBuffer(c);
             return n;
         }},
        {"text numbers up to the size of the data", true,
         [](TOVRDefaultBuffer& b, int guard) {
             int n = 0;
             int v = 0;
             for (; n < guard && CursorOf(b) < b.GetFileSize(); ++n)
                 static_cast<TOVRDefaultTxtBuffer&>(b).ReadInt(v);
             return n;
         }},
        {"text lines until one fails", true,
         [](TOVRDefaultBuffer& b, int guard) {
             int n = 0;
             TOVRString line;
             for (; n < guard && static_cast<TOVRDefaultTxtBuffer&>(b).ReadLine(line).IsSuccess();)
                 ++n;
             return n;
         }},
        {"binary bytes until the end throws", false,
         [](TOVRDefaultBuffer& b, int guard) {
             auto& binary = static_cast<TOVRDefaultBinaryBuffer&>(b);
             int n = 0;
             unsigned char c;
             // An exception is an accepted way to reach the end here. It is swallowed so that the
             // loops counted so far can still be returned and compared with the guard.
             try {
                 for (; n < guard && !binary.IsEndOfBuffer(); ++n)
                     binary.ReadUChar(c);
             } catch (Gk_Exception const&) {
             }
             return n;
         }},
        {"binary integers until the end throws", false,
         [](TOVRDefaultBuffer& b, int guard) {
             auto& binary = static_cast<TOVRDefaultBinaryBuffer&>(b);
             int n = 0;
             int v;
             try {
                 for (; n < guard && !binary.IsEndOfBuffer(); ++n)
                     binary.ReadInt(v);
             } catch (Gk_Exception const&) {
             }
             return n;
         }},
    };
    // This gives 40000 loops, ten for each byte of the uncut file. A reader that moves even one
    // byte per loop finishes well below that, so reaching the guard means it stood still.
    int const guard = 10 * static_cast<int>(content.size());
    for (ShrinkingFileReader const& reader : readers) {
        SCOPED_TRACE(reader.name);
        // The previous round left the file at 1001 bytes, so the full content is written again
        // before the next buffer is built on it.
        WriteFile(dir / "data", content);
        TOVRFileHandle const file = FileOn(dir / "data");
        std::unique_ptr<TOVRDefaultBuffer> buffer;
        if (reader.text)
            buffer.reset(new TOVRDefaultTxtBuffer(file, false));
        else
            buffer.reset(new TOVRDefaultBinaryBuffer(file, false));
        {
            // The cut comes after construction, through a descriptor of its own, so the buffer has
            // already seen the file at full length. There is no O_TRUNC, which would empty the
            // file before ftruncate sets the length.
            int const fd = open((dir / "data").c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(ftruncate(fd, kept), 0);
            close(fd);
        }
        // This message is looked for on standard output, not among the recorded events. Capturing
        // starts after construction and the cut, so what is counted was printed by the reads.
        testing::internal::CaptureStdout();
        int const loops = reader.read(*buffer, guard);
        std::string const printed = testing::internal::GetCapturedStdout();
        EXPECT_LT(loops, guard) << "the reader never ended";
        EXPECT_EQ(Occurrences(printed, "Reached end of file !!!!"), 1);
        EXPECT_EQ(buffer->GetFileSize(), static_cast<unsigned long long>(kept));
        // Each failed fetch moves the cursor on by one: a reader may try twice at the end.
        EXPECT_LE(CursorOf(*buffer), static_cast<unsigned long long>(kept) + 2);
    }
}

// The copy takes over the cursor at 1 and then moves alone: it reads 'b' and 'c', and the original
// still gets 'b' afterwards. A shared cursor would have given it 'd'.
TEST_F(DefaultBuffer, CopiesShareTheBytesAndKeepTheirOwnCursors) {
    auto buffer = OnFile("abcdef");
    char c = 0;
    ASSERT_EQ(buffer->ReadChar(c), TOVR_S_SUCCESS);
    TOVRDefaultBinaryBuffer copy(*buffer);
    EXPECT_EQ(Offset(copy), 1u);
    ASSERT_EQ(copy.ReadChar(c), TOVR_S_SUCCESS);
    ASSERT_EQ(copy.ReadChar(c), TOVR_S_SUCCESS);
    EXPECT_EQ(c, 'c');
    ASSERT_EQ(buffer->ReadChar(c), TOVR_S_SUCCESS);
    EXPECT_EQ(c, 'b');
    EXPECT_EQ(buffer->GetFileSize(), copy.GetFileSize());
}

// The rule matches the one for reading: an offset is accepted when a byte is stored there. With no
// bytes even 0 is refused; after two writes 1 is accepted and 2 is not. Those two refusals are the
// two reports counted.
TEST_F(DefaultBuffer, AWriteBufferSetsOffsetsOnlyInsideTheStoredBytes) {
    TOVRDefaultBinaryBuffer buffer(FileOn(dir / "out"), true);
    EXPECT_EQ(buffer.GetFileSize(), 0u);
    TOVREventRecorder events;
    EXPECT_EQ(buffer.SetOffset(0), TOVR_E_FAILURE);
    int byte = 'a';
    ASSERT_EQ(buffer.WriteSingleByteAsInt(byte), TOVR_S_SUCCESS);
    ASSERT_EQ(buffer.WriteSingleByteAsInt(byte), TOVR_S_SUCCESS);
    EXPECT_EQ(buffer.SetOffset(1), TOVR_S_SUCCESS);
    EXPECT_EQ(buffer.SetOffset(2), TOVR_E_FAILURE);
    EXPECT_EQ(CountReports(events, "Offset Index beyond file length!!!"), 2);
    // The buffer is still alive when the file is read back, so the flush has to come first.
    buffer.FlushBuffer();
    EXPECT_EQ(ReadFile(dir / "out"), "aa");
}

// Every operation of a buffer that has no byte source, for both kinds: nothing is dereferenced,
// and the reads and writes say that nothing was set up.
TEST_F(DefaultBuffer, ABufferWithoutASourceAnswersNotInitialized) {
    // The reports come from the constructors, so the recorder has to be created before the three
    // buffers.
    TOVREventRecorder events;
    TOVRDefaultBinaryBuffer binary(nullptr, 4);
    TOVRDefaultTxtBuffer text(nullptr, 4);
    TOVRDefaultBinaryBuffer unopened(FileOn(dir / "missing"), false);
    EXPECT_EQ(CountReports(events, "Input Buffer is Invalid\n"), 2);
    EXPECT_EQ(CountReports(events, "could not open input file\n"), 1);
    for (TOVRDefaultBuffer* buffer : std::vector<TOVRDefaultBuffer*>{&binary, &text, &unopened}) {
        // Asks merely for something other than success, because the kinds need not agree on the
        // code: the binary buffer answers TOVR_E_NOT_IMPLEMENTED even with a good file.
        EXPECT_EQ(buffer->IsValid() == TOVR_S_SUCCESS, false);
        EXPECT_EQ(buffer->SetOffset(0), TOVR_E_FAILURE);
        EXPECT_EQ(buffer->GetFileSize(), 0u);
        char c;
        short s;
        int i;
        double d;
        bool b;
        TOVRString str;
        char chars[8];
        // These presets are markers. The checks on v[0], p[0] and low further down show that a
        // refused read leaves its output arguments alone.
        TOVRVector v(1, 2, 3);
        TOVRPoint3D p(1, 2, 3);
        double low = 5, high = 6;
        EXPECT_EQ(buffer->ReadChar(c), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->ReadShort(s), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->ReadInt(i), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->ReadDouble(d), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->ReadBoolean(b), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->ReadAsciiString(str, 3, nullptr), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->GetCharString(3, chars), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->ReadVector(v), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->ReadPoint(p), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->ReadInterval(low, high), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(buffer->WriteDouble(d), TOVR_E_NOT_INITIALIZED);
        EXPECT_EQ(v[0], 1.0);
        EXPECT_EQ(p[0], 1.0);
        EXPECT_EQ(low, 5.0);
        unsigned char u;
        EXPECT_FALSE(buffer->GetCharFromBuffer(u));
        EXPECT_TRUE(buffer->SkipChars(" "));
    }
    int i = 0;
    EXPECT_EQ(binary.ReadNodeIndex(i), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(binary.WriteSingleByteAsInt(i), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(binary.FlushBuffer(), TOVR_S_SUCCESS);
    // Unlike the reads, the end check has no result code to return and throws. A loop on
    // IsEndOfBuffer therefore has to be ready for an exception even before its first read.
    EXPECT_THROW(binary.IsEndOfBuffer(), Gk_Exception);
    EXPECT_FALSE(binary.IsCurrentOffsetValid());
    // On a working text buffer this call allocates the array. Here the pointer must stay null, so
    // the caller has nothing to free.
    char* chars = nullptr;
    EXPECT_EQ(text.ReadCharArray(chars, 5), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(chars, nullptr);
    TOVRString line;
    EXPECT_EQ(text.ReadLine(line), TOVR_E_NOT_INITIALIZED);
    EXPECT_FALSE(text.IsNull());
    unsigned char byte = 'x';
    EXPECT_FALSE(text.SetCharToBuffer(byte));
}

// The five doubles take 40 bytes and start at 0, 8, 16, 24 and 32. The vector uses the first three
// and the interval the last two, which leaves the cursor at the end.
TEST_F(DefaultBuffer, VectorsPointsAndIntervalsComeFromDoubles) {
    std::string bytes;
    for (double d : {1.5, -2.0, 3.25, 4.0, 5.0}) {
        unsigned char raw[8];
        std::memcpy(raw, &d, 8);
        bytes.append(reinterpret_cast<char*>(raw), 8);
    }
    TOVRDefaultBinaryBuffer buffer(Data(bytes), static_cast<unsigned int>(bytes.size()));
    // The raw bytes were copied in the host's own order, so this setting fits a little-endian
    // host. It must be made before the first read.
    buffer.SetEndianness(TOVRDefaultBinaryBuffer::LittleEndian);
    TOVRVector v;
    ASSERT_EQ(buffer.ReadVector(v), TOVR_S_SUCCESS);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], -2.0);
    EXPECT_EQ(v[2], 3.25);
    double low = 0, high = 0;
    ASSERT_EQ(buffer.ReadInterval(low, high), TOVR_S_SUCCESS);
    EXPECT_EQ(low, 4.0);
    EXPECT_EQ(high, 5.0);
    // Too few doubles: the point keeps its value, the interval takes its presets.
    ASSERT_EQ(buffer.SetOffset(24), TOVR_S_SUCCESS);
    // From offset 24 there are 16 bytes left, two doubles where a point needs three. The read
    // fails on the third, and the two already read must not leak into p.
    TOVRPoint3D p(7, 8, 9);
    EXPECT_FALSE(buffer.ReadPoint(p).IsSuccess());
    EXPECT_EQ(p[0], 7.0);
    EXPECT_EQ(p[2], 9.0);
    // One double is left from offset 32. It lands in low as 5.0, while high, which held 5.0 until
    // now, drops to 0.0. After a failed interval read the old bounds are gone.
    ASSERT_EQ(buffer.SetOffset(32), TOVR_S_SUCCESS);
    EXPECT_FALSE(buffer.ReadInterval(low, high).IsSuccess());
    EXPECT_EQ(low, 5.0);
    EXPECT_EQ(high, 0.0);
}

} // namespace
