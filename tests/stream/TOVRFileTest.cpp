/*
 * Exercises a file object and a path existence checker against real files in a fresh temporary
 * directory. The file object can start from a path, a caller's stream or a descriptor; with a path
 * it opens nothing until GetFilePointer is given an open type, and the stream it then owns blocks
 * renaming and removal until Close. The checker answers from cached directory listings, so its
 * tests change the disk behind its back and call ClearCache to see the answers move. Failure is
 * reported by return value, so out-parameters start with marker values that show whether a failing
 * call reset them or left them alone.
 */
#include "TOVRFile.h"

#include "StreamTestSupport.h"
#include "TOVRFilePathExistenceChecker.h"
#include "TOVRFilePathExistenceCheckerSingleton.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using tovrtest::Exists;
using tovrtest::Narrow;
using tovrtest::ReadFile;
using tovrtest::TempDir;
using tovrtest::Wide;
using tovrtest::WriteFile;

namespace {

// Asks the kernel and not the FILE object: F_GETFD changes nothing and gives -1 once the
// descriptor is closed.
bool IsOpenStream(FILE* stream) {
    return fcntl(fileno(stream), F_GETFD) != -1;
}

std::string ReadAll(FILE* stream) {
    std::string text;
    // Must be an int, since EOF lies outside the range of byte values; in a signed char, byte 0xFF
    // would end the loop early.
    int c;
    while ((c = std::fgetc(stream)) != EOF)
        text.push_back(static_cast<char>(c));
    return text;
}

} // namespace

TEST(File, OpensItsPathOnRequestAndClosesIt) {
    TempDir dir;
    WriteFile(dir / "f.txt", "line\r\n");
    TOVRFileHandle file(new TOVRFile((dir / "f.txt").c_str()));
    // A junk non-null value that is never dereferenced. It lets the null check below prove that a
    // failing request resets the argument.
    FILE* stream = reinterpret_cast<FILE*>(1);
    EXPECT_EQ(file->GetFilePointer(stream), TOVR_E_FAILURE);
    EXPECT_EQ(stream, nullptr);
    // Passing OpenTypeNone picks no default type: with a path but no open stream it fails just as
    // the untyped call does.
    EXPECT_EQ(file->GetFilePointer(stream, TOVRFile::OpenTypeNone), TOVR_E_FAILURE);

    ASSERT_EQ(file->GetFilePointer(stream, TOVRFile::OpenTypeBinary), TOVR_S_SUCCESS);
    EXPECT_EQ(file->GetFilePointerOpenType(), TOVRFile::OpenTypeBinary);
    // Both line-end bytes must come back. Reading to the end also moves the position of the
    // stream, which the object keeps and hands out again below.
    EXPECT_EQ(ReadAll(stream), "line\r\n");
    FILE* same = nullptr;
    // Without a type, the call hands back the stream already open instead of opening another, so
    // both pointers are equal.
    EXPECT_EQ(file->GetFilePointer(same), TOVR_S_SUCCESS);
    EXPECT_EQ(same, stream);

    // Another type closes the first stream and opens a new one.
    ASSERT_EQ(file->GetFilePointer(stream, TOVRFile::OpenTypeText), TOVR_S_SUCCESS);
    EXPECT_EQ(file->GetFilePointerOpenType(), TOVRFile::OpenTypeText);
    // A type outside the named enumerators still opens the file, and the value is kept as given: 9
    // goes in and 9 comes out.
    ASSERT_EQ(file->GetFilePointer(stream, static_cast<TOVRFile::TOVRFilePointerOpenType>(9)),
              TOVR_S_SUCCESS);
    EXPECT_EQ(file->GetFilePointerOpenType(), 9);
    file->Close();
    // Close puts the object back in its first state, so an untyped request fails again while the
    // path stays usable for a typed one.
    EXPECT_EQ(file->GetFilePointerOpenType(), TOVRFile::OpenTypeNone);
    EXPECT_EQ(file->GetFilePointer(stream), TOVR_E_FAILURE);
}

TEST(File, CallersStreamIsNeverClosed) {
    TempDir dir;
    WriteFile(dir / "f", "abc");
    FILE* own = std::fopen((dir / "f").c_str(), "rb");
    ASSERT_NE(own, nullptr);
    {
        // This object borrows the stream. The end of the block drops the only handle and deletes
        // the object, and the check after it shows that the stream survived that as well as Close.
        TOVRFileHandle file(new TOVRFile(own));
        FILE* stream = nullptr;
        EXPECT_EQ(file->GetFilePointer(stream, TOVRFile::OpenTypeNone), TOVR_S_SUCCESS);
        EXPECT_EQ(stream, own);
        int fd = -1;
        // The stream has a descriptor underneath, but the object reports only one it was given as
        // a number.
        EXPECT_EQ(file->GetFileDescriptor(fd), TOVR_E_FAILURE);
        EXPECT_TRUE(file->IsValidFile());
        // For a borrowed stream Close doesn't even forget the pointer: the next untyped request
        // still succeeds.
        file->Close();
        EXPECT_EQ(file->GetFilePointer(stream), TOVR_S_SUCCESS);
    }
    EXPECT_TRUE(IsOpenStream(own));
    {
        // A typed request lets go of the caller's stream without closing it; the path is empty,
        // so nothing opens.
        TOVRFile file(own);
        // Starts as the caller's stream, so the null check shows that the failed request overwrote
        // it.
        FILE* stream = own;
        EXPECT_EQ(file.GetFilePointer(stream, TOVRFile::OpenTypeText), TOVR_E_FAILURE);
        EXPECT_EQ(stream, nullptr);
        EXPECT_EQ(file.GetFilePointerOpenType(), TOVRFile::OpenTypeNone);
    }
    EXPECT_TRUE(IsOpenStream(own));
    std::fclose(own);
}

TEST(File, FailedOpenLeavesRenameAndRemovePossible) {
    TempDir dir;
    TOVRFile file((dir / "missing").c_str());
    FILE* stream = nullptr;
    EXPECT_EQ(file.GetFilePointer(stream, TOVRFile::OpenTypeBinary), TOVR_E_FAILURE);
    EXPECT_EQ(stream, nullptr);
    // The type must fall back to none after a failed open. Were the object to count itself as
    // open, the rename below would be refused.
    EXPECT_EQ(file.GetFilePointerOpenType(), TOVRFile::OpenTypeNone);
    // The file appears only after the failed open; the rename works with the path as it stands on
    // disk at the time of the call.
    WriteFile(dir / "missing", "now here");
    EXPECT_EQ(file.RenameFile(TOVRFilePath((dir / "moved").c_str(), false)), TOVR_S_SUCCESS);
    EXPECT_EQ(ReadFile(dir / "moved"), "now here");
}

TEST(File, EmptyPathOpensNothing) {
    TOVRFile file;
    FILE* stream = nullptr;
    EXPECT_EQ(file.GetFilePointer(stream, TOVRFile::OpenTypeText), TOVR_E_FAILURE);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(file.GetFilePointerOpenType(), TOVRFile::OpenTypeNone);
    EXPECT_FALSE(file.IsValidFile());
    // Markers for the getters. Unlike GetFilePointer, which sets its argument to null on failure,
    // GetFilePath and GetFileName must leave theirs untouched.
    TOVRFilePath path("untouched", false);
    TOVRString name = Wide("untouched");
    EXPECT_EQ(file.GetFilePath(path), TOVR_E_FAILURE);
    EXPECT_EQ(file.GetFileName(name), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(path.GetPath()), "untouched");
    EXPECT_EQ(Narrow(name), "untouched");
    EXPECT_FALSE(file.RemoveFile());
}

TEST(File, PathsAndNames) {
    // The wide text constructor normalises: the backslash becomes a slash and the doubled slash
    // shrinks to one, giving dir/sub/f.txt. GetFileName then returns that whole path and not just
    // its last part.
    TOVRFile fromText(Wide("dir\\sub//f.txt"));
    TOVRFilePath path;
    EXPECT_EQ(fromText.GetFilePath(path), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(path.GetPath()), "dir/sub/f.txt");
    TOVRString name;
    EXPECT_EQ(fromText.GetFileName(name), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(name), "dir/sub/f.txt");
    // The test creates no such file, so having a path is enough to be valid.
    EXPECT_TRUE(fromText.IsValidFile());
    // Taken without replacing characters.
    EXPECT_EQ(TOVRFile("a/b?c").GetFileName(name), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(name), "a/b?c");
    EXPECT_EQ(TOVRFile(TOVRFilePath("x/y", false)).GetFileName(name), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(name), "x/y");
}

TEST(File, Descriptors) {
    // One descriptor with its expected results: stored says that GetFileDescriptor hands it back,
    // valid that IsValidFile accepts it. The two differ for 3 and 7.
    struct Case {
        int given;
        bool stored;
        bool valid;
    };
    for (Case c :
         {Case{0, true, true}, Case{1, true, true}, Case{2, true, true}, Case{3, true, false},
          Case{7, true, false}, Case{-1, false, false}, Case{-5, false, false}}) {
        TOVRFile file(c.given);
        // A marker outside the tested values: for -1 and -5 the getter fails and 99 must remain.
        int fd = 99;
        EXPECT_EQ(file.GetFileDescriptor(fd).IsSuccess(), c.stored) << c.given;
        EXPECT_EQ(fd, c.stored ? c.given : 99);
        // Only the standard descriptors make the file valid, although every other one is kept.
        EXPECT_EQ(file.IsValidFile(), c.valid) << c.given;
    }
}

// A directory opens for reading, but it is no file: its reads fail and its size is none.
TEST(File, DirectoryDoesNotOpen) {
    TempDir dir;
    for (auto type : {TOVRFile::OpenTypeText, TOVRFile::OpenTypeBinary}) {
        TOVRFile file(dir.Path().c_str());
        FILE* stream = reinterpret_cast<FILE*>(1);
        EXPECT_EQ(file.GetFilePointer(stream, type), TOVR_E_FAILURE);
        EXPECT_EQ(stream, nullptr);
        EXPECT_EQ(file.GetFilePointerOpenType(), TOVRFile::OpenTypeNone);
    }
}

TEST(File, ItsStreamIsCloseOnExec) {
    TempDir dir;
    WriteFile(dir / "f", "x");
    // One object serves both types, so the second round also checks the stream that replaced the
    // first.
    TOVRFile file((dir / "f").c_str());
    for (auto type : {TOVRFile::OpenTypeText, TOVRFile::OpenTypeBinary}) {
        FILE* stream = nullptr;
        ASSERT_EQ(file.GetFilePointer(stream, type), TOVR_S_SUCCESS);
        // With this flag the kernel closes the descriptor on exec, so a program started by the
        // process doesn't inherit it.
        EXPECT_EQ(fcntl(fileno(stream), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    }
}

TEST(File, RenameAndRemoveAreRefusedWhileItsStreamIsOpen) {
    TempDir dir;
    WriteFile(dir / "a", "data");
    TOVRFilePath const target((dir / "b").c_str(), false);
    TOVRFile file((dir / "a").c_str());
    FILE* stream = nullptr;
    ASSERT_EQ(file.GetFilePointer(stream, TOVRFile::OpenTypeBinary), TOVR_S_SUCCESS);
    // Both refusals must leave the disk and the object alone; the same rename succeeds once Close
    // has run.
    EXPECT_EQ(file.RenameFile(target), TOVR_E_FAILURE);
    EXPECT_FALSE(file.RemoveFile());
    EXPECT_TRUE(Exists(dir / "a"));
    file.Close();

    EXPECT_EQ(file.RenameFile(target), TOVR_S_SUCCESS);
    // A successful rename also moves the object's own path to the target, which is why the later
    // RemoveFile deletes b and not a.
    TOVRString name;
    file.GetFileName(name);
    EXPECT_EQ(Narrow(name), dir / "b");
    EXPECT_FALSE(Exists(dir / "a"));

    EXPECT_TRUE(file.RemoveFile());
    EXPECT_FALSE(Exists(dir / "b"));
    // Successful removal empties the path, so the object now behaves like a default-made one and a
    // second removal fails.
    TOVRFilePath gone;
    EXPECT_EQ(file.GetFilePath(gone), TOVR_E_FAILURE);
    EXPECT_FALSE(file.RemoveFile());
}

TEST(File, RemoveOfAMissingFileKeepsThePath) {
    TempDir dir;
    TOVRFile file((dir / "missing").c_str());
    // Only a removal that succeeds clears the path; after this failure the name is still there.
    EXPECT_FALSE(file.RemoveFile());
    TOVRString name;
    EXPECT_EQ(file.GetFileName(name), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(name), dir / "missing");
}

TEST(File, HandleDeletesWithTheLastHolder) {
    TempDir dir;
    WriteFile(dir / "f", "x");
    FILE* stream = nullptr;
    TOVRFileHandle outer;
    {
        TOVRFileHandle inner(new TOVRFile((dir / "f").c_str()));
        ASSERT_EQ(inner->GetFilePointer(stream, TOVRFile::OpenTypeBinary), TOVR_S_SUCCESS);
        outer = inner;
        // The handles share a count kept in the object: one for inner and one for outer. When
        // inner leaves its block, one holder remains and the stream stays open.
        EXPECT_EQ(outer->GetReferenceCount(), 2);
        EXPECT_TRUE(outer == inner);
        EXPECT_TRUE(outer == static_cast<TOVRFile*>(inner));
    }
    // The number is taken while the stream is open, because fileno must not be called on a FILE
    // that has been closed.
    int const fd = fileno(stream);
    EXPECT_NE(fcntl(fd, F_GETFD), -1);
    // Assigning an empty handle releases the last reference, which deletes the object.
    outer = TOVRFileHandle();
    // The object's own stream went with it.
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
}

// --- existence checker -------------------------------------------------------------------------

TEST(FilePathExistenceChecker, ListsADirectoryOnceAndAnswersFromTheListing) {
    TempDir dir;
    WriteFile(dir / "a.txt", "");
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    // Directories and fifos count as existing, not just regular files.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    TOVRFilePathExistenceChecker checker;
    EXPECT_TRUE(checker.DoesFileExist(Wide(dir / "a.txt")));
    EXPECT_TRUE(checker.DoesFileExist(Wide(dir / "sub")));
    EXPECT_TRUE(checker.DoesFileExist(Wide(dir / "fifo")));
    EXPECT_FALSE(checker.DoesFileExist(Wide(dir / "b.txt")));
    // A snapshot: a file made now is not seen until the cache is cleared.
    WriteFile(dir / "b.txt", "");
    EXPECT_FALSE(checker.DoesFileExist(Wide(dir / "b.txt")));
    // Removal is as invisible as creation: the old listing still names a.txt until ClearCache.
    ASSERT_EQ(unlink((dir / "a.txt").c_str()), 0);
    EXPECT_TRUE(checker.DoesFileExist(Wide(dir / "a.txt")));
    checker.ClearCache();
    EXPECT_TRUE(checker.DoesFileExist(Wide(dir / "b.txt")));
    EXPECT_FALSE(checker.DoesFileExist(Wide(dir / "a.txt")));
}

TEST(FilePathExistenceChecker, KeysAreSpelledAsTheListingSpellsThem) {
    TempDir dir;
    WriteFile(dir / "a.txt", "");
    TOVRFilePathExistenceChecker checker;
    // Names are matched with their case, so A.TXT isn't found where the listing has a.txt.
    EXPECT_FALSE(checker.DoesFileExist(Wide(dir / "A.TXT")));
    // Another spelling of the directory gets a listing of its own, under its own keys.
    EXPECT_TRUE(checker.DoesFileExist(Wide(dir.Path() + "/./a.txt")));
    // The question is normalised before it is looked up.
    EXPECT_TRUE(checker.DoesFileExist(Wide(dir.Path() + "//a.txt")));
    EXPECT_TRUE(checker.DoesFileExist(Wide(dir.Path() + "\\a.txt")));
}

TEST(FilePathExistenceChecker, BareNamesAreTestedEachTime) {
    TempDir dir;
    // Holds the starting directory open so that fchdir can return to it. The working directory
    // belongs to the whole process and would otherwise stay changed for later tests.
    int const start = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(start, 0);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    TOVRFilePathExistenceChecker checker;
    // A name without a directory part isn't answered from a snapshot: the answer goes from false
    // to true with no ClearCache between. Both results are kept and judged after the working
    // directory is restored.
    bool const before = checker.DoesFileExist(Wide("bare.txt"));
    WriteFile("bare.txt", "");
    bool const after = checker.DoesFileExist(Wide("bare.txt"));
    ASSERT_EQ(fchdir(start), 0);
    close(start);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

TEST(FilePathExistenceChecker, WhatCannotBeListedDoesNotExist) {
    TempDir dir;
    WriteFile(dir / "file", "");
    TOVRFilePathExistenceChecker checker;
    EXPECT_FALSE(checker.DoesFileExist(TOVRString()));
    EXPECT_FALSE(checker.DoesFileExist(Wide(dir / "missing/x")));
    // Here the parent exists but is a regular file, so it has no entries to list.
    EXPECT_FALSE(checker.DoesFileExist(Wide(dir / "file/x")));
    // A component of 5000 characters is beyond what Linux accepts for a name or a path, so the
    // directory can't be opened.
    std::string const overlong = dir.Path() + "/" + std::string(5000, 'x') + "/f";
    EXPECT_FALSE(checker.DoesFileExist(Wide(overlong)));
    // 0xD800 is half of a surrogate pair with no partner, so this UTF-16 text has no valid UTF-8
    // form. The closing 0 ends the string.
    unsigned short const bad[] = {'/', 't', 'm', 'p', '/', 0xD800, '/', 'f', 0};
    EXPECT_FALSE(checker.DoesFileExist(TOVRString(bad)));
}

TEST(FilePathExistenceChecker, SharedBetweenThreads) {
    TempDir dir;
    for (int i = 0; i < 50; ++i)
        WriteFile(dir / ("f" + std::to_string(i)), "");
    TOVRFilePathExistenceCheckerSingleton* singleton =
        TOVRFilePathExistenceCheckerSingleton::GetInstance();
    std::vector<std::thread> threads;
    // One slot per thread, sized before the threads start, so no two threads write to the same
    // element and the vector never reallocates under them.
    std::vector<int> found(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run; everything
        // else outlives them through the join below.
        threads.emplace_back([&, t] {
            TOVRFilePathExistenceCheckerSingleton* mine =
                TOVRFilePathExistenceCheckerSingleton::GetInstance();
            for (int i = 0; i < 100; ++i)
                found[static_cast<size_t>(t)] +=
                    mine->DoesFileExist(Wide(dir / ("f" + std::to_string(i))));
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Each thread asks for f0 to f99, and only f0 to f49 were made, so each must count exactly 50.
    for (int count : found)
        EXPECT_EQ(count, 50);
    EXPECT_EQ(TOVRFilePathExistenceCheckerSingleton::GetInstance(), singleton);
    WriteFile(dir / "late", "");
    // The listing the threads caused belongs to the one shared instance, so this thread gets the
    // same stale answer until the cache is cleared.
    EXPECT_FALSE(singleton->DoesFileExist(Wide(dir / "late")));
    singleton->ClearCache();
    EXPECT_TRUE(singleton->DoesFileExist(Wide(dir / "late")));
}
