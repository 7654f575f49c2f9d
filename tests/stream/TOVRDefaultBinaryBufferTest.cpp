/*
 * Checks how the binary buffer turns bytes into values and back: numbers in either byte order,
 * node indices, counted strings and wide strings. The first group mostly reads from memory blocks,
 * where running out of data gives a result code. The BinaryFile group reads from files, where the
 * same shortage throws a Gk_Exception, and it pins down what each failed read does to the cursor,
 * the output value and the recorded events. The cursor moves from one read to the next, so the
 * order of reads within a test matters.
 */
#include "TOVRDefaultBinaryBuffer.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVRString.h"

#include "Gk_Exception.h"

#include "BufferTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

using tovrtest::Bytes;
using tovrtest::CountReports;
using tovrtest::Data;
using tovrtest::FileOn;
using tovrtest::Narrow;
using tovrtest::ReadFile;
using tovrtest::TempDir;
using tovrtest::WriteFile;

namespace {

using Mode = TOVRDefaultBinaryBuffer::TOVREndianMode;

// Builds a reading buffer over a memory block. Several callers pass a temporary string that is
// gone after the statement, so the buffer has to keep its own copy of the bytes.
TOVRDefaultBinaryBuffer Over(std::string const& bytes,
                             Mode mode = TOVRDefaultBinaryBuffer::BigEndian) {
    TOVRDefaultBinaryBuffer buffer(Data(bytes), static_cast<unsigned int>(bytes.size()));
    buffer.SetEndianness(mode);
    return buffer;
}

// The result of GetOffset is not checked; a failure that sets nothing shows up as offset 0.
unsigned long long Offset(TOVRDefaultBuffer& buffer) {
    unsigned long long offset = 0;
    buffer.GetOffset(offset);
    return offset;
}

TEST(BinaryBuffer, FixedWidthValuesFollowTheMode) {
    std::string const bytes = Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0});
    struct Case {
        Mode mode;
        unsigned short u16;
        unsigned int u32;
        unsigned long long u64;
    };
    // Both modes read the same eight bytes. Big endian takes the first byte as the highest, so the
    // short is 0x1234; little endian takes it as the lowest, giving 0x3412.
    for (Case c :
         {Case{TOVRDefaultBinaryBuffer::BigEndian, 0x1234, 0x12345678u, 0x123456789ABCDEF0ull},
          Case{TOVRDefaultBinaryBuffer::LittleEndian, 0x3412, 0x78563412u,
               0xF0DEBC9A78563412ull}}) {
        auto buffer = Over(bytes, c.mode);
        unsigned short u16 = 0;
        ASSERT_EQ(buffer.ReadUShort(u16), TOVR_S_SUCCESS);
        EXPECT_EQ(u16, c.u16);
        EXPECT_EQ(Offset(buffer), 2u);
        // Rewinds so that each width starts at the first byte again.
        buffer.SetOffset(0);
        unsigned int u32 = 0;
        ASSERT_EQ(buffer.ReadULngInt(u32), TOVR_S_SUCCESS);
        EXPECT_EQ(u32, c.u32);
        buffer.SetOffset(0);
        unsigned long long u64 = 0;
        ASSERT_EQ(buffer.ReadULngLng(u64), TOVR_S_SUCCESS);
        EXPECT_EQ(u64, c.u64);
        EXPECT_EQ(Offset(buffer), 8u);
    }
    // Under IEEE 754, 3F F0 followed by six zero bytes is the double 1.0, and 3F 00 00 00 is the
    // float 0.5. Over's default mode, big endian, applies.
    auto one = Over(Bytes({0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    double d = 0;
    ASSERT_EQ(one.ReadDouble(d), TOVR_S_SUCCESS);
    EXPECT_EQ(d, 1.0);
    auto half = Over(Bytes({0x3F, 0x00, 0x00, 0x00}));
    float f = 0;
    ASSERT_EQ(half.ReadFloat(f), TOVR_S_SUCCESS);
    EXPECT_EQ(f, 0.5f);
    // Two values in a row: FF FE is -2 as a short and FF FF FF FE is -2 as an int. The int is read
    // where the short left the cursor.
    auto negative = Over(Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE}));
    short s = 0;
    ASSERT_EQ(negative.ReadShort(s), TOVR_S_SUCCESS);
    EXPECT_EQ(s, -2);
    int i = 0;
    ASSERT_EQ(negative.ReadInt(i), TOVR_S_SUCCESS);
    EXPECT_EQ(i, -2);
}

TEST(BinaryBuffer, ValuesWrittenInAModeReadBackInIt) {
    TempDir dir;
    for (Mode mode : {TOVRDefaultBinaryBuffer::BigEndian, TOVRDefaultBinaryBuffer::LittleEndian}) {
        // The mode's number is part of the name, so each mode writes a file of its own.
        std::string const path = dir / ("out" + std::to_string(mode));
        {
            TOVRDefaultBinaryBuffer out(FileOn(path), true);
            out.SetEndianness(mode);
            short s = 0x1234;
            unsigned int u = 0xA1B2C3D4u;
            float f = -1.25f;
            double d = 6.02e23;
            // Wider than a byte on purpose: only the low eight bits are written, and they read
            // back as 255, not as -1.
            int byte = 0x1FF;
            ASSERT_EQ(out.WriteShort(s), TOVR_S_SUCCESS);
            ASSERT_EQ(out.WriteULngInt(u), TOVR_S_SUCCESS);
            ASSERT_EQ(out.WriteFloat(f), TOVR_S_SUCCESS);
            ASSERT_EQ(out.WriteDouble(d), TOVR_S_SUCCESS);
            ASSERT_EQ(out.WriteSingleByteAsInt(byte), TOVR_S_SUCCESS);
            char* text = const_cast<char*>("end");
            ASSERT_EQ(out.WriteAsciiString(text), TOVR_S_SUCCESS);
            // 22 bytes in all. The string adds just its three characters, with neither a count nor
            // a terminating zero.
            EXPECT_EQ(Offset(out), 2u + 4 + 4 + 8 + 1 + 3);
            out.FlushBuffer();
        }
        std::string const written = ReadFile(path);
        // Reading back alone would also succeed if writer and reader shared the same wrong order,
        // so the layout of the first short is checked in the file itself.
        if (mode == TOVRDefaultBinaryBuffer::BigEndian) {
            EXPECT_EQ(written.substr(0, 2), Bytes({0x12, 0x34}));
        }
        TOVRDefaultBinaryBuffer in(Data(written), static_cast<unsigned int>(written.size()));
        in.SetEndianness(mode);
        short s = 0;
        unsigned int u = 0;
        float f = 0;
        double d = 0;
        int byte = 0;
        ASSERT_EQ(in.ReadShort(s), TOVR_S_SUCCESS);
        ASSERT_EQ(in.ReadULngInt(u), TOVR_S_SUCCESS);
        ASSERT_EQ(in.ReadFloat(f), TOVR_S_SUCCESS);
        ASSERT_EQ(in.ReadDouble(d), TOVR_S_SUCCESS);
        ASSERT_EQ(in.ReadSingleByteAsInt(byte), TOVR_S_SUCCESS);
        EXPECT_EQ(s, 0x1234);
        EXPECT_EQ(u, 0xA1B2C3D4u);
        EXPECT_EQ(f, -1.25f);
        EXPECT_EQ(d, 6.02e23);
        EXPECT_EQ(byte, 0xFF);
    }
}

// MirrorBuffer reverses in place. With five bytes the middle one stays put, and a width of 1
// changes nothing, so bytes[0] is still the 5 that the first call put there.
TEST(BinaryBuffer, TheFixedWidthHelpersWorkForAnyWidth) {
    unsigned char bytes[5] = {1, 2, 3, 4, 5};
    TOVRDefaultBinaryBuffer::MirrorBuffer(bytes, 5);
    EXPECT_EQ(std::string(bytes, bytes + 5), Bytes({5, 4, 3, 2, 1}));
    TOVRDefaultBinaryBuffer::MirrorBuffer(bytes, 1);
    EXPECT_EQ(bytes[0], 5);
    auto buffer = Over(Bytes({1, 2, 3}));
    unsigned char out[3] = {};
    // Three bytes fit no built-in number type, so this shows the reversal does not depend on one.
    // Big endian data comes out lowest byte first, the order a little endian host needs.
    ASSERT_EQ(buffer.GetBufferBasedOnEndianNess(3, out), TOVR_S_SUCCESS);
    EXPECT_EQ(std::string(out, out + 3), Bytes({3, 2, 1}));
}

// The stored number is the index plus one, so 0 means -1 and 5 means 4. A negative first short
// announces a second that counts in units of 32767: 1 * 32767 + 7234 is 40001, hence index 40000.
// The lowest short, -32768, has no positive 16-bit counterpart, and its case expects -32769.
TEST(BinaryBuffer, NodeIndicesTakeOneOrTwoShorts) {
    struct Case {
        std::string bytes;
        int index;
        unsigned long long consumed;
    };
    // 40000 is written as -7234 (0xE3BE) and 1.
    for (Case const& c :
         {Case{Bytes({0, 0}), -1, 2}, Case{Bytes({0, 5}), 4, 2},
          Case{Bytes({0xE3, 0xBE, 0, 1}), 40000, 4}, Case{Bytes({0x80, 0x00, 0, 0}), -32769, 4}}) {
        auto buffer = Over(c.bytes);
        int index = 99;
        ASSERT_EQ(buffer.ReadNodeIndex(index), TOVR_S_SUCCESS);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(Offset(buffer), c.consumed);
    }
    // The second short missing: the index is set all the same, the failure returned.
    auto cut = Over(Bytes({0xFF, 0xFE}));
    int index = 99;
    EXPECT_FALSE(cut.ReadNodeIndex(index).IsSuccess());
    // The missing part counts as 0: the first short is -2, which gives 2, less one is 1.
    EXPECT_EQ(index, 1);
}

// The count, not the zero, decides how far the cursor moves: "a" comes from four bytes. In the
// second read, C3 A9 is the UTF-8 form of U+00E9, so three bytes become two characters.
TEST(BinaryBuffer, CountedStringsEndAtTheirFirstZeroAndMoveTheCursorByTheCount) {
    auto buffer = Over(Bytes({'a', 0, 'b', 'c', 'x', 0xC3, 0xA9}));
    TOVRString text;
    ASSERT_EQ(buffer.ReadUTF8String(text, 4), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(text), "a");
    EXPECT_EQ(Offset(buffer), 4u);
    ASSERT_EQ(buffer.ReadUTF8String(text, 3), TOVR_S_SUCCESS);
    EXPECT_EQ(text.length(), 2);
    EXPECT_EQ(text.charAt(1), 0xE9);
    for (int count : {0, -3}) {
        EXPECT_EQ(buffer.ReadAsciiString(text, count, nullptr), TOVR_E_FAILURE);
        char chars[4];
        EXPECT_EQ(buffer.GetCharString(count, chars), TOVR_E_FAILURE);
        char* line = chars;
        EXPECT_EQ(buffer.ReadAsciiStringWithoutLineFeed(line, count), TOVR_E_FAILURE);
    }
    auto raw = Over("ab\ncd");
    // Filled beforehand so that a missing terminator would show as "abzzz". The array needs one
    // element more than the count for that terminator.
    char chars[6] = "zzzzz";
    ASSERT_EQ(raw.GetCharString(2, chars), TOVR_S_SUCCESS);
    EXPECT_STREQ(chars, "ab");
    char* line = chars;
    ASSERT_EQ(raw.ReadAsciiStringWithoutLineFeed(line, 3), TOVR_S_SUCCESS);
    EXPECT_STREQ(chars, "\ncd") << "line ends are not special here";
    EXPECT_EQ(Offset(raw), 5u);
}

// The count is in characters of two bytes, so 3 moves the cursor by 6. The bytes are stored low
// byte first, and setting the mode to big endian must not swap them, unlike the fixed-width
// numbers.
TEST(BinaryBuffer, WideStringsAreReadInHostOrderInEveryMode) {
    std::string const abc = Bytes({'a', 0, 'b', 0, 'c', 0});
    for (Mode mode : {TOVRDefaultBinaryBuffer::BigEndian, TOVRDefaultBinaryBuffer::LittleEndian}) {
        auto buffer = Over(abc, mode);
        TOVRString text;
        ASSERT_EQ(buffer.ReadWString(3, text), TOVR_S_SUCCESS);
        EXPECT_EQ(Narrow(text), "abc");
        EXPECT_EQ(Offset(buffer), 6u);
    }
    auto buffer = Over(abc);
    TOVRString text;
    EXPECT_EQ(buffer.ReadWString(0, text), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(buffer.ReadWString(-1, text), TOVR_E_INVALID_ARGUMENT);
}

TEST(BinaryBuffer, SingleBytesBooleansAndCharacters) {
    auto buffer = Over(Bytes({'x', 0, 7, 0xF0}));
    char c = 0;
    ASSERT_EQ(buffer.ReadChar(c), TOVR_S_SUCCESS);
    EXPECT_EQ(c, 'x');
    bool b = true;
    ASSERT_EQ(buffer.ReadBoolean(b), TOVR_S_SUCCESS);
    EXPECT_FALSE(b);
    // The byte is 7: any value but zero reads as true, not just 1.
    ASSERT_EQ(buffer.ReadBoolean(b), TOVR_S_SUCCESS);
    EXPECT_TRUE(b);
    int v = 0;
    ASSERT_EQ(buffer.ReadSingleByteAsInt(v), TOVR_S_SUCCESS);
    EXPECT_EQ(v, 0xF0);
    // Past the end of a memory block: a failure, not an exception; a boolean then reads true.
    ASSERT_EQ(buffer.ReadSingleByteAsInt(v), TOVR_E_BUFFER_OFFSET);
    // The value after a failed read is -1, which no real byte gives, since bytes come back as 0 to
    // 255.
    EXPECT_EQ(v, -1);
    ASSERT_FALSE(buffer.ReadBoolean(b).IsSuccess());
    EXPECT_TRUE(b);
    wchar_t w;
    EXPECT_EQ(buffer.ReadWideChar(w), TOVR_E_FAILURE);
    TOVRString text;
    EXPECT_EQ(buffer.ReadLine(text), TOVR_E_NOT_IMPLEMENTED);
    EXPECT_EQ(buffer.ReadLngString(text, 2), TOVR_E_NOT_IMPLEMENTED);
    EXPECT_FALSE(buffer.IsNull());
    EXPECT_FALSE(buffer.IsTxtBuffer());
}

// --- the end of a file -----------------------------------------------------------------------

class BinaryFile : public testing::Test {
protected:
    TOVRDefaultBinaryBufferHandle Open(std::string const& content) {
        WriteFile(dir / "data", content);
        return TOVRDefaultBinaryBufferHandle(
            new TOVRDefaultBinaryBuffer(FileOn(dir / "data"), false));
    }
    // Runs a read that must hit the end of the file and returns the code in its exception. It
    // takes a callable because the reads differ in their arguments. If nothing is thrown, the test
    // is marked as failed and -1 is returned.
    static long EndValue(std::function<void()> const& read) {
        try {
            read();
        } catch (Gk_Exception const& e) {
            EXPECT_STREQ(e.name(), "End of Buffer.");
            return e.value();
        }
        ADD_FAILURE() << "no end";
        return -1;
    }
    TempDir dir;
};

TEST_F(BinaryFile, MultiByteReadsAtTheEndRaiseTheirEventAndThrowWithTheCursorKept) {
    auto buffer = Open("abcdefg");
    // Three of the seven bytes remain, one too few for an int. The failed read consumes none of
    // them, so the string reads below start from the same offset.
    ASSERT_EQ(buffer->SetOffset(4), TOVR_S_SUCCESS);
    TOVREventRecorder events;
    int value = 42;
    EXPECT_EQ(EndValue([&] { buffer->ReadInt(value); }), TOVR_E_BUFFER_OFFSET);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(Offset(*buffer), 4u);
    EXPECT_EQ(CountReports(events, "TOVRDefaultBinaryBuffer::GetBufferBasedOnEndianNess: Unable to "
                                   "get next info from buffer!!!"),
              1);
    TOVRString text("kept");
    EXPECT_EQ(EndValue([&] { buffer->ReadAsciiString(text, 10, nullptr); }), TOVR_E_BUFFER_OFFSET);
    EXPECT_EQ(Narrow(text), "kept");
    EXPECT_EQ(CountReports(events,
                           "TOVRDefaultBinaryBuffer::GetString: Unable to get next info from "
                           "buffer!!!"),
              1);
    // Three wide characters need six bytes, twice what is left.
    EXPECT_EQ(EndValue([&] { buffer->ReadWString(3, text); }), TOVR_E_BUFFER_OFFSET);
    EXPECT_EQ(CountReports(events,
                           "TOVRDefaultBinaryBuffer::ReadWString: Unable to get next info from "
                           "buffer!!!"),
              1);
    unsigned char out[8];
    // Asks for positions 5, 6 and 7 of a file whose last position is 6. The position is explicit,
    // so the cursor stays at 4.
    EXPECT_EQ(EndValue([&] { buffer->GetBytes(5, 3, out); }), TOVR_E_BUFFER_OFFSET);
    EXPECT_EQ(Offset(*buffer), 4u);
}

// Unlike the longer reads, a failed ReadChar moves the cursor, to 2 in a file of one byte, and
// overwrites the output with '?'. Code that catches the exception cannot carry on from the old
// offset.
TEST_F(BinaryFile, SingleByteReadsAtTheEndThrowWithoutAnEventPastTheCursor) {
    auto buffer = Open("a");
    char c = 0;
    ASSERT_EQ(buffer->ReadChar(c), TOVR_S_SUCCESS);
    TOVREventRecorder events;
    EXPECT_EQ(EndValue([&] { buffer->ReadChar(c); }), TOVR_E_BUFFER_OFFSET);
    EXPECT_EQ(c, '?');
    EXPECT_EQ(Offset(*buffer), 2u);
    EXPECT_EQ(events.Count(), 0u);
}

// A loop that waits for IsEndOfBuffer to return true leaves by the exception instead, and that
// exception carries the success code. IsCurrentOffsetValid is the test that answers without
// throwing.
TEST_F(BinaryFile, TheEndTestThrowsAtTheEndAndNeverReturnsTrue) {
    auto buffer = Open("ab");
    EXPECT_FALSE(buffer->IsEndOfBuffer()) << "before any read";
    EXPECT_TRUE(buffer->IsCurrentOffsetValid());
    char c;
    buffer->ReadChar(c);
    EXPECT_FALSE(buffer->IsEndOfBuffer());
    buffer->ReadChar(c);
    EXPECT_FALSE(buffer->IsCurrentOffsetValid());
    EXPECT_EQ(EndValue([&] { buffer->IsEndOfBuffer(); }), TOVR_S_SUCCESS);
}

// Counts taken from a broken file must not decide the size of an allocation.
TEST_F(BinaryFile, HugeCountsAreRefusedBeforeAnythingTheirSizeIsAllocated) {
    auto buffer = Open("short");
    // Created after the buffer, so that what opening it allocates is not measured.
    tovrtest::LargestAllocation largest;
    TOVRString text;
    EXPECT_EQ(EndValue([&] { buffer->ReadAsciiString(text, INT_MAX, nullptr); }),
              TOVR_E_BUFFER_OFFSET);
    EXPECT_EQ(EndValue([&] { buffer->ReadUTF8String(text, INT_MAX - 1); }), TOVR_E_BUFFER_OFFSET);
    // The count stands for 4,294,967,294 bytes, more than an int can hold, so the size check has
    // to work in a wider type.
    EXPECT_EQ(EndValue([&] { buffer->ReadWString(INT_MAX, text); }), TOVR_E_BUFFER_OFFSET);
    // Leaves room for small allocations, such as those for an exception, but not for any sized by
    // the counts.
    EXPECT_LT(largest.Size(), 4096u);
    EXPECT_EQ(Offset(*buffer), 0u);
    // The same counts over a memory block are refused by a returned code instead of an exception,
    // again without a large allocation.
    auto memory = Over("short");
    EXPECT_EQ(memory.ReadWString(INT_MAX, text), TOVR_E_BUFFER_OFFSET);
    EXPECT_EQ(memory.ReadAsciiString(text, INT_MAX, nullptr), TOVR_E_BUFFER_OFFSET);
    EXPECT_LT(largest.Size(), 4096u);
}

TEST_F(BinaryFile, AReadBufferMadeFromATextBufferSharesItsBytesAndCursor) {
    WriteFile(dir / "data", "12 \x01\x02");
    TOVRDefaultTxtBuffer text(FileOn(dir / "data"), false);
    int i = 0;
    // Consumes the digits and the space after them, which puts the shared cursor on the byte 01.
    ASSERT_EQ(text.ReadInt(i), TOVR_S_SUCCESS);
    TOVRDefaultBinaryBuffer binary(text);
    // No mode has been set, so this is the default. It decides the result below: little endian
    // would read the same two bytes as 0x0201.
    EXPECT_EQ(binary.GetEndianness(), TOVRDefaultBinaryBuffer::BigEndian);
    short s = 0;
    ASSERT_EQ(binary.ReadShort(s), TOVR_S_SUCCESS);
    EXPECT_EQ(s, 0x0102);
}

} // namespace
