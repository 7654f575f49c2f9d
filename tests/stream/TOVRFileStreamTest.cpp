/*
 * Checks file-backed input and output streams against real files, pipes and descriptors in a
 * temporary directory. Input tests write known bytes, open them as a stream, then compare what is
 * read, the offset and the count still available, both on the stream itself and on a duplicate
 * that keeps a position of its own. Output tests write through a stream and read the file back by
 * path, sometimes while the stream is still open. Where a descriptor or FILE is handed in from
 * outside, the stream is destroyed in an inner block first, and the test then uses the descriptor
 * to show it was left open.
 */
#include "ByteStreamTestSupport.h"
#include "Gk_Exception.h"
#include "Gk_String.h"
#include "StreamTestSupport.h"
#include "TOVRFileDescriptor.h"
#include "TOVRFileInputStream.h"
#include "TOVRFileOutputStream.h"
#include "TOVRFilePath.h"
#include "TOVRStreamFormatter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using tovrtest::ReadFile;
using tovrtest::TempDir;
using tovrtest::WriteFile;

// Builds n digits whose order shifts by one in each block of ten, so neighbouring blocks differ:
// index 1 gives 7, index 11 gives (77 + 1) % 10 = 8. The pattern repeats after 100 characters, so
// offsets 0 and 100 hold the same text and only getCurrentOffset tells them apart.
std::string Digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>('0' + (i * 7 + i / 10) % 10));
    return s;
}

// Reads at most n bytes in a single call. A short read gives a shorter string, and a failed read
// (-1) gives an empty one because the count is raised to 0 before the resize.
std::string ReadN(TOVRInputStream& stream, int n) {
    std::string out(static_cast<std::size_t>(n), '\0');
    int const got = stream.read(&out[0], n);
    out.resize(static_cast<std::size_t>(std::max(got, 0)));
    return out;
}

class FileStream : public testing::Test {
protected:
    // Uses the same file name on every call, so within one test a later call replaces the earlier
    // input. Content goes in as a std::string, which lets it hold NUL bytes.
    std::string Make(std::string const& content) {
        std::string const path = dir / "input.bin";
        WriteFile(path, content);
        return path;
    }

    // googletest builds a new fixture object for each test, so tests do not see each other's
    // files.
    TempDir dir;
};

TEST_F(FileStream, ReadsAFileByPath) {
    // 5 + 1 + 5 + 1 = 12 bytes. The temporary string from Make lives until the end of this
    // declaration, so its pointer stays valid while the constructor opens the file.
    TOVRFileInputStream stream(TOVRFilePath(Make("hello\nworld\xFF").c_str()));
    EXPECT_EQ(stream.getSize(), 12);
    EXPECT_EQ(stream.available(), 12);
    EXPECT_EQ(ReadN(stream, 5), "hello");
    EXPECT_EQ(stream.available(), 7);
    EXPECT_EQ(stream.getCurrentOffset(), 5);
    // The last byte, 0xFF, has to come out as data. Read as a signed char it would equal -1, which
    // readChar uses for the end.
    EXPECT_EQ(ReadAllChars(stream), "\nworld\xFF");
    EXPECT_EQ(stream.readChar(), -1);
    char buffer[4];
    // At the end, read answers 0, as it does for a zero or negative count. A null buffer with a
    // positive count answers -1 even here, where nothing is left to read.
    EXPECT_EQ(stream.read(buffer, 4), 0);
    EXPECT_EQ(stream.read(buffer, 0), 0);
    EXPECT_EQ(stream.read(buffer, -2), 0);
    EXPECT_EQ(stream.read(nullptr, 2), -1);
}

TEST_F(FileStream, MissingFileRaisesCannotOpen) {
    try {
        TOVRFileInputStream stream(TOVRFilePath((dir / "missing").c_str()));
        ADD_FAILURE() << "opened a missing file";
    } catch (Gk_Exception const& e) {
        EXPECT_STREQ(e.name(), "CANNOT_OPEN_FILE");
    }
    try {
        // Opening for output can create a file but not the directories above it, so this fails the
        // same way as a missing input.
        TOVRFileOutputStream stream(TOVRFilePath((dir / "no/such/dir/out").c_str()));
        ADD_FAILURE() << "opened a file in a missing directory";
    } catch (Gk_Exception const& e) {
        EXPECT_STREQ(e.name(), "CANNOT_OPEN_FILE");
    }
}

// skip answers the resulting position in both modes.
TEST_F(FileStream, SkipReturnsTheNewPosition) {
    TOVRFileInputStream stream(TOVRFilePath(Make(Digits(64)).c_str()));
    ReadN(stream, 5);
    EXPECT_EQ(stream.skip(10), 15);
    std::unique_ptr<TOVRInputStream> copy(stream.duplicate());
    ASSERT_NE(copy, nullptr);
    copy->setOffset(5);
    EXPECT_EQ(copy->skip(10), 15);
    // Index 15 holds (105 + 1) % 10 = 6, which shows the copy really moved and did not just report
    // 15.
    EXPECT_EQ(copy->readChar(), Digits(64)[15]);
}

TEST_F(FileStream, DuplicatesReadIndependently) {
    std::string const bytes = Digits(400);
    TOVRFileInputStream stream(TOVRFilePath(Make(bytes).c_str()));
    ReadN(stream, 100);
    std::unique_ptr<TOVRInputStream> copy(stream.duplicate());
    ASSERT_NE(copy, nullptr);
    // Both start at 100. The copy takes 100 to 129, the original still takes 100 to 109, and the
    // copy goes on at 130. That leaves offsets 110 and 140, and 400 - 140 = 260 bytes for the
    // copy.
    EXPECT_EQ(ReadN(*copy, 30), bytes.substr(100, 30));
    EXPECT_EQ(ReadN(stream, 10), bytes.substr(100, 10));
    EXPECT_EQ(ReadN(*copy, 10), bytes.substr(130, 10));
    EXPECT_EQ(stream.getCurrentOffset(), 110);
    EXPECT_EQ(copy->getCurrentOffset(), 140);
    EXPECT_EQ(copy->available(), 260);
}

// A positioned stream's duplicate starts where that stream stands, not where the shared
// descriptor was left by another reader.
TEST_F(FileStream, DuplicateKeepsAPositionedStreamsOwnOffset) {
    std::string const bytes = Digits(400);
    TOVRFileInputStream stream(TOVRFilePath(Make(bytes).c_str()));
    ReadN(stream, 100);
    std::unique_ptr<TOVRInputStream> first(stream.duplicate());
    // Moves the first duplicate to 150, so a second one that followed it would start there instead
    // of at 100.
    ReadN(*first, 50);
    std::unique_ptr<TOVRInputStream> second(stream.duplicate());
    EXPECT_EQ(stream.getCurrentOffset(), 100);
    EXPECT_EQ(second->getCurrentOffset(), 100);
    EXPECT_EQ(ReadN(*second, 5), bytes.substr(100, 5));
    EXPECT_EQ(ReadN(stream, 5), bytes.substr(100, 5));
}

// Every counted byte goes back: a byte-form string exactly its bytes (a last NUL included), a
// text-form string its terminator too.
TEST_F(FileStream, AddGivesBackEveryCountedByteInBothModes) {
    // The literal is split because "\0789" would be read as the octal escape \07 followed by 89.
    // The explicit length 10 keeps the bytes after the NUL.
    std::string const bytes("0123ab\0"
                            "789",
                            10);
    TOVRFileInputStream stream(TOVRFilePath(Make(bytes).c_str()));
    ReadN(stream, 7);
    // Offsets run 7 - 3 = 4 for the byte form, then 4 - 2 = 2 for "3" with its terminator, then 1
    // for the single character.
    EXPECT_TRUE(stream.add(Gk_String("ab\0", 3)));
    EXPECT_EQ(stream.getCurrentOffset(), 4);
    EXPECT_TRUE(stream.add(Gk_String("3")));
    EXPECT_TRUE(stream.add(bytes[1]));
    EXPECT_EQ(stream.getCurrentOffset(), 1);
    std::unique_ptr<TOVRInputStream> copy(stream.duplicate());
    ReadN(*copy, 6);
    // The copy goes from 1 to 7, back to 5, on to 9, then back 3 to 6. The last text differs from
    // the bytes just read, yet it is accepted: the count decides the position.
    EXPECT_TRUE(copy->add(Gk_String("b\0", 2)));
    EXPECT_EQ(ReadN(*copy, 4), bytes.substr(5, 4));
    EXPECT_TRUE(copy->add(Gk_String("89")));
    EXPECT_EQ(copy->getCurrentOffset(), 6);
}

TEST_F(FileStream, PositionedOffsetsNeverGoBelowTheStart) {
    std::string const bytes = Digits(40);
    TOVRFileInputStream stream(TOVRFilePath(Make(bytes).c_str()));
    std::unique_ptr<TOVRInputStream> copy(stream.duplicate());
    copy->readChar();
    // Only one byte was read, so going back by the whole string would end below zero; the offset
    // stops at 0.
    copy->add(Gk_String("far more than was read"));
    EXPECT_EQ(copy->getCurrentOffset(), 0);
    EXPECT_EQ(copy->skip(-10), 0);
    copy->setOffset(-5);
    EXPECT_EQ(copy->getCurrentOffset(), 0);
    EXPECT_EQ(copy->readChar(), bytes[0])
        << "still positioned, not back to the descriptor's position";
    // An offset past the 40 bytes leaves 0 available, not a negative count, and reads as the end.
    copy->setOffset(1000);
    EXPECT_EQ(copy->available(), 0);
    EXPECT_EQ(copy->readChar(), -1);
}

// More than 2 GiB left: the count saturates instead of wrapping negative.
TEST_F(FileStream, AvailableSaturatesAboveTwoGigabytes) {
    std::string const path = dir / "sparse.bin";
    int const fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // Extending with ftruncate sets the size without writing the data. The LL suffix matters:
    // 3221225472 does not fit in a 32-bit int.
    ASSERT_EQ(ftruncate(fd, 3LL * 1024 * 1024 * 1024), 0);
    close(fd);
    TOVRFileInputStream stream(TOVRFilePath(path.c_str()));
    EXPECT_EQ(stream.getSize(), 3LL * 1024 * 1024 * 1024);
    EXPECT_EQ(stream.available(), INT_MAX);
    stream.setOffset(3LL * 1024 * 1024 * 1024 - 10);
    EXPECT_EQ(stream.available(), 10);
}

// A directory opens for reading, but it is no file: its size is no byte count and its reads
// fail, so a loop on available() would never end.
TEST_F(FileStream, DirectoryIsAFileThatCannotBeOpened) {
    try {
        TOVRFileInputStream stream(TOVRFilePath(dir.Path().c_str()));
        ADD_FAILURE() << "opened a directory, size " << stream.getSize();
    } catch (Gk_Exception const& e) {
        EXPECT_STREQ(e.name(), "CANNOT_OPEN_FILE");
    }
}

// Reads the stream while available() says there is more, as callers do; the number of reads,
// or -1 when the loop would not end.
int ReadWhileAvailable(TOVRInputStream& stream, std::string& content) {
    char buffer[16];
    // The limit turns an endless loop into a -1 result. A read that brings nothing still uses up a
    // turn, so a stream whose available() never drops is caught.
    for (int reads = 0; reads < 1000; ++reads) {
        if (stream.available() <= 0) return reads;
        int const got = stream.read(buffer, sizeof buffer);
        if (got > 0) content.append(buffer, static_cast<size_t>(got));
    }
    return -1;
}

TEST_F(FileStream, FileThatShrankEndsWhereTheReadsEnd) {
    std::string const bytes = Digits(100);
    for (bool positioned : {false, true}) {
        std::string const path = Make(bytes);
        TOVRFileInputStream file(TOVRFilePath(path.c_str()));
        std::unique_ptr<TOVRInputStream> duplicate(positioned ? file.duplicate() : nullptr);
        TOVRInputStream& stream = positioned ? *duplicate : file;
        // The file is cut by path while the stream is open, so the 100 bytes it counted at opening
        // are no longer all there.
        ASSERT_EQ(truncate(path.c_str(), 40), 0);
        EXPECT_EQ(stream.available(), 100) << "the end is not known before a read meets it";
        std::string content;
        EXPECT_GT(ReadWhileAvailable(stream, content), 0) << positioned;
        EXPECT_EQ(content, bytes.substr(0, 40));
        EXPECT_EQ(stream.available(), 0);
        // Bytes given back can be read again.
        EXPECT_TRUE(stream.add(Gk_String("7", 1)));
        EXPECT_EQ(stream.available(), 1);
        // The file's own byte comes back, (273 + 3) % 10 = 6, not the "7" that was given back: add
        // moves the position and leaves the content alone.
        EXPECT_EQ(stream.readChar(), bytes[39]);
    }
}

TEST_F(FileStream, DescriptorsOpenedByPathAreCloseOnExec) {
    TOVRFileInputStream input(TOVRFilePath(Make("x").c_str()));
    EXPECT_EQ(fcntl(input.getDescriptor()->GetDescriptor(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    TOVRFileOutputStream output(TOVRFilePath((dir / "out.txt").c_str()));
    EXPECT_EQ(fcntl(output.getDescriptor()->GetDescriptor(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
}

TEST_F(FileStream, ReadsAnOpenFileWithoutClosingIt) {
    std::string const path = Make("abcdef");
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    {
        TOVRFileInputStream stream(file);
        EXPECT_EQ(stream.getSize(), 6);
        EXPECT_EQ(ReadAllChars(stream), "abcdef");
    }
    // F_GETFD answers -1 for a closed descriptor. Exactly 0 also means close-on-exec was not
    // switched on for a descriptor the caller owns.
    EXPECT_EQ(fcntl(fileno(file), F_GETFD), 0) << "the descriptor is still open";
    std::fclose(file);
}

TEST(FileStreamConsole, IsOneStreamOnStandardInput) {
    TOVRFileInputStream& console = TOVRFileInputStream::console();
    EXPECT_EQ(&console, &TOVRFileInputStream::console());
    // Standard input has no known size, reported as -1. Nothing is read here, so the test does not
    // depend on what is attached to it.
    EXPECT_EQ(console.getSize(), -1);
    EXPECT_EQ(console.getDescriptor()->GetDescriptor(), 0);
    EXPECT_FALSE(console.getDescriptor()->OwnsDescriptor());
}

TEST_F(FileStream, OutputWritesThroughAtOnceAndTruncates) {
    std::string const path = dir / "out.txt";
    WriteFile(path, "old content that is longer");
    {
        TOVRFileOutputStream stream(TOVRFilePath(path.c_str()));
        EXPECT_EQ(stream.write("abc", 3), 3);
        EXPECT_EQ(ReadFile(path), "abc") << "nothing is buffered";
        stream.writeChar('\n');
        EXPECT_EQ(stream.write("x", 0), 0);
        EXPECT_EQ(stream.write("x", -1), 0);
        EXPECT_EQ(stream.write(nullptr, 1), -1);
        stream.flush();
        stream.close();
        // Writing still works after close(), and the byte lands after the newline.
        EXPECT_EQ(stream.write("d", 1), 1);
    }
    EXPECT_EQ(ReadFile(path), "abc\nd");
}

TEST_F(FileStream, OutputModeKeepsContent) {
    std::string const path = dir / "out.txt";
    WriteFile(path, "0123456789");
    {
        TOVRFileOutputStream stream(TOVRFilePath(path.c_str()),
                                    TOVRFileDescriptor::IOModeWriteNoTruncate);
        // Writing starts at offset 0 and replaces two bytes; the other eight stay.
        stream.write("ab", 2);
    }
    EXPECT_EQ(ReadFile(path), "ab23456789");
}

TEST_F(FileStream, OutputOnASharedDescriptorLeavesItOpen) {
    std::string const path = dir / "shared.txt";
    int const fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    {
        // Both streams share one descriptor and so one file position, which is why "two" follows
        // "one " instead of overwriting it.
        TOVRFileDescriptorHandle descriptor(
            new TOVRFileDescriptor(fd, TOVRFileDescriptor::IOModeWrite));
        TOVRFileOutputStream first(descriptor);
        TOVRFileOutputStream second(descriptor);
        first.write("one ", 4);
        second.write("two", 3);
    }
    EXPECT_EQ(write(fd, "!", 1), 1);
    close(fd);
    EXPECT_EQ(ReadFile(path), "one two!");

    FILE* file = std::fopen((dir / "file.txt").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    {
        TOVRFileOutputStream stream(file);
        stream.write("via FILE", 8);
    }
    // fclose closes the descriptor itself and would report an error if the stream had already
    // closed it.
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(ReadFile(dir / "file.txt"), "via FILE");
}

TEST(FileStreamOutput, WithoutADescriptorDropsWrites) {
    // The cast picks the descriptor overload, since a bare nullptr would fit the FILE pointer too.
    // Writes then answer 0, not the -1 of a failed write.
    TOVRFileOutputStream stream(static_cast<TOVRFileDescriptor*>(nullptr));
    EXPECT_EQ(stream.write("abc", 3), 0);
    EXPECT_EQ(stream.writeChar('a'), 0);
    stream.flush();
}

// A write the system takes only in part goes on with the rest; what it could not take at all
// shows in the count.
TEST(FileStreamOutput, ShortWritesReportTheCountWritten) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Nobody reads from this pipe, so a blocking write of 4 MiB would hang once it filled up.
    // Non-blocking, the system refuses the rest and the stream can return its partial count.
    ASSERT_EQ(fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
    std::string const big(4 * 1024 * 1024, 'p');
    {
        TOVRFileOutputStream stream(
            new TOVRFileDescriptor(fds[1], TOVRFileDescriptor::IOModeWrite));
        int const written = stream.write(big.data(), static_cast<int>(big.size()));
        EXPECT_GT(written, 0);
        EXPECT_LT(written, static_cast<int>(big.size()));
        EXPECT_EQ(stream.write("more", 4), -1) << "the pipe is full";
    }
    // The read end stays open until the writes are done; writing to a pipe without a reader raises
    // SIGPIPE, which ends the process by default.
    close(fds[0]);
    close(fds[1]);
}

TEST_F(FileStream, FormatterReportLandsInTheFile) {
    std::string const path = dir / "report.txt";
    {
        TOVRFileOutputStream stream(TOVRFilePath(path.c_str()));
        // The formatter works through the stream's address, so it is declared second and destroyed
        // first.
        TOVRStreamFormatter f(&stream);
        f << "Value : " << 1.5 << f.space << 42 << f.endline;
    }
    EXPECT_EQ(ReadFile(path), "Value : 1.5 42\n");
}

} // namespace
