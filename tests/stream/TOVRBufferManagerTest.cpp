/*
 * Exercises the three byte stores that the stream buffers work on: a file source and a file sink
 * that each keep one window of bytes, and a memory source that holds a whole block. The file
 * source is filled lazily and moves its window to wherever a read asks, so most of its tests read
 * a byte to place the window and then ask which positions it covers. Failures reach the caller in
 * four ways, and the tests keep them apart: result codes, a thrown Gk_Exception, recorded events
 * and lines on standard output. The sink tests look at the file on disk between calls to see when
 * held bytes are written.
 */
#include "TOVRBufferInputFileHandler.h"
#include "TOVRBufferMemoryHandler.h"
#include "TOVRBufferOutputFileHandler.h"
#include "TOVRDefaultBinaryBuffer.h"

#include "Gk_Exception.h"

#include "BufferTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using tovrtest::Bytes;
using tovrtest::CountReports;
using tovrtest::Data;
using tovrtest::FileOn;
using tovrtest::ReadFile;
using tovrtest::TempDir;
using tovrtest::WriteFile;

namespace {

// The 4 MiB (4,194,304 byte) window of the file source. Test sizes are built from it to land just
// on or just past a window's edge, so it has to agree with the window size the handler uses.
constexpr unsigned long long kWindow = 0x400000;

// A file of size bytes where the byte at i is i * 7 + 3, so that a byte read from the wrong place
// shows.
std::string Pattern(std::size_t size) {
    // The cast keeps the low eight bits: position 40 gives 283, stored as 27.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

// Gives the expected byte without keeping the content around. It has to use the same formula as
// Pattern, and it is unsigned because GetByte delivers unsigned bytes.
unsigned char PatternAt(unsigned long long i) {
    return static_cast<unsigned char>(i * 7 + 3);
}

// An input source over a file that the file object has open, as the read buffers make it.
class InputSource : public testing::Test {
protected:
    // The stream must be opened through GetFilePointer before the handler is built; a handler made
    // over a file object without one reports a null pointer and has no window. A further call
    // rewrites the same path and replaces the fixture's file object.
    TOVRBufferInputFileHandlerHandle Open(std::string const& content) {
        WriteFile(dir / "data", content);
        file = FileOn(dir / "data");
        FILE* stream = nullptr;
        file->GetFilePointer(stream, TOVRFile::OpenTypeBinary);
        return TOVRBufferInputFileHandlerHandle(new TOVRBufferInputFileHandler(file));
    }

    // Reads one byte that must not exist and returns the code carried by the exception. A read
    // that merely returns, even with an error code, counts as a failure here; the success value
    // returned then matches no caller's expectation.
    static TOVRResult EndCode(TOVRBufferManager& source, unsigned long long position) {
        unsigned char byte = 0;
        try {
            source.GetByte(position, byte);
        } catch (Gk_Exception const& e) {
            EXPECT_STREQ(e.name(), "End of Buffer.");
            return e.value();
        }
        ADD_FAILURE() << "no end at " << position;
        return TOVR_S_SUCCESS;
    }

    TempDir dir;
    // Kept so that tests can close or drop the file object while the handler lives. Members go in
    // reverse order, so this handle is released before dir.
    TOVRFileHandle file;
};

TEST_F(InputSource, FilesUpTo4MiBAreOneWindowAndLargerOnesMoveIt) {
    struct Case {
        std::size_t size;
        unsigned long long lastOfFirstWindow;
    };
    // One byte, an exactly full window, and one byte more than a window. Only the last case needs
    // a second window.
    for (Case c : {Case{1, 0}, Case{kWindow, kWindow - 1}, Case{kWindow + 1, kWindow - 1}}) {
        auto source = Open(Pattern(c.size));
        EXPECT_EQ(source->GetFileSize(), c.size);
        // Construction learns the size but loads no window, so even position 0 is not covered
        // until the first read.
        EXPECT_FALSE(source->IsPointerPositionValid(0)) << "nothing read yet";
        unsigned char byte = 0;
        ASSERT_EQ(source->GetByte(0, byte), TOVR_S_SUCCESS);
        EXPECT_EQ(byte, PatternAt(0));
        EXPECT_TRUE(source->IsPointerPositionValid(c.lastOfFirstWindow)) << c.size;
        EXPECT_FALSE(source->IsPointerPositionValid(c.lastOfFirstWindow + 1)) << c.size;
        if (c.size > kWindow) {
            // The second window holds the last byte alone.
            ASSERT_EQ(source->GetByte(kWindow, byte), TOVR_S_SUCCESS);
            EXPECT_EQ(byte, PatternAt(kWindow));
            // There is a single window: loading the second one drops the first, including the byte
            // directly before it.
            EXPECT_FALSE(source->IsPointerPositionValid(kWindow - 1));
            // kWindow + 1 equals the file size, the first position past the data. The failed read
            // leaves the buffer valid, as the check after it shows.
            EXPECT_EQ(EndCode(*source, kWindow + 1), TOVR_E_BUFFER_OFFSET);
        }
        EXPECT_EQ(source->IsBufferValid(), TOVR_S_SUCCESS);
    }
}

// A size of zero does not make the buffer invalid. Only reading shows the end, and it does so by
// the same exception as the end of a longer file.
TEST_F(InputSource, AnEmptyFileEndsAtItsFirstByte) {
    auto source = Open("");
    EXPECT_EQ(source->GetFileSize(), 0u);
    EXPECT_EQ(source->IsBufferValid(), TOVR_S_SUCCESS);
    EXPECT_EQ(EndCode(*source, 0), TOVR_E_BUFFER_OFFSET);
}

// The first read puts the window at 2 * kWindow, the second asks for the byte just before it. The
// window then starts at exactly p - 1 and not at a multiple of kWindow, so its last position is p
// - 1 + kWindow - 1, which is p - 2 + kWindow.
TEST_F(InputSource, AReadBeforeTheWindowMovesItToStartThere) {
    std::size_t const size = 3 * kWindow;
    auto source = Open(Pattern(size));
    unsigned char byte = 0;
    unsigned long long const p = 2 * kWindow;
    ASSERT_EQ(source->GetByte(p, byte), TOVR_S_SUCCESS);
    ASSERT_EQ(source->GetByte(p - 1, byte), TOVR_S_SUCCESS);
    EXPECT_EQ(byte, PatternAt(p - 1));
    EXPECT_TRUE(source->IsPointerPositionValid(p - 1));
    EXPECT_FALSE(source->IsPointerPositionValid(p - 2));
    EXPECT_TRUE(source->IsPointerPositionValid(p - 2 + kWindow));
}

// The file has 100 bytes past kWindow, so the 300 byte run starts at kWindow - 200 and crosses
// that offset: 200 bytes lie before it and 100 after.
TEST_F(InputSource, RunsEndingAtTheEndSucceedAndOneByteMoreThrowsAfterCopyingTheRest) {
    std::size_t const size = kWindow + 100;
    auto source = Open(Pattern(size));
    std::vector<unsigned char> out(300, 0xEE);
    ASSERT_EQ(source->GetBytes(size - 300, 300, out.data()), TOVR_S_SUCCESS);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(out[i], PatternAt(size - 300 + i)) << i;
    // Filled afresh, otherwise bytes left by the first run could pass for copied ones.
    std::fill(out.begin(), out.end(), 0xEE);
    // One position later than before: 299 bytes remain for a request of 300. They are copied
    // before the exception, and the last element keeps its 0xEE.
    unsigned long long const start = size - 299;
    EXPECT_THROW(source->GetBytes(start, 300, out.data()), Gk_Exception);
    for (int i = 0; i < 299; ++i)
        ASSERT_EQ(out[i], PatternAt(start + i)) << i;
    EXPECT_EQ(out[299], 0xEE);
}

// Reading byte 10 first leaves a window in place, so the run begins inside a loaded window, passes
// over whole ones and ends in a partial one. Its length, 12,595,237, still fits the int count.
TEST_F(InputSource, LongRunsAcrossManyWindowsCopyEveryByte) {
    std::size_t const size = 3 * kWindow + 12345;
    std::string const content = Pattern(size);
    auto source = Open(content);
    unsigned char byte;
    ASSERT_EQ(source->GetByte(10, byte), TOVR_S_SUCCESS);
    std::vector<unsigned char> out(size - 20);
    ASSERT_EQ(source->GetBytes(20, static_cast<int>(out.size()), out.data()), TOVR_S_SUCCESS);
    EXPECT_EQ(0, std::memcmp(out.data(), content.data() + 20, out.size()));
    // Reads after the run find their bytes.
    ASSERT_EQ(source->GetByte(size - 1, byte), TOVR_S_SUCCESS);
    EXPECT_EQ(byte, PatternAt(size - 1));
    // A read far back after the window has reached the end of the file; it has to be loaded again
    // from the start.
    ASSERT_EQ(source->GetByte(5, byte), TOVR_S_SUCCESS);
    EXPECT_EQ(byte, PatternAt(5));
}

// Zero is refused like a negative count, with the same text. The comparison is exact, so a line
// end added to the message would fail it.
TEST_F(InputSource, BadCountsAreRefusedWithALineOnStandardOutput) {
    auto source = Open("abc");
    unsigned char out[4];
    for (int count : {0, -1}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(source->GetBytes(0, count, out), TOVR_E_INVALID_ARGUMENT);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "TOVRBufferInputFileHandler::GetBytes: Negative Number Of Bytes !!!");
    }
}

// Without a stream the constructor still yields an object. Its own steps answer with codes, while
// GetByte throws with the not-initialized code as the exception's value. The recorder is created
// before the handler so that it is there for the constructor's report.
TEST_F(InputSource, AFileObjectWithoutAStreamGivesAHandlerWithoutWindow) {
    WriteFile(dir / "data", "abc");
    TOVREventRecorder events;
    TOVRBufferInputFileHandlerHandle source(new TOVRBufferInputFileHandler(FileOn(dir / "data")));
    EXPECT_EQ(CountReports(events, "File pointer is NULL!!!"), 1);
    EXPECT_EQ(source->AdvancePointerPosition(0), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(source->FillBuffer(), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(source->IsBufferValid(), TOVR_E_BUFFER_INVALID);
    EXPECT_EQ(EndCode(*source, 0), TOVR_E_NOT_INITIALIZED);
}

TEST_F(InputSource, AFileThatShrankEndsWithACodeInsteadOfAnException) {
    auto source = Open(Pattern(10));
    // Cut after the handler has been made for 10 bytes. Position 5 therefore still looks readable,
    // and the shortage shows only when the window is filled: a code and a line on standard output,
    // with the caller's byte left alone.
    ASSERT_EQ(truncate((dir / "data").c_str(), 2), 0);
    unsigned char byte = 0xEE;
    testing::internal::CaptureStdout();
    EXPECT_EQ(source->GetByte(5, byte), TOVR_E_BUFFER_END);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "TOVRBufferInputFileHandler::FillBuffer: Reached end of file !!!!");
    EXPECT_EQ(byte, 0xEE);
    EXPECT_FALSE(source->IsPointerPositionValid(5));
    EXPECT_EQ(source->AdvancePointerPosition(10), TOVR_E_BUFFER_OFFSET);
    // From then on the data ends where the file does, silently, as at any end of a file.
    EXPECT_EQ(source->GetFileSize(), 2u);
    testing::internal::CaptureStdout();
    // 2 is the new end and 9 the last position of the old size. With the size corrected to 2, each
    // of these is an ordinary end and throws.
    for (unsigned long long p : {2ULL, 5ULL, 6ULL, 9ULL})
        EXPECT_EQ(EndCode(*source, p), TOVR_E_BUFFER_OFFSET) << p;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(source->GetByte(1, byte), TOVR_S_SUCCESS);
    EXPECT_EQ(byte, PatternAt(1));
}

// The first read loads all 10 bytes, so a further fill has nothing to load. It returns the end
// code and leaves an empty window, which is why no position is covered, neither inside the file
// nor past it.
TEST_F(InputSource, AFillAfterTheLastWindowReachesTheEndOfTheFile) {
    auto source = Open(Pattern(10));
    unsigned char byte = 0;
    ASSERT_EQ(source->GetByte(3, byte), TOVR_S_SUCCESS);
    testing::internal::CaptureStdout();
    EXPECT_EQ(source->FillBuffer(), TOVR_E_BUFFER_END);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "TOVRBufferInputFileHandler::FillBuffer: Reached end of file !!!!");
    for (unsigned long long p = 0; p < 12; ++p)
        EXPECT_FALSE(source->IsPointerPositionValid(p)) << p;
    // The end was where the size said: the whole file stays readable.
    EXPECT_EQ(source->GetFileSize(), 10u);
    // A read after the empty fill loads the window again. The size must not be lowered by that
    // fill, or these bytes would count as past the end.
    ASSERT_EQ(source->GetByte(9, byte), TOVR_S_SUCCESS);
    EXPECT_EQ(byte, PatternAt(9));
    ASSERT_EQ(source->GetByte(0, byte), TOVR_S_SUCCESS);
    EXPECT_EQ(byte, PatternAt(0));
}

TEST_F(InputSource, TheSizeIsThatOfTheOpenFileNotOfWhatThePathNamesLater) {
    std::string const content = Pattern(10);
    WriteFile(dir / "data", content);
    file = FileOn(dir / "data");
    FILE* stream = nullptr;
    file->GetFilePointer(stream, TOVRFile::OpenTypeBinary);
    ASSERT_NE(stream, nullptr);
    // Another file takes the name while the first one is open.
    WriteFile(dir / "other", Pattern(100));
    ASSERT_EQ(std::rename((dir / "other").c_str(), (dir / "data").c_str()), 0);
    // Built only after the rename, when the path already names the 100 byte file. A size looked up
    // by path would be 100; the open stream still refers to the 10 byte file.
    TOVRBufferInputFileHandlerHandle source(new TOVRBufferInputFileHandler(file));
    EXPECT_EQ(source->GetFileSize(), 10u);
    std::vector<unsigned char> out(10);
    ASSERT_EQ(source->GetBytes(0, 10, out.data()), TOVR_S_SUCCESS);
    EXPECT_EQ(std::string(out.begin(), out.end()), content);
    EXPECT_EQ(EndCode(*source, 10), TOVR_E_BUFFER_OFFSET);
}

TEST_F(InputSource, ASecondReadBufferOnTheSameFileObjectLeavesTheFirstReadable) {
    std::string const content = Pattern(1000);
    WriteFile(dir / "data", content);
    TOVRFileHandle shared = FileOn(dir / "data");
    TOVRDefaultBinaryBuffer first(shared, false);
    first.SetEndianness(TOVRDefaultBinaryBuffer::LittleEndian);
    unsigned char byte;
    ASSERT_EQ(first.ReadUChar(byte), TOVR_S_SUCCESS);
    {
        // Reopens the file object's stream, which the first source no longer depends on.
        TOVRDefaultBinaryBuffer second(shared, false);
        ASSERT_EQ(second.SetOffset(500), TOVR_S_SUCCESS);
        ASSERT_EQ(second.ReadUChar(byte), TOVR_S_SUCCESS);
        EXPECT_EQ(byte, PatternAt(500));
    }
    shared->Close();
    unsigned char out[100];
    ASSERT_EQ(first.GetBytes(900, 100, out), TOVR_S_SUCCESS);
    EXPECT_EQ(0, std::memcmp(out, content.data() + 900, 100));
    // GetBytes takes its own position and leaves the cursor where it was. The only cursor read so
    // far took byte 0, so this one gets byte 1.
    ASSERT_EQ(first.ReadUChar(byte), TOVR_S_SUCCESS);
    EXPECT_EQ(byte, PatternAt(1));
}

// The count also includes the entries for the directory itself and its parent and the descriptor
// opendir uses. These are the same on each call, so only differences between two counts mean
// anything. Returns -1 if the directory cannot be opened.
int OpenDescriptors() {
    int count = 0;
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) return -1;
    while (readdir(fds) != nullptr)
        ++count;
    closedir(fds);
    return count;
}

TEST_F(InputSource, TheHandlersStreamIsClosedWithIt) {
    int const before = OpenDescriptors();
    {
        auto source = Open("abc");
        EXPECT_EQ(OpenDescriptors(), before + 2) << "the file object's stream and the handler's";
        // Closes the file object's stream first, so the handler's own is the one left for the end
        // of the scope to close.
        file->Close();
    }
    // Drops the fixture's reference to the file object before the final count.
    file = TOVRFileHandle();
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(InputSource, WindowsBeyond4GiBWarnAndStillReadTheirBytes) {
    std::string const path = dir / "sparse";
    WriteFile(path, "");
    unsigned long long const size = (1ULL << 32) + 100;
    // Lengthens the empty file to 4 GiB + 100 bytes. The added range reads as zeros and normally
    // takes no disk space; only the last byte is then written, so finding 'z' proves that the full
    // 64-bit position was used.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
    {
        FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        fseeko(f, static_cast<off_t>(size - 1), SEEK_SET);
        std::fputc('z', f);
        std::fclose(f);
    }
    file = FileOn(path);
    FILE* stream = nullptr;
    file->GetFilePointer(stream, TOVRFile::OpenTypeBinary);
    TOVRBufferInputFileHandlerHandle source(new TOVRBufferInputFileHandler(file));
    EXPECT_EQ(source->GetFileSize(), size);
    // Listens only from here on, so the one warning counted belongs to the read that moves the
    // window beyond 4 GiB.
    TOVREventRecorder events;
    unsigned char byte = 0;
    ASSERT_EQ(source->GetByte(size - 1, byte), TOVR_S_SUCCESS);
    EXPECT_EQ(byte, 'z');
    EXPECT_EQ(CountReports(events, "Possible loss of data because _startDataPtr is greater than "
                                   "uint32_t."),
              1);
}

// --- output ----------------------------------------------------------------------------------

class OutputSink : public testing::Test {
protected:
    // Unlike the input fixture, this asks for no stream beforehand. Building the sink is enough to
    // open the path and empty it.
    TOVRBufferOutputFileHandlerHandle Open(std::string const& path) {
        return TOVRBufferOutputFileHandlerHandle(new TOVRBufferOutputFileHandler(FileOn(path)));
    }
    // Returns void because the fatal gtest assertions need that. A refused byte ends this
    // function, not the test that called it.
    static void Put(TOVRBufferManager& sink, std::string const& bytes) {
        for (char c : bytes) {
            unsigned char byte = static_cast<unsigned char>(c);
            ASSERT_TRUE(sink.SetByte(byte));
        }
    }
    TempDir dir;
};

// The sink's window holds 2048 bytes and is written when the next byte needs room, not when it
// becomes full. Of the 2058 bytes, 2048 go out with byte 2049, and the remaining 10 wait for the
// flush.
TEST_F(OutputSink, WritesWholeWindowsWhenTheyAreFullAndTheRestAtAFlush) {
    std::string const path = dir / "out";
    WriteFile(path, "old content that is truncated");
    auto sink = Open(path);
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(sink->GetFileSize(), 0u);
    std::string const content = Pattern(2048 + 10);
    Put(*sink, content.substr(0, 2048));
    EXPECT_EQ(ReadFile(path), "") << "the window is full, not yet written";
    Put(*sink, content.substr(2048, 1));
    EXPECT_EQ(ReadFile(path), content.substr(0, 2048));
    Put(*sink, content.substr(2049));
    EXPECT_EQ(sink->FlushBuffer(), TOVR_S_SUCCESS);
    EXPECT_EQ(ReadFile(path), content);
    // A second flush must not write the last window again.
    EXPECT_EQ(sink->FlushBuffer(), TOVR_S_SUCCESS) << "nothing left to write";
    EXPECT_EQ(ReadFile(path), content);
}

// The inner scope releases the only handle, so the sink is destroyed before the file is read.
TEST_F(OutputSink, DestroyingTheSinkWritesWhatItStillHolds) {
    std::string const path = dir / "out";
    {
        auto sink = Open(path);
        Put(*sink, "written without a flush");
    }
    EXPECT_EQ(ReadFile(path), "written without a flush");
}

// The sink only appends: positions 100 and 4 GiB + 1 leave no gap, and the file ends up as "abc"
// followed by "ab". A position above 32 bits costs a warning but no data, and a count of zero is
// refused and adds nothing.
TEST_F(OutputSink, RunsAreAppendedWhateverTheirPosition) {
    std::string const path = dir / "out";
    auto sink = Open(path);
    unsigned char bytes[] = {'a', 'b', 'c'};
    EXPECT_EQ(sink->SetBytes(100, 3, bytes), TOVR_S_SUCCESS);
    TOVREventRecorder events;
    EXPECT_EQ(sink->SetBytes((1ULL << 32) + 1, 2, bytes), TOVR_S_SUCCESS);
    EXPECT_EQ(CountReports(events, "Possible loss of data because iIndex is greater than "
                                   "uint32_t."),
              1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(sink->SetBytes(0, 0, bytes), TOVR_E_INVALID_ARGUMENT);
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    EXPECT_EQ(sink->FlushBuffer(), TOVR_S_SUCCESS);
    EXPECT_EQ(ReadFile(path), "abcab");
}

TEST_F(OutputSink, AFileThatCannotBeOpenedRefusesEveryWrite) {
    // A name below a directory that was not created, the directory itself, and, marked by the
    // empty string, a file object built without a path. In all three the sink is constructed, and
    // each operation then reports failure in its own way.
    for (std::string const& path : {dir / "missing/out", dir.Path(), std::string()}) {
        testing::internal::CaptureStdout();
        TOVRBufferOutputFileHandlerHandle sink(new TOVRBufferOutputFileHandler(
            path.empty() ? TOVRFileHandle(new TOVRFile()) : FileOn(path)));
        testing::internal::GetCapturedStdout();
        unsigned char byte = 'x';
        EXPECT_FALSE(sink->SetByte(byte)) << path;
        EXPECT_EQ(sink->SetBytes(0, 1, &byte), TOVR_E_FAILURE) << path;
        EXPECT_EQ(sink->FlushBuffer(), TOVR_E_NOT_INITIALIZED) << path;
    }
}

// On Linux, writes to this device fail as if the disk were full. The four bytes fit the window, so
// Put succeeds and the error appears at the flush. Afterwards the sink behaves like one that never
// opened.
TEST_F(OutputSink, AFailedWriteClosesTheSinkForGood) {
    if (!tovrtest::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto sink = Open("/dev/full");
    Put(*sink, "lost");
    testing::internal::CaptureStdout();
    EXPECT_EQ(sink->FlushBuffer(), TOVR_E_BUFFER_IO);
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    unsigned char byte = 'x';
    EXPECT_FALSE(sink->SetByte(byte));
    EXPECT_EQ(sink->FlushBuffer(), TOVR_E_NOT_INITIALIZED);
}

// In a child: the file may not grow past 1000 bytes, so the first block is written in part only.
bool ShortWriteFails(std::string const& path) {
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write return an error that the sink can see.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    // Soft and hard limit are both lowered, and an unprivileged process cannot raise the hard one
    // again. That is why this must run in a process of its own.
    limit.rlim_cur = 1000;
    limit.rlim_max = 1000;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    TOVRBufferOutputFileHandlerHandle sink(new TOVRBufferOutputFileHandler(FileOn(path)));
    // Exactly one full window, which stays in memory. The flush is the first write: 1000 of the
    // 2048 bytes fit under the limit.
    for (int i = 0; i < 2048; ++i) {
        unsigned char byte = 'b';
        if (!sink->SetByte(byte)) return false;
    }
    testing::internal::CaptureStdout();
    TOVRResult const result = sink->FlushBuffer();
    testing::internal::GetCapturedStdout();
    unsigned char byte = 'x';
    return result == TOVR_E_BUFFER_IO && !sink->SetByte(byte);
}

// The inner scope destroys the directory object before the caller reaches std::exit, which does
// not destroy local objects. The file is measured after ShortWriteFails has returned, so the
// sink's destructor has run as well.
bool ShortWriteFailsInAFreshDirectory() {
    bool ok = false;
    {
        TempDir fresh;
        ok = ShortWriteFails(fresh / "limited") && ReadFile(fresh / "limited").size() == 1000;
    }
    return ok;
}

TEST(OutputSinkChild, AShortWriteIsAFailure) {
    // Makes gtest start the test program anew for the child instead of only forking. The signal
    // setting and the size limit stay in that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ShortWriteFailsInAFreshDirectory() ? 0 : 1), testing::ExitedWithCode(0),
                "");
}

// --- memory ----------------------------------------------------------------------------------

TEST(MemorySource, ServesAPrivateCopyWhole) {
    std::string block = "xyz";
    TOVRBufferMemoryHandlerHandle source(new TOVRBufferMemoryHandler(Data(block), 3));
    // Changed after construction: the source must go on giving "xyz".
    block = "abc";
    EXPECT_EQ(source->GetFileSize(), 3u);
    EXPECT_EQ(source->IsBufferValid(), TOVR_S_SUCCESS);
    for (unsigned long long i = 0; i < 3; ++i)
        EXPECT_TRUE(source->IsPointerPositionValid(i));
    unsigned char out[3] = {};
    ASSERT_EQ(source->GetBytes(0, 3, out), TOVR_S_SUCCESS);
    EXPECT_EQ(std::string(out, out + 3), "xyz");
    testing::internal::CaptureStdout();
    // The block is loaded whole from the start, so there is never a next part to fetch.
    EXPECT_EQ(source->FillBuffer(), TOVR_E_BUFFER_END);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "TOVRBufferMemoryHandler::FillBuffer: Reached end of MemoryBuffer !!!!");
}

// Here a memory source differs from a file source: the end is a returned code plus an event, and
// nothing is thrown. Callers that rely on the exception would miss it.
TEST(MemorySource, ReadsPastTheEndFailWithAnEventInsteadOfThrowing) {
    std::string const block = "q";
    TOVRBufferMemoryHandlerHandle source(new TOVRBufferMemoryHandler(Data(block), 1));
    TOVREventRecorder events;
    unsigned char byte = 0;
    ASSERT_EQ(source->GetByte(0, byte), TOVR_S_SUCCESS);
    EXPECT_EQ(byte, 'q');
    byte = 0;
    EXPECT_EQ(source->GetByte(1, byte), TOVR_E_BUFFER_OFFSET);
    EXPECT_EQ(byte, 0);
    EXPECT_EQ(CountReports(events, "TOVRBufferMemoryHandler::GetChar: Unable to get next info from "
                                   "buffer!!!"),
              1);
    unsigned char out[2] = {0, 0xEE};
    // One byte exists and two are asked for. The first is delivered before the failure, so the
    // output is not left untouched.
    EXPECT_EQ(source->GetBytes(0, 2, out), TOVR_E_BUFFER_OFFSET);
    EXPECT_EQ(out[0], 'q');
    EXPECT_EQ(source->GetBytes(0, 0, out), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(
        CountReports(events, "TOVRBufferMemoryHandler::GetBytes: Negative Number Of Bytes !!!"), 1);
}

// The length of 10 given with the null pointer is not kept: the buffer counts as having size 0.
// Reading returns the not-initialized code, where a file source without a stream throws.
TEST(MemorySource, ANullBlockGivesAHandlerWithoutCopyOrWindow) {
    TOVREventRecorder events;
    TOVRBufferMemoryHandlerHandle source(new TOVRBufferMemoryHandler(nullptr, 10));
    EXPECT_EQ(CountReports(events, "MemoryBuffer pointer is NULL!!!"), 1);
    EXPECT_EQ(source->IsBufferValid(), TOVR_E_BUFFER_INVALID);
    EXPECT_EQ(CountReports(events, "Buffer is NULL. Looks like allocation of buffer failed!!!"), 1);
    EXPECT_EQ(CountReports(events, "Buffer is allocated of size 0!!!"), 1);
    EXPECT_EQ(source->FillBuffer(), TOVR_E_NOT_INITIALIZED);
    EXPECT_EQ(source->AdvancePointerPosition(0), TOVR_E_NOT_INITIALIZED);
    unsigned char byte = 0;
    EXPECT_EQ(source->GetByte(0, byte), TOVR_E_NOT_INITIALIZED);
}

TEST(MemorySource, AnEmptyBlockHasNoWindow) {
    testing::internal::CaptureStdout();
    TOVRBufferMemoryHandlerHandle source(new TOVRBufferMemoryHandler(Data("x"), 0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "TOVRBufferMemoryHandler::AllocateBuffer: Buffer size undefined!!!!");
    unsigned char byte = 0;
    // An empty block gives the code for a position past the end, whereas a null block gives the
    // one for a source that was never set up.
    EXPECT_EQ(source->GetByte(0, byte), TOVR_E_BUFFER_OFFSET);
}

} // namespace
