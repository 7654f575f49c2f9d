// TOVRMemStream: the four combinations of byte order and file type, the reversal in the block,
// reads at and past the end, offsets and skips, strings, sign extension, the mirror, and the dump.
#include "TOVRMemStream.h"

#include "../events/LoggerTestSupport.h"
#include "StreamTestSupport.h"
#include "TOVRChildProcess.h"
#include "TOVREventRecorder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The stream deletes its block, so the bytes are copied into an array from new[] that it can own.
// Reads may reverse bytes in that block, and the caller's vector stays as it was.
TOVRMemStreamHandle Over(Bytes const& bytes, bool nativeOrder) {
    unsigned char* block = new unsigned char[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), block);
    return TOVRMemStreamHandle(
        new TOVRMemStream(block, static_cast<long>(bytes.size()), nativeOrder));
}

Bytes Block(TOVRMemStreamHandle const& s) {
    return Bytes(s->GetCompleteBuffer(), s->GetCompleteBuffer() + s->GetSize());
}

// The files in dir, by name.
std::vector<std::string> FilesIn(std::string const& dir) {
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string Utf8(TOVRString const& text) {
    // The buffer must have room for a closing NUL, because the return builds the string from a
    // bare char pointer. A text with a NUL inside would come back cut there.
    std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToUTF8Size()));
    text.convertToUTF8(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

} // namespace

// The expected values are those of a little-endian host. Turning native order off reverses the
// bytes in the block, while the reversed file type turns round the value alone. With both, 1 2 3 4
// becomes 4 3 2 1 in the block, which by itself reads as 0x01020304, and the value handed out is
// 0x04030201. What the block looks like afterwards therefore depends on nativeOrder only.
TEST(TOVRMemStream, ByteOrderAndFileTypeCombine) {
    struct Case {
        bool nativeOrder;
        TOVRBinaryFileType type;
        unsigned value;
        Bytes after;
    } const cases[] = {
        {true, TOVRBinaryFileTypeAsStored, 0x04030201, {1, 2, 3, 4}},
        {false, TOVRBinaryFileTypeAsStored, 0x01020304, {4, 3, 2, 1}},
        {false, TOVRBinaryFileTypeReversed, 0x04030201, {4, 3, 2, 1}},
        {true, TOVRBinaryFileTypeReversed, 0x01020304, {1, 2, 3, 4}},
    };
    for (Case const& c : cases) {
        TOVRMemStreamHandle s = Over({1, 2, 3, 4}, c.nativeOrder);
        s->SetFileType(c.type);
        unsigned value = 0;
        // A new stream stands before the first byte, at no position, so reads fail until the
        // offset is set.
        EXPECT_FALSE(s->ExtractUInt(value)) << "no offset yet";
        ASSERT_TRUE(s->SetOffsetAt(0));
        EXPECT_TRUE(s->ExtractUInt(value));
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(s->GetOffset(), 4);
        EXPECT_EQ(Block(s), c.after);
        char ch = 0;
        EXPECT_FALSE(s->ExtractChar(ch));
    }
}

TEST(TOVRMemStream, ReversesOnlyTheValueItReads) {
    TOVRMemStreamHandle s = Over({0x00, 0x11, 0x22, 0x33, 0x44}, false);
    s->SetOffsetAt(1);
    short value = 0;
    EXPECT_TRUE(s->ExtractShort(value));
    EXPECT_EQ(value, 0x1122);
    EXPECT_EQ(Block(s), (Bytes{0x00, 0x22, 0x11, 0x33, 0x44}));
    // Read again at the same place: the bytes stay reversed.
    s->SetOffsetAt(1);
    // The first read swapped 11 22 to 22 11, which the host reads as 0x1122. This one swaps them
    // back to 11 22, so it gives 0x2211: with native order off, reading a value twice does not
    // give the same result.
    s->ExtractShort(value);
    EXPECT_EQ(value, 0x2211);
}

TEST(TOVRMemStream, AReadPastTheEndChangesNothing) {
    for (bool nativeOrder : {true, false})
        for (TOVRBinaryFileType type : {TOVRBinaryFileTypeAsStored, TOVRBinaryFileTypeReversed}) {
            TOVRMemStreamHandle s = Over({1, 2, 3, 4}, nativeOrder);
            s->SetFileType(type);
            s->SetOffsetAt(3);
            unsigned value = 0xDEADBEEF;
            int count = -5;
            // At offset 3 only one of the four bytes is there. The bounds have to be checked
            // before the reversal, or a read that fails would still alter the block.
            EXPECT_FALSE(s->Extract(&value, 4, &count));
            EXPECT_EQ(value, 0xDEADBEEFu);
            EXPECT_EQ(count, -5);
            EXPECT_EQ(s->GetOffset(), 3);
            EXPECT_EQ(Block(s), (Bytes{1, 2, 3, 4}));
            // The last byte is still there to read.
            unsigned char last = 0;
            EXPECT_TRUE(s->ExtractUChar(last));
            EXPECT_EQ(last, 4);
            // A value that fills the block exactly is read.
            s->SetOffsetAt(0);
            EXPECT_TRUE(s->Extract(&value, 4, &count));
            EXPECT_EQ(count, 4);
        }
}

// Offsets from 0 to the size are accepted, the size itself being the end, with nothing to read.
// GetBuffer gives null there and also before a position is set. A refused offset leaves the
// current one: after 5 and -1 it is still 4.
TEST(TOVRMemStream, OffsetsAndSkipsStayWithinTheBlock) {
    TOVRMemStreamHandle s = Over({1, 2, 3, 4}, true);
    EXPECT_EQ(s->GetBuffer(), nullptr);
    EXPECT_TRUE(s->SetOffsetAt(4));
    EXPECT_EQ(s->GetBuffer(), nullptr);
    EXPECT_FALSE(s->SetOffsetAt(5));
    EXPECT_FALSE(s->SetOffsetAt(-1));
    EXPECT_EQ(s->GetOffset(), 4);
    s->SetOffsetAt(1);
    EXPECT_EQ(s->GetBuffer(), s->GetCompleteBuffer() + 1);

    TOVRMemStreamHandle fresh = Over({7, 8}, true);
    fresh->Skip(1); // from no position to the first byte
    EXPECT_EQ(fresh->GetOffset(), 0);
    fresh->Skip(LONG_MAX);
    EXPECT_EQ(fresh->GetOffset(), 2);
    char c = 0;
    EXPECT_FALSE(fresh->ExtractChar(c));
    fresh->Skip(-1);
    EXPECT_TRUE(fresh->ExtractChar(c));
    EXPECT_EQ(c, 8);
    // Going back, a skip stops at -1, the state of a new stream, and not at 0, so the next read
    // fails.
    fresh->Skip(LONG_MIN);
    EXPECT_EQ(fresh->GetOffset(), -1);
    EXPECT_FALSE(fresh->ExtractChar(c));
    EXPECT_TRUE(fresh->IsStreamValid());
    EXPECT_FALSE(TOVRMemStream(true).IsStreamValid());
}

// A long takes four bytes in the stream but eight in this host's memory. FE FF FF FF is
// 0xFFFFFFFE: signed, it is extended to -2, and unsigned, to 4294967294. The 0x55 pattern fills
// the upper half beforehand, so an extraction that wrote just the low four bytes would be seen.
TEST(TOVRMemStream, LongsAreExtendedToTheirWidth) {
    TOVRMemStreamHandle s = Over({0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, true);
    s->SetOffsetAt(0);
    long l = 0x5555555555555555L;
    EXPECT_TRUE(s->ExtractLong(l));
    EXPECT_EQ(l, -2L);
    unsigned long u = 0x5555555555555555UL;
    EXPECT_TRUE(s->ExtractULong(u));
    EXPECT_EQ(u, 0xFFFFFFFEUL);
    EXPECT_FALSE(s->ExtractLong(l));
    EXPECT_EQ(l, -2L);
}

TEST(TOVRMemStream, StringsStopAtTheEnd) {
    TOVRMemStreamHandle s = Over({'A', 'B', 'C'}, true);
    s->SetOffsetAt(0);
    TOVRString text;
    EXPECT_TRUE(s->GetString(3, text));
    EXPECT_EQ(Utf8(text), "ABC");
    EXPECT_TRUE(s->GetString(0, text));
    EXPECT_EQ(Utf8(text), "");
    EXPECT_FALSE(s->GetString(-1, text));
    s->SetOffsetAt(1);
    // A count beyond the end gives false, yet text receives what there was, BC from offset 1. A
    // caller cannot take false to mean that text is unchanged.
    EXPECT_FALSE(s->GetString(INT_MAX, text));
    EXPECT_EQ(Utf8(text), "BC");

    // A wide character takes two bytes: E9 00 is U+00E9 and 41 00 is A. The fifth byte is half a
    // character, so it ends a read and is not delivered.
    TOVRMemStreamHandle w = Over({0xE9, 0x00, 0x41, 0x00, 0x42}, true);
    w->SetOffsetAt(0);
    EXPECT_FALSE(w->GetWString(0, text));
    EXPECT_TRUE(w->GetWString(2, text));
    EXPECT_EQ(Utf8(text), "\u00E9A");
    w->SetOffsetAt(2);
    EXPECT_FALSE(w->GetWString(3, text));
    EXPECT_EQ(Utf8(text), "A");
    // Wide characters follow the byte order too.
    TOVRMemStreamHandle big = Over({0x00, 0xE9}, false);
    big->SetOffsetAt(0);
    EXPECT_TRUE(big->GetWString(1, text));
    EXPECT_EQ(Utf8(text), "\u00E9");
}

TEST(TOVRMemStream, CharsStopAtTheFirstFailure) {
    TOVRMemStreamHandle s = Over({'x', 'y'}, true);
    s->SetOffsetAt(0);
    char out[4] = {'-', '-', '-', '-'};
    EXPECT_FALSE(s->ExtractChars(out, 4));
    EXPECT_EQ(std::string(out, 4), "xy--");
    EXPECT_FALSE(s->ExtractChars(nullptr, 1));
    unsigned char uout[1];
    EXPECT_FALSE(s->ExtractUChars(uout, 0));
}

TEST(TOVRMemStream, MirrorsWithinTheBlock) {
    TOVRMemStreamHandle s = Over({1, 2, 3, 4, 5}, true);
    s->SetOffsetAt(1);
    s->MirrorBuffer(3);
    EXPECT_EQ(Block(s), (Bytes{1, 4, 3, 2, 5}));
    EXPECT_EQ(s->GetOffset(), 1);
    s->SetOffsetAt(3);
    // The count is cut to the two bytes left, so 2 5 becomes 5 2.
    s->MirrorBuffer(100);
    EXPECT_EQ(Block(s), (Bytes{1, 4, 3, 5, 2}));
}

TEST(TOVRMemStream, DumpShowsEveryPositionAsEveryTypeAndLeavesTheBlock) {
    tovrtest::TempDir dir;
    std::string const path = dir / "dump.txt";
    TOVRMemStreamHandle s = Over({'A', '\t'}, false);
    s->SetOffsetAt(1);
    // The file is read back below without being closed here, so Dump has to get all its output out
    // before it returns. It also leaves the offset at 0, not at the 1 set above.
    s->Dump(std::fopen(path.c_str(), "w"));
    EXPECT_EQ(s->GetOffset(), 0);
    EXPECT_EQ(Block(s), (Bytes{'A', '\t'}));
    // Native order off: the short at 0 reads reversed, as ExtractShort would give it; the longer
    // values do not fit and show as 0.
    char row[512];
    std::string expected = "0\tChar\tASCII\t\tshort\t\t\tint\t\t\tFloat\t\tdouble";
    std::snprintf(row, sizeof row, "\n0\tA\t65\t0\t%d\t\t0\t%20d\t\t0\t%20f\t0\t%4.2E\t", 0x4109, 0,
                  0.0, 0.0);
    expected += row;
    std::snprintf(row, sizeof row, "\n1\t\\t\t9\t1\t0\t\t1\t%20d\t\t1\t%20f\t1\t%4.2E\t", 0, 0.0,
                  0.0);
    expected += row;
    EXPECT_EQ(tovrtest::ReadFile(path), expected);
}

// The dumps without a file of their own go to temporary files, counted in a directory of the
// test's own; each stays there for whoever asked for it.
class MemStreamDump : public testing::Test {
protected:
    // dir has to come before location, whose initializer uses its path: members are initialized in
    // the order of their declaration.
    tovrtest::TempDir dir;
    tovrtest::ScopedVariable location{"TOVR_TEMP_FILE_LOCATION", dir.Path().c_str()};

    // The one file the dump left, whose name must match pattern; its content.
    std::string OnlyDump(std::string const& pattern) {
        std::vector<std::string> const files = FilesIn(dir.Path());
        // The failure is recorded besides returning the empty string, so a test that expects an
        // empty dump cannot pass when there is no file at all.
        if (files.size() != 1) {
            ADD_FAILURE() << files.size() << " files";
            return std::string();
        }
        EXPECT_TRUE(std::regex_match(files[0], std::regex(pattern))) << files[0];
        return tovrtest::ReadFile(dir / files[0]);
    }
};

TEST_F(MemStreamDump, TableWithoutAFileGoesToATemporaryFile) {
    // The table written to a given file serves as the expected text. It lies in another directory
    // so that OnlyDump finds one file, and the offset is moved in between to show that the table
    // does not depend on it.
    tovrtest::TempDir elsewhere;
    std::string const given = elsewhere / "given.txt";
    TOVRMemStreamHandle s = Over({'A', '\t', 0xFE}, true);
    s->Dump(std::fopen(given.c_str(), "w"));
    s->SetOffsetAt(2);
    s->Dump(nullptr);
    EXPECT_EQ(OnlyDump("TOVRTemp-P[0-9]+_TOVRMemStream_296"), tovrtest::ReadFile(given));
    EXPECT_EQ(s->GetOffset(), 0);
}

TEST_F(MemStreamDump, DumpsThatCannotBeMadeWriteNothingAndSaySo) {
    tovrtest::ScopedVariable const nowhere("TOVR_TEMP_FILE_LOCATION", (dir / "missing").c_str());
    TOVRMemStreamHandle s = Over({1, 2}, true);
    s->SetOffsetAt(1);
    struct Case {
        char const* name;
        std::function<void()> dump;
        char const* report;
    } const cases[] = {
        {"table", [&] { s->Dump(nullptr); }, "TOVRMemStream::Dump: Unable to write the dump to "},
        {"block", [&] { s->DumpStream(); },
         "TOVRMemStream::DumpStream: Unable to write the dump to "},
        {"range", [&] { s->DumpStream(TOVRFilePath("part.prt"), 0, 2); },
         "TOVRMemStream::DumpStream: Unable to write the dump to "},
    };
    for (Case const& c : cases) {
        TOVREventRecorder events;
        c.dump();
        ASSERT_EQ(events.Count(), 1u) << c.name;
        EXPECT_NE(events.Report(0).find(c.report), std::string::npos) << events.Report(0);
        EXPECT_NE(events.Report(0).find("missing"), std::string::npos) << events.Report(0);
        // A table that succeeds moves the offset to 0; a dump that cannot be made leaves it at 1.
        EXPECT_EQ(s->GetOffset(), 1) << c.name;
        EXPECT_TRUE(FilesIn(dir.Path()).empty()) << c.name;
    }
}

TEST_F(MemStreamDump, ATableThatCannotBeWrittenToItsStreamIsReported) {
    if (!tovrtest::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TOVRMemStreamHandle s = Over({'a', 'b'}, true);
    TOVREventRecorder events;
    // /dev/full can be opened, but writing to it fails for lack of space. stdio buffers so short a
    // table, so the error may come up only when the buffer is flushed, and Dump has to look at
    // that result too.
    s->Dump(std::fopen("/dev/full", "w"));
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_NE(events.Report(0).find("TOVRMemStream::Dump: Unable to write the dump"),
              std::string::npos)
        << events.Report(0);
}

TEST_F(MemStreamDump, ADumpCutShortLeavesNoFileAndIsReported) {
    // In a child: files may not grow past one byte there.
    TOVR_RUN_IN_CHILD({});
    // Ignoring the signal makes an oversized write fail with an error; by default it would end the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    limit.rlim_cur = 1;
    // An ordinary process cannot raise a lowered hard limit again, which would spoil later tests
    // without the child.
    limit.rlim_max = 1;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    TOVRMemStreamHandle s = Over({'a', 'b', 'c', 'd'}, true);
    TOVREventRecorder events;
    // One of the four bytes may be written before the limit stops the rest, so a file already
    // begun has to be removed.
    s->DumpStream();
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_NE(events.Report(0).find("TOVRMemStream::DumpStream: Unable to write the dump to "),
              std::string::npos)
        << events.Report(0);
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

// A name that would pass the limit of one directory entry is cut to fit, not given up.
TEST_F(MemStreamDump, ALongFileNameIsCutSoThatTheDumpIsWritten) {
    TOVRMemStreamHandle s = Over({'a', 'b', 'c', 'd'}, true);
    // The fixed part of the dump's name has 29 characters plus the digits after P, so 230 more
    // take it past 255.
    std::string const name(230, 'm');
    TOVREventRecorder events;
    s->DumpStream(TOVRFilePath(("/models/" + name).c_str()), 1, 3);
    EXPECT_EQ(OnlyDump("TOVRTemp-P[0-9]+_TOVRMemStream_404_m+"), "bc");
    EXPECT_EQ(events.Count(), 0u);
    for (std::string const& file : FilesIn(dir.Path()))
        EXPECT_LE(file.size(), 255u) << file;
}

TEST_F(MemStreamDump, BlockAsItLies) {
    TOVRMemStreamHandle s = Over({0x00, 0x11, 0x22, 0x00, 0x33}, false);
    s->SetOffsetAt(1);
    short value = 0;
    s->ExtractShort(value); // reverses 11 22 in the block
    s->DumpStream();
    // The length is given because the content holds NULs, at which a plain literal would end. The
    // dump covers the block from its start, not from offset 3, and shows 11 22 in the swapped
    // order that the read left.
    EXPECT_EQ(OnlyDump("TOVRTemp-P[0-9]+_TOVRMemStream_386"),
              std::string("\x00\x22\x11\x00\x33", 5));
    EXPECT_EQ(s->GetOffset(), 3);
}

TEST_F(MemStreamDump, EmptyBlockGivesAnEmptyFile) {
    TOVRMemStream empty(true);
    empty.DumpStream();
    EXPECT_EQ(OnlyDump("TOVRTemp-P[0-9]+_TOVRMemStream_386"), "");
}

TEST_F(MemStreamDump, RangeNamedAfterTheFile) {
    TOVRMemStreamHandle s = Over({'a', 'b', 'c', 'd'}, true);
    struct Case {
        // start is included and end is not: 1 to 3 gives bc. An empty range still makes a file,
        // even at 4, the end of the block.
        long start, end;
        char const* content;
    } const cases[] = {{1, 3, "bc"}, {0, 4, "abcd"}, {4, 4, ""}, {2, 2, ""}};
    for (Case const& c : cases) {
        s->DumpStream(TOVRFilePath("/models/part.prt"), c.start, c.end);
        EXPECT_EQ(OnlyDump("TOVRTemp-P[0-9]+_TOVRMemStream_404_part\\.prt"), c.content)
            << c.start << ".." << c.end;
        // OnlyDump needs an empty directory in the next pass. FilesIn has finished its listing
        // before the first removal.
        for (std::string const& name : FilesIn(dir.Path()))
            std::filesystem::remove(dir / name);
    }
}

TEST_F(MemStreamDump, RangeOutsideTheBlockMakesNoFile) {
    TOVRMemStreamHandle s = Over({'a', 'b', 'c', 'd'}, true);
    // Each pair breaks 0 <= start <= end <= 4. The range 5 to 5 is empty but starts past the
    // block, and for LONG_MIN to LONG_MAX the length end - start would overflow, so the bounds
    // have to be compared one by one.
    struct Case {
        long start, end;
    } const cases[] = {{-1, 2}, {3, 2}, {0, 5}, {5, 5}, {LONG_MIN, LONG_MAX}, {2, LONG_MAX}};
    for (Case const& c : cases) {
        s->DumpStream(TOVRFilePath("part.prt"), c.start, c.end);
        EXPECT_TRUE(FilesIn(dir.Path()).empty()) << c.start << ".." << c.end;
    }
    TOVRMemStream empty(true);
    empty.DumpStream(TOVRFilePath("part.prt"), 0, 1);
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

TEST_F(MemStreamDump, ARangeOutsideTheBlockIsReported) {
    TOVRMemStreamHandle s = Over({'a', 'b'}, true);
    TOVREventRecorder events;
    s->DumpStream(TOVRFilePath("part.prt"), 1, 3);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_NE(events.Report(0).find("TOVRMemStream::DumpStream: Unable to write the dump!!!"),
              std::string::npos)
        << events.Report(0);
}

TEST(TOVRMemStream, TakesOverItsBlock) {
    unsigned char* block = new unsigned char[3]{1, 2, 3};
    unsigned char* const given = block;
    {
        // The stream keeps the very array it was given, not a copy, and leaves the caller's
        // pointer alone, which dangles once this scope ends.
        TOVRMemStreamHandle s(new TOVRMemStream(block, 3, true));
        EXPECT_EQ(block, given);
        EXPECT_EQ(s->GetCompleteBuffer(), given);
    } // the stream deletes it: a leak or a double delete shows under the sanitizer
    unsigned char* none = nullptr;
    // Without a block the stated size of 10 does not count: the size is 0 and offset 1 is out of
    // range.
    TOVRMemStream empty(none, 10, true);
    EXPECT_EQ(empty.GetSize(), 0);
    EXPECT_FALSE(empty.SetOffsetAt(1));
}
