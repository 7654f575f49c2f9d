/*
 * Checks a wrapper around a file descriptor: what each mode opens, creates or truncates, how reads
 * and writes are positioned, which failures raise exceptions, and who closes the descriptor. A
 * wrapper built from a path owns the descriptor, which closes with the last handle; one built from
 * a raw descriptor or a stream only borrows it. Position -1 continues at the current place, while
 * 0 and above are moved to first. Tests that read a file back by name first let the handle go out
 * of scope, so the file is closed by then.
 */
#include "TOVRFileDescriptor.h"

#include "Gk_Exception.h"
#include "StreamTestSupport.h"
#include "TOVREventRecorder.h"
#include "TOVRFilePath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using tovrtest::Exists;
using tovrtest::ReadFile;
using tovrtest::TempDir;
using tovrtest::WriteFile;

namespace {

class FileDescriptorTest : public ::testing::Test {
protected:
    TOVRFilePath Path(std::string const& name) const {
        return TOVRFilePath((dir / name).c_str(), false);
    }
    // A read that ends early gives a shorter string, and a failed one gives "<error>". That keeps
    // an error apart from the end of the file, which gives an empty string.
    static std::string Read(TOVRFileDescriptor& fd, unsigned int count, long position) {
        std::string buffer(count, '\0');
        long const n = fd.readBytes(&buffer[0], count, position);
        return n < 0 ? std::string("<error>") : buffer.substr(0, static_cast<size_t>(n));
    }
    // Google Test builds a new fixture for each test, so every test starts with its own directory
    // and can reuse names such as "f".
    TempDir dir;
};

// F_GETFD changes nothing and fails on a closed number. The answer is about the number only: once
// it is closed, another open may take it again.
bool IsOpenDescriptor(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

} // namespace

TEST_F(FileDescriptorTest, WriteModeCreatesPrivateFileAndTruncates) {
    WriteFile(dir / "f", "old content");
    {
        TOVRFileDescriptorHandle fd(
            new TOVRFileDescriptor(Path("f"), TOVRFileDescriptor::IOModeWrite));
        EXPECT_EQ(fd->writeBytes("new", 3, -1), 3);
        char byte;
        EXPECT_EQ(fd->readBytes(&byte, 1, 0), -1); // not open for reading
    }
    EXPECT_EQ(ReadFile(dir / "f"), "new");
    {
        // The permissions are checked on a new file because opening an existing one, like "f"
        // above, leaves its mode as it was.
        TOVRFileDescriptorHandle fd(
            new TOVRFileDescriptor(Path("g"), TOVRFileDescriptor::IOModeWrite));
    }
    struct stat status;
    ASSERT_EQ(stat((dir / "g").c_str(), &status), 0);
    // The mask 0077 selects the bits for group and others, and all of them have to be clear.
    EXPECT_EQ(status.st_mode & 0077, 0u);
}

TEST_F(FileDescriptorTest, ReadWriteModeReadsBackWhatItWrote) {
    WriteFile(dir / "f", "old content");
    TOVRFileDescriptorHandle fd(
        new TOVRFileDescriptor(Path("f"), TOVRFileDescriptor::IOModeReadWrite));
    EXPECT_EQ(fd->fileSize(), 0); // truncated, as for writing
    EXPECT_EQ(fd->writeBytes("abcdef", 6, -1), 6);
    EXPECT_EQ(Read(*fd, 3, 1), "bcd");
    EXPECT_EQ(fd->writeBytes("XY", 2, 0), 2);
    // Ten bytes are asked for and the file has six, so six come back. Only the two bytes at
    // position 0 were overwritten.
    EXPECT_EQ(Read(*fd, 10, 0), "XYcdef");
}

TEST_F(FileDescriptorTest, WriteNoTruncateKeepsTheContent) {
    WriteFile(dir / "f", "0123456789");
    {
        TOVRFileDescriptorHandle fd(
            new TOVRFileDescriptor(Path("f"), TOVRFileDescriptor::IOModeWriteNoTruncate));
        // Two bytes at position 4 replace "45", and the bytes on either side stay.
        EXPECT_EQ(fd->writeBytes("ab", 2, 4), 2);
    }
    EXPECT_EQ(ReadFile(dir / "f"), "0123ab6789");
    {
        TOVRFileDescriptorHandle fd(
            new TOVRFileDescriptor(Path("new"), TOVRFileDescriptor::IOModeWriteNoTruncate));
    }
    EXPECT_TRUE(Exists(dir / "new"));
}

TEST_F(FileDescriptorTest, ReadModePositionsAndSize) {
    WriteFile(dir / "f", "0123456789");
    // Mode None and the undefined value 42 behave like reading when a path is opened: the file
    // opens, and writing to it fails.
    for (auto mode : {TOVRFileDescriptor::IOModeRead, TOVRFileDescriptor::IOModeNone,
                      static_cast<TOVRFileDescriptor::IOMode>(42)}) {
        TOVRFileDescriptorHandle fd(new TOVRFileDescriptor(Path("f"), mode));
        EXPECT_EQ(fd->writeBytes("x", 1, -1), -1);
        EXPECT_EQ(Read(*fd, 3, -1), "012");
        EXPECT_EQ(fd->fileSize(), 10);
        EXPECT_EQ(Read(*fd, 2, -1), "34"); // fileSize left the position where it was
        // The offset counts from the current position: five bytes have been read, and 5 + 2 is 7.
        // The next read asks for five bytes and gets the last three, and the one after it gets
        // none, without an error.
        EXPECT_EQ(fd->offset(2), 7);
        EXPECT_EQ(Read(*fd, 5, -1), "789");
        EXPECT_EQ(Read(*fd, 5, -1), "");
        EXPECT_EQ(fd->seek(1), 1);
        EXPECT_EQ(Read(*fd, 2, 8), "89");
        // A position that cannot be reached reads nothing from the wrong place.
        EXPECT_EQ(fd->readBytes(nullptr, 0, -7), -1);
        // The last read ended at 10, and 10 - 100 lies before the start of the file.
        EXPECT_EQ(fd->offset(-100), -1);
        fd->commit();
    }
    EXPECT_EQ(ReadFile(dir / "f"), "0123456789");
}

TEST_F(FileDescriptorTest, PathThatDoesNotOpenRaisesCannotOpenFile) {
    TOVREventRecorder events;
    // The first name fails because its parent directory is missing, which write mode does not
    // create; the second fails because read mode does not create a file.
    for (std::string const name : {"missing/f", "missing"}) {
        try {
            TOVRFileDescriptor fd(Path(name), name == "missing" ? TOVRFileDescriptor::IOModeRead
                                                                : TOVRFileDescriptor::IOModeWrite);
            ADD_FAILURE() << "opened " << name;
        } catch (Gk_Exception const& e) {
            EXPECT_STREQ(e.name(), "CANNOT_OPEN_FILE");
            EXPECT_EQ(e.value(), TOVR_E_FILE_OPEN);
        }
    }
    ASSERT_EQ(events.Count(), 2u);
    EXPECT_EQ(events.Level(0), TOVREventLevel::Error);
    EXPECT_EQ(events.Report(0), "Error : CANNOT_OPEN_FILE\n");
    EXPECT_EQ(events.Report(1), "Error : CANNOT_OPEN_FILE\n");
    // The event count is checked before these last two failures, so whatever they record does not
    // disturb the expected 2.
    EXPECT_THROW(TOVRFileDescriptor(TOVRFilePath(), TOVRFileDescriptor::IOModeRead), Gk_Exception);
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    EXPECT_THROW(TOVRFileDescriptor(Path("sub"), TOVRFileDescriptor::IOModeWrite), Gk_Exception);
}

// A directory opens for reading, but its reads fail and its size is no byte count: it is no
// file, and nothing is left open.
TEST_F(FileDescriptorTest, DirectoryRaisesCannotOpenFile) {
    TOVREventRecorder events;
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    // A new descriptor always gets the lowest free number. Opening and closing one here reveals
    // the number the constructor will use, so it can be checked after the exception.
    int const next = open("/dev/null", O_RDONLY);
    ASSERT_GE(next, 0);
    close(next);
    for (auto mode : {TOVRFileDescriptor::IOModeRead, TOVRFileDescriptor::IOModeNone}) {
        try {
            TOVRFileDescriptor fd(Path("sub"), mode);
            ADD_FAILURE() << "opened a directory, size " << fd.fileSize();
        } catch (Gk_Exception const& e) {
            EXPECT_STREQ(e.name(), "CANNOT_OPEN_FILE");
            EXPECT_EQ(e.value(), TOVR_E_FILE_OPEN);
        }
        EXPECT_FALSE(IsOpenDescriptor(next)) << "the directory's descriptor was left open";
    }
}

TEST_F(FileDescriptorTest, DescriptorsOpenedFromPathsAreCloseOnExec) {
    WriteFile(dir / "f", "x");
    for (auto mode : {TOVRFileDescriptor::IOModeRead, TOVRFileDescriptor::IOModeWrite,
                      TOVRFileDescriptor::IOModeReadWrite,
                      TOVRFileDescriptor::IOModeWriteNoTruncate, TOVRFileDescriptor::IOModeNone}) {
        TOVRFileDescriptor fd(Path("f"), mode);
        // The flag keeps a program started by this process from inheriting the descriptor, and it
        // must be set in every mode.
        EXPECT_EQ(fcntl(fd.GetDescriptor(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << mode;
    }
}

// As root the test works with an ordinary user's rights, or the permission bits would not bite;
// as an ordinary user it takes the rights away from its own file.
TEST_F(FileDescriptorTest, PermissionDeniedRaisesCannotOpenFile) {
    tovrtest::OpenToEveryone(dir.Path());
    WriteFile(dir / "secret", "x");
    ASSERT_EQ(chmod((dir / "secret").c_str(), 0), 0);
    tovrtest::Unprivileged user;
    EXPECT_THROW(TOVRFileDescriptor(Path("secret"), TOVRFileDescriptor::IOModeRead), Gk_Exception);
    // This mode creates a missing file, but the file exists, so its permission bits decide and the
    // open fails.
    EXPECT_THROW(TOVRFileDescriptor(Path("secret"), TOVRFileDescriptor::IOModeWriteNoTruncate),
                 Gk_Exception);
}

TEST_F(FileDescriptorTest, UnrepresentableNameIsNotOpenedUnderAnotherName) {
    // 0xDC00 is the second half of a surrogate pair without the first, so it cannot be encoded.
    // Write mode would create a file, so a character put in its place would leave a trace in the
    // directory.
    unsigned short const name[] = {'x', 0xDC00, 0};
    TOVRFilePath const path(TOVRString(dir.Path().c_str(), nullptr), TOVRString(name));
    EXPECT_THROW(TOVRFileDescriptor(path, TOVRFileDescriptor::IOModeWrite), Gk_Exception);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(FileDescriptorTest, OwnedDescriptorClosesWithTheLastHandle) {
    WriteFile(dir / "f", "x");
    int raw = -1;
    {
        TOVRFileDescriptorHandle outer;
        {
            TOVRFileDescriptorHandle inner(
                new TOVRFileDescriptor(Path("f"), TOVRFileDescriptor::IOModeRead));
            // The assignment makes outer a second owner. The descriptor survives the end of inner
            // and closes when outer goes.
            outer = inner;
            raw = inner->GetDescriptor();
            EXPECT_TRUE(inner->OwnsDescriptor());
        }
        EXPECT_TRUE(IsOpenDescriptor(raw));
        EXPECT_TRUE(outer.IsValid());
    }
    EXPECT_FALSE(IsOpenDescriptor(raw));
}

TEST_F(FileDescriptorTest, BorrowedDescriptorsStayOpen) {
    WriteFile(dir / "f", "abc");
    int const raw = open((dir / "f").c_str(), O_RDONLY);
    ASSERT_GE(raw, 0);
    {
        TOVRFileDescriptorHandle fd(new TOVRFileDescriptor(raw, TOVRFileDescriptor::IOModeRead));
        EXPECT_FALSE(fd->OwnsDescriptor());
        EXPECT_EQ(Read(*fd, 3, 0), "abc");
    }
    EXPECT_TRUE(IsOpenDescriptor(raw));
    close(raw);

    FILE* stream = std::fopen((dir / "f").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    {
        // The wrapper works on the descriptor of the stream and leaves closing to fclose. Reading
        // at an explicit position makes the result independent of where the stream stands.
        TOVRFileDescriptorHandle fd(new TOVRFileDescriptor(stream, TOVRFileDescriptor::IOModeRead));
        EXPECT_EQ(fd->GetDescriptor(), fileno(stream));
        EXPECT_EQ(Read(*fd, 2, 1), "bc");
    }
    EXPECT_TRUE(IsOpenDescriptor(fileno(stream)));
    std::fclose(stream);

    // The cast selects the constructor that takes a stream. Without a file there are no permission
    // bits and no size, so the mode stays None and the size is -1.
    TOVRFileDescriptor none(static_cast<FILE*>(nullptr), TOVRFileDescriptor::IOModeNone);
    EXPECT_EQ(none.GetDescriptor(), -1);
    EXPECT_EQ(none.GetIOMode(), TOVRFileDescriptor::IOModeNone);
    EXPECT_EQ(none.fileSize(), -1);
}

TEST_F(FileDescriptorTest, ModeNoneTakesTheOwnerPermissionBits) {
    WriteFile(dir / "f", "x");
    int const raw = open((dir / "f").c_str(), O_RDONLY);
    ASSERT_GE(raw, 0);
    struct Case {
        mode_t bits;
        TOVRFileDescriptor::IOMode mode;
    };
    // Only the owner's bits count: 0400 gives reading, 0200 writing and both together read-write.
    // 0077 grants the owner nothing and stays None. The descriptor itself is open for reading
    // throughout, so the mode comes from the file and not from the way it was opened.
    for (Case c :
         {Case{0600, TOVRFileDescriptor::IOModeReadWrite},
          Case{0644, TOVRFileDescriptor::IOModeReadWrite},
          Case{0400, TOVRFileDescriptor::IOModeRead}, Case{0200, TOVRFileDescriptor::IOModeWrite},
          Case{0077, TOVRFileDescriptor::IOModeNone}}) {
        ASSERT_EQ(fchmod(raw, c.bits), 0);
        // The temporary wrapper must not close raw when it goes, or the fchmod of the next round
        // would fail.
        EXPECT_EQ(TOVRFileDescriptor(raw, TOVRFileDescriptor::IOModeNone).GetIOMode(), c.mode)
            << std::oct << c.bits;
    }
    // A mode given is kept.
    EXPECT_EQ(TOVRFileDescriptor(raw, TOVRFileDescriptor::IOModeWrite).GetIOMode(),
              TOVRFileDescriptor::IOModeWrite);
    close(raw);
    EXPECT_EQ(TOVRFileDescriptor(-1, TOVRFileDescriptor::IOModeNone).GetIOMode(),
              TOVRFileDescriptor::IOModeNone);
}
