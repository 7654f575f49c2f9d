// The library's only ways to open descriptors: every descriptor they give is close-on-exec,
// whatever flags the caller names, and the caller's own flags still count. (The streams are
// checked through TOVRFilePath::OpenFile, which opens them.)
#include "TOVRNativePath.h"

#include "../StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

bool IsCloseOnExec(int fd) {
    int const flags = fcntl(fd, F_GETFD);
    return flags != -1 && (flags & FD_CLOEXEC) != 0;
}

} // namespace

TEST(NativePathOpen, EveryDescriptorIsCloseOnExec) {
    tovrtest::TempDir dir;
    tovrtest::WriteFile(dir / "file", "content");
    TOVRUniqueDescriptor parent(TOVROpenDescriptor(dir.Path().c_str(), O_RDONLY | O_DIRECTORY));
    ASSERT_TRUE(parent.IsOpen());
    EXPECT_TRUE(IsCloseOnExec(parent.Get()));
    std::string pattern = dir / "made-XXXXXX";
    struct Way {
        char const* name;
        std::function<int()> open;
    };
    Way const ways[] = {
        {"open", [&] { return TOVROpenDescriptor((dir / "file").c_str(), O_RDONLY); }},
        {"open with permissions",
         [&] { return TOVROpenDescriptor((dir / "new").c_str(), O_WRONLY | O_CREAT, 0600); }},
        {"openat", [&] { return TOVROpenDescriptorAt(parent.Get(), "file", O_RDONLY); }},
        {"duplicate", [&] { return TOVRDuplicateDescriptor(parent.Get()); }},
        {"mkostemp", [&] { return TOVRMakeUniqueFile(&pattern[0]); }},
    };
    for (Way const& way : ways) {
        TOVRUniqueDescriptor fd(way.open());
        ASSERT_TRUE(fd.IsOpen()) << way.name << ": errno " << errno;
        EXPECT_TRUE(IsCloseOnExec(fd.Get())) << way.name;
    }
    EXPECT_EQ(pattern.find("XXXXXX"), std::string::npos);
    TOVRUniqueDir listing(TOVROpenDirectory(dir.Path().c_str()));
    ASSERT_TRUE(listing);
    EXPECT_TRUE(IsCloseOnExec(dirfd(listing.get())));
}

TEST(NativePathOpen, CallersFlagsStillCount) {
    tovrtest::TempDir dir;
    tovrtest::WriteFile(dir / "file", "content");
    // O_EXCL refuses the present file; O_DIRECTORY refuses a file.
    EXPECT_EQ(TOVROpenDescriptor((dir / "file").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(TOVROpenDescriptor((dir / "file").c_str(), O_RDONLY | O_DIRECTORY), -1);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(TOVROpenDirectory((dir / "file").c_str()), nullptr);
}
