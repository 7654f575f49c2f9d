/*
 * Exercises a TOVQFileImpl built from a path, from a descriptor and from a stdio stream. A path
 * comes back as given, a descriptor has none, and a stream gets a made-up path. The stream tests
 * look at the disk both while the object lives and after its scope ends, because the destructor's
 * clean-up is part of what they check. Paths are therefore kept in strings declared outside the
 * inner block.
 */
#include "TOVQFileImpl.h"

#include "DocumentTestSupport.h"
#include "TOVRChildProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using doctest::Narrow;
using doctest::TempDir;

namespace {

constexpr char kDecorations[] = "_TOVQFileImpl.cpp_54_CLayerTempLogFile.log";

std::string PathOf(TOVQFileImpl const& file) {
    TOVRFilePath path;
    EXPECT_EQ(file.GetPath(path), TOVR_S_SUCCESS);
    return Narrow(path.GetPath());
}

// The size test must come first: the subtraction is unsigned, so a text shorter than the ending
// would wrap to a huge start position.
bool EndsWith(std::string const& text, std::string const& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// lstat does not follow symbolic links, so even a dangling link counts as existing.
bool Exists(std::string const& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

TEST(InterfaceFile, FromAPath) {
    TOVQFileImpl const file(TOVRFilePath(TOVRString(L"/data/model.prt")));
    EXPECT_EQ(Narrow(file.GetName()).rfind("TOVQFile[", 0), 0u);
    EXPECT_TRUE(file.HasPath());
    EXPECT_EQ(PathOf(file), "/data/model.prt");
    EXPECT_EQ(file.GetFilePointer(), nullptr);
    TOVRFileHandle const shared = file.GetFile();
    EXPECT_TRUE(shared == file.GetFile());
    // One reference is the object's own and one is shared; the handle from the comparison above is
    // gone by now.
    EXPECT_EQ(shared->GetReferenceCount(), 2);
}

TEST(InterfaceFile, FromADescriptorHasNoPath) {
    TOVQFileImpl const file(STDOUT_FILENO);
    EXPECT_FALSE(file.HasPath());
    // The path starts with a text of its own to show that a failing GetPath leaves its output
    // alone.
    TOVRFilePath path(TOVRString(L"kept"));
    EXPECT_EQ(file.GetPath(path), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(path.GetPath()), "kept");
    EXPECT_EQ(file.GetFilePointer(), nullptr);
    int descriptor = -1;
    EXPECT_EQ(file.GetFile()->GetFileDescriptor(descriptor), TOVR_S_SUCCESS);
    EXPECT_EQ(descriptor, STDOUT_FILENO);
}

TEST(InterfaceFile, FromAStreamReservesAPrivatePlaceholderAndKeepsTheStream) {
    FILE* const stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    std::string path;
    std::string placeholder;
    {
        TOVQFileImpl const file(stream);
        EXPECT_EQ(file.GetFilePointer(), stream);
        EXPECT_TRUE(file.HasPath());
        path = PathOf(file);
        ASSERT_TRUE(EndsWith(path, kDecorations)) << path;
        // sizeof counts the closing null, hence the 1 taken off. Cutting the decorations from the
        // end leaves the name of the placeholder that really exists on disk.
        placeholder = path.substr(0, path.size() - (sizeof kDecorations - 1));
        EXPECT_EQ(placeholder.rfind("/var/tmp/file", 0), 0u) << placeholder;
        struct stat status;
        ASSERT_EQ(lstat(placeholder.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        // The mask keeps the permission bits only: read and write for the owner, nothing for group
        // or others.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        EXPECT_EQ(status.st_uid, geteuid());
        // Nothing is made at the decorated path itself.
        EXPECT_FALSE(Exists(path));
    }
    EXPECT_FALSE(Exists(placeholder));
    EXPECT_FALSE(Exists(path));
    // The stream is the caller's and still open.
    EXPECT_GT(std::fputs("still open", stream), 0);
    EXPECT_EQ(std::fflush(stream), 0);
    // "still open" is 10 characters, so position 10 also shows that the object wrote nothing to
    // the stream before.
    EXPECT_EQ(std::ftell(stream), 10);
    std::fclose(stream);
}

TEST(InterfaceFile, DestructorLeavesAFileItDidNotCreate) {
    FILE* const stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    std::string path;
    {
        TOVQFileImpl const file(stream);
        path = PathOf(file);
        // Someone else makes a file at the decorated path while the object lives.
        std::ofstream(path) << "not the library's";
        ASSERT_TRUE(Exists(path));
    }
    EXPECT_TRUE(Exists(path));
    // The destructor leaves this file in place, so the test has to delete it.
    std::remove(path.c_str());
    std::fclose(stream);
}

TEST(InterfaceFile, NamesUnderTheConfiguredLocationAreCountedAndLeaveNothing) {
    TempDir const directory;
    ASSERT_FALSE(directory.Path().empty());
    // The name expected below ends in P1, which needs a process where no such name has been handed
    // out yet.
    TOVR_RUN_IN_CHILD({{"TOVR_TEMP_FILE_LOCATION", directory.Path()}});
    char const* const location = std::getenv("TOVR_TEMP_FILE_LOCATION");
    ASSERT_NE(location, nullptr);
    FILE* const stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    {
        TOVQFileImpl const file(stream);
        std::string const path = PathOf(file);
        EXPECT_EQ(path, std::string(location) + "/TOVRTemp-P1" + kDecorations);
        // Checked while the object lives: with a configured location not even a placeholder is
        // made there, unlike in the default case above.
        EXPECT_TRUE(std::filesystem::is_empty(location));
    }
    EXPECT_TRUE(std::filesystem::is_empty(location));
    std::fclose(stream);
}

} // namespace
