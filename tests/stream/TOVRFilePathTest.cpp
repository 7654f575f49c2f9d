/*
 * Checks a path class in two halves: the first works on text alone, the second on real files. The
 * text half covers the normal form a constructor stores, splitting into directory, name and
 * extensions, edits, and the replacing of invalid characters; tables of cases drive much of it.
 * The file half opens, renames, copies and removes entries inside a temporary directory and checks
 * the result with plain system calls. Some tests give up privileges, lower the descriptor limit or
 * need a second file system, and the last kind is skipped where there is none.
 */
#include "TOVRFilePath.h"

#include "StreamTestSupport.h"
#include "TOVREventRecorder.h"
#include "TOVRException.h"
#include "TOVRParamName.h"
#include "TOVRStringAsciiCharUtil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using tovrtest::Exists;
using tovrtest::Narrow;
using tovrtest::ReadFile;
using tovrtest::TempDir;
using tovrtest::Wide;
using tovrtest::WriteFile;

namespace {

// The characters around the surrogate are ordinary, so a conversion that dropped or replaced it
// would still produce a usable file name. The tests rely on that to notice such a substitution.
TOVRString UnrepresentableName() {
    // A lone surrogate: no code page can hold it, UTF-8 included.
    unsigned short const units[] = {'b', 'a', 'd', 0xD800, '.', 't', 'x', 't', 0};
    return TOVRString(units);
}

} // namespace

// --- normal form -------------------------------------------------------------------------------

struct NormalFormCase {
    char const* input;
    char const* stored;
};

class FilePathNormalForm : public ::testing::TestWithParam<NormalFormCase> {};

// Both constructors, from bytes and from wide text, have to arrive at the same stored text.
TEST_P(FilePathNormalForm, StoresTheNormalisedText) {
    TOVRFilePath const path(GetParam().input, false);
    EXPECT_EQ(Narrow(path.GetPath()), GetParam().stored);
    // The wide constructor gives the same text.
    EXPECT_EQ(Narrow(TOVRFilePath(Wide(GetParam().input)).GetPath()), GetParam().stored);
}

// Backslashes become slashes, and from index 3 on a separator that follows another one is dropped.
// The first three characters are kept, which preserves "//server" but also "a//b". In "a///b" the
// separators stand at 1, 2 and 3, so only the third goes; in "/a//b" they stand at 0, 2 and 3, so
// the one at 3 goes.
INSTANTIATE_TEST_SUITE_P(
    Separators, FilePathNormalForm,
    ::testing::Values(NormalFormCase{"C:\\dir\\\\f.txt", "C:/dir/f.txt"},
                      NormalFormCase{"\\\\server\\share", "//server/share"},
                      NormalFormCase{"a//b", "a//b"}, NormalFormCase{"/x///y", "/x/y"},
                      NormalFormCase{"/a//b", "/a/b"}, NormalFormCase{"a///b", "a//b"},
                      NormalFormCase{"a////b", "a//b"}, NormalFormCase{"////", "///"},
                      NormalFormCase{"///x", "///x"}, NormalFormCase{"/a/b//", "/a/b/"},
                      NormalFormCase{"/a//b//c///d", "/a/b/c/d"}, NormalFormCase{"", ""},
                      NormalFormCase{"/", "/"}, NormalFormCase{"plain", "plain"}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.input); }));

TEST(FilePath, LongRunOfSeparatorsIsNormalisedInOnePass) {
    // Deleting one separator at a time would take quadratic time on such a text.
    std::string text = "/a";
    // The first separator of the run stands at index 2 and stays; the other 199999 are dropped.
    text.append(200000, '/');
    text += "b";
    EXPECT_EQ(Narrow(TOVRFilePath(text.c_str(), false).GetPath()), "/a/b");
}

TEST(FilePath, ConstructorsAndCopies) {
    EXPECT_FALSE(TOVRFilePath().IsValid());
    EXPECT_FALSE(TOVRFilePath(static_cast<char const*>(nullptr), false).IsValid());
    EXPECT_EQ(Narrow(TOVRFilePath(Wide("dir"), Wide("f.txt")).GetPath()), "dir/f.txt");
    EXPECT_EQ(Narrow(TOVRFilePath(Wide("dir/"), Wide("f.txt")).GetPath()), "dir/f.txt");
    // An empty directory still gets its separator, so joining it with a name gives a path at the
    // root and not a relative one.
    EXPECT_EQ(Narrow(TOVRFilePath(Wide(""), Wide("f.txt")).GetPath()), "/f.txt");
    EXPECT_EQ(Narrow(TOVRFilePath(Wide("dir"), Wide("a?b"), true).GetPath()), "dir/a_b");
    // A 0 after a text is the flag: each of these has one constructor to go to.
    TOVRString const text = Wide("x/y?");
    // A literal 0 converts to a null pointer as well as to false, so an overload with a pointer in
    // second place would compete for these calls.
    EXPECT_EQ(Narrow(TOVRFilePath(text, 0).GetPath()), "x/y?");
    EXPECT_EQ(Narrow(TOVRFilePath("x/y?", 0).GetPath()), "x/y?");
    EXPECT_EQ(Narrow(TOVRFilePath(text, 1).GetPath()), "x/y_");
    EXPECT_EQ(Narrow(TOVRFilePath("x/y?", 1).GetPath()), "x/y_");

    TOVRFilePath path("/a/b.txt", false);
    TOVRFilePath copy(path);
    // Assigning a path to itself, here through a reference, must leave its text intact.
    TOVRFilePath& self = path;
    path = self;
    EXPECT_EQ(Narrow(path.GetPath()), "/a/b.txt");
    // Changing the copy leaves the original alone: path still holds "/a/b.txt" on the next line.
    copy = TOVRFilePath("x", false);
    EXPECT_EQ(Narrow(path.GetPath()), "/a/b.txt");
    EXPECT_EQ(Narrow(copy.GetPathRef()), "x");
}

// --- names and extensions ----------------------------------------------------------------------

struct NameCase {
    char const* path;
    char const* name;
    char const* directory;
    char const* withoutExtension;
    char const* withoutLastExtension;
    char const* lastExtension;
};

class FilePathNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FilePathNames, SplitsTheText) {
    NameCase const& c = GetParam();
    TOVRFilePath const path(c.path, false);
    EXPECT_EQ(Narrow(path.GetName()), c.name);
    EXPECT_EQ(Narrow(path.GetDirectory()), c.directory);
    EXPECT_EQ(Narrow(path.GetNameWithoutExtension()), c.withoutExtension);
    EXPECT_EQ(Narrow(path.GetNameWithoutLastExtension()), c.withoutLastExtension);
    EXPECT_EQ(Narrow(path.GetLastExtension()), c.lastExtension);
}

// The first dot of the name ends the name without extension, and the last dot ends the name
// without last extension: "archive" and "archive.tar". Dots in the directory do not count, as
// "/a.b/c" shows. A leading dot does count, so ".profile" is all extension. The directory of "/f"
// is empty and not "/".
INSTANTIATE_TEST_SUITE_P(
    Queries, FilePathNames,
    ::testing::Values(
        NameCase{"archive.tar.gz", "archive.tar.gz", "", "archive", "archive.tar", "gz"},
        NameCase{"dir/", "", "dir", "", "", ""}, NameCase{"/f", "f", "", "f", "f", ""},
        NameCase{"f", "f", "", "f", "f", ""}, NameCase{"a/b/c", "c", "a/b", "c", "c", ""},
        NameCase{"/a.b/c", "c", "/a.b", "c", "c", ""},
        NameCase{"d/.profile", ".profile", "d", "", "", "profile"},
        NameCase{"d/name.", "name.", "d", "name", "name", ""}, NameCase{"", "", "", "", "", ""}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.path); }));

TEST(FilePath, IndexHelpersLookAtTheirArgument) {
    TOVRFilePath const path("/unrelated/x", false);
    // The last separator stands at index 1, so the name begins at 2. Without a separator the index
    // is -1 and the name begins at 0.
    EXPECT_EQ(path.GetNameIndex(Wide("a/b.c.d")), 2);
    EXPECT_EQ(path.GetNameIndex(Wide("abc")), 0);
    EXPECT_EQ(path.GetLastSeparatorIndex(Wide("abc")), -1);
    // In "a.x/b.c.d" the dot at index 1 belongs to the directory and is passed over; the dots of
    // the name stand at 5 and 7.
    EXPECT_EQ(path.GetFirstExtensionIndex(Wide("a.x/b.c.d")), 5);
    EXPECT_EQ(path.GetLastExtensionIndex(Wide("a.x/b.c.d")), 7);
    EXPECT_EQ(path.GetLastExtensionIndex(Wide("a.x/b")), -1);
}

TEST(FilePath, HasLastExtensionIgnoringCase) {
    EXPECT_TRUE(TOVRFilePath("m.step", false).HasLastExtensionIgnoringCase(Wide(".STEP")));
    EXPECT_TRUE(TOVRFilePath("m.step", false).HasLastExtensionIgnoringCase(Wide("Step")));
    EXPECT_FALSE(TOVRFilePath("m.step.1", false).HasLastExtensionIgnoringCase(Wide(".STEP")));
    // The argument may start with one dot, which is not part of the extension. Here a second dot
    // remains, and ".step" does not equal "step".
    EXPECT_FALSE(TOVRFilePath("m.step", false).HasLastExtensionIgnoringCase(Wide("..step")));
}

// One path and one argument with the four texts expected from them, each from a different way of
// adding or replacing an ending.
struct EditCase {
    char const* path;
    char const* argument;
    char const* lastReplaced;
    char const* firstReplaced;
    char const* added;
    char const* plus;
};

class FilePathEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(FilePathEdits, BuildNewPaths) {
    EditCase const& c = GetParam();
    TOVRFilePath path(c.path, false);
    EXPECT_EQ(Narrow(path.ReplaceLastExtension(Wide(c.argument)).GetPath()), c.lastReplaced);
    EXPECT_EQ(Narrow(path.ReplaceFirstExtension(Wide(c.argument)).GetPath()), c.firstReplaced);
    EXPECT_EQ(Narrow((path + Wide(c.argument)).GetPath()), c.plus);
    // This call changes the path itself, while the three above return new ones. It has to come
    // last, or they would start from the longer text.
    path.AddExtension(Wide(c.argument));
    EXPECT_EQ(Narrow(path.GetPath()), c.added);
}

// Replacing the last extension supplies a missing dot and does not double a given one. Replacing
// the first cuts at the first dot and appends the argument as it is, which gives "atxt". Adding an
// extension puts a dot in every time, hence "m.stp..stp". The plus operator joins with a separator
// unless the path ends in one or the argument starts with a dot.
INSTANTIATE_TEST_SUITE_P(
    Extensions, FilePathEdits,
    ::testing::Values(EditCase{"a.b.c", "txt", "a.b.txt", "atxt", "a.b.c.txt", "a.b.c/txt"},
                      EditCase{"/a.b/c", "txt", "/a.b/c.txt", "/a.b/ctxt", "/a.b/c.txt",
                               "/a.b/c/txt"},
                      EditCase{"m.stp", ".stp", "m.stp", "m.stp", "m.stp..stp", "m.stp.stp"},
                      EditCase{"m.stp", "", "m.", "m", "m.stp.", "m.stp/"},
                      EditCase{"dir", ".bak", "dir.bak", "dir.bak", "dir..bak", "dir.bak"},
                      EditCase{"dir/", "f", "dir/.f", "dir/f", "dir/.f", "dir/f"},
                      EditCase{"", "name", ".name", "name", ".name", "/name"}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.path, c.argument); }));

TEST(FilePath, AddExtensionDoesNotNormaliseAgain) {
    TOVRFilePath path("d/f", false);
    // The text becomes "d/f./x//y", with separators at 6 and 7. A constructor would have dropped
    // the second of them.
    path.AddExtension(Wide("/x//y"));
    EXPECT_EQ(Narrow(path.GetPath()), "d/f./x//y");
}

struct AbsoluteCase {
    char const* path;
    bool absolute;
};

class FilePathAbsolute : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(FilePathAbsolute, Classifies) {
    EXPECT_EQ(TOVRFilePath(GetParam().path, false).IsAbsolute(), GetParam().absolute)
        << GetParam().path;
}

// A drive letter needs a separator after the colon: "C:/x" is absolute and "C:x" is not. A step up
// in the middle, as in "/a/../b", makes the path count as not absolute, while the same step at the
// very end does not.
INSTANTIATE_TEST_SUITE_P(
    Forms, FilePathAbsolute,
    ::testing::Values(AbsoluteCase{"/", true}, AbsoluteCase{"C:/x", true},
                      AbsoluteCase{"C:\\x", true}, AbsoluteCase{"C:x", false},
                      AbsoluteCase{"x/y", false}, AbsoluteCase{"/a/../b", false},
                      AbsoluteCase{"/a/..", true}, AbsoluteCase{"", false},
                      AbsoluteCase{"//server/x", true}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.path); }));

TEST(FilePath, ReplaceInvalidCharactersCleansOnlyTheName) {
    EXPECT_EQ(Narrow(TOVRFilePath("dir/a:b?", true).GetPath()), "dir/a_b_");
    // The directory of a name at the root is empty, so no separator is put back.
    EXPECT_EQ(Narrow(TOVRFilePath("/f?", true).GetPath()), "f_");
    // The colon before the separator belongs to the directory and stays. In the name each of the
    // six forbidden characters becomes one underscore, so the length does not change.
    EXPECT_EQ(Narrow(TOVRFilePath("d:x/a*b\"c<>|", true).GetPath()), "d:x/a_b_c___");
    EXPECT_EQ(Narrow(TOVRFilePath(Wide("d/a\nb"), true).GetPath()), "d/a_b");
    // The text ends in a separator, so the name is empty and there is nothing to replace.
    EXPECT_EQ(Narrow(TOVRFilePath("d?/", true).GetPath()), "d?/");
    EXPECT_EQ(Narrow(TOVRFilePath("dir/a:b?", false).GetPath()), "dir/a:b?");
}

TEST(FilePath, FindCommonPathComparesIgnoringCase) {
    TOVRFilePath other("/A/x/other.txt", false);
    // The common part ends with a whole directory level and is spelled as in the path the method
    // is called on: "/a/", not "/A/".
    EXPECT_EQ(Narrow(TOVRFilePath("/a/b/c.txt", false).FindCommonPath(other).GetPath()), "/a/");
    TOVRFilePath same("/a/B/d.txt", false);
    EXPECT_EQ(Narrow(TOVRFilePath("/a/b/c.txt", false).FindCommonPath(same).GetPath()), "/a/b/");
    // This path ends in a separator and has no name, and the answer is an invalid path although
    // "/a/" would be common to both. A path without any directory, as below, has nothing to share.
    EXPECT_FALSE(TOVRFilePath("/a/b/", false).FindCommonPath(other).IsValid());
    TOVRFilePath bare("bare.txt", false);
    EXPECT_FALSE(TOVRFilePath("/a/b/c.txt", false).FindCommonPath(bare).IsValid());
}

TEST(FilePath, AsciiNames) {
    EXPECT_TRUE(TOVRFilePath("/a/B.txt", false).IsAscii());
    unsigned short const accented[] = {'/', 'd', '/', 0xE9, '.', 't', 'x', 't', 0};
    TOVRFilePath path(TOVRString(accented), false);
    EXPECT_FALSE(path.IsAscii());

    TOVRFilePath unused;
    TOVRFilePath target(path);
    // The method works on its argument and not on the object it is called on, which is empty here.
    // False means that the name had to be changed; the argument then holds the changed path.
    EXPECT_FALSE(unused.GetAsciiFileNamePath(target));
    EXPECT_EQ(Narrow(target.GetPath()), "/d/_.txt");
    TOVRFilePath plain("x/y.txt", false);
    EXPECT_TRUE(unused.GetAsciiFileNamePath(plain));
    EXPECT_EQ(Narrow(plain.GetPath()), "x/y.txt");
    // Skipping three units leaves out "/d/", so the text is a bare name, and no separator may
    // appear in front of the result.
    TOVRFilePath bare(TOVRString(accented + 3), false);
    EXPECT_FALSE(unused.GetAsciiFileNamePath(bare));
    EXPECT_EQ(Narrow(bare.GetPath()), "_.txt");
}

// --- the file system ---------------------------------------------------------------------------

class FilePathFiles : public ::testing::Test {
protected:
    TOVRFilePath Path(std::string const& name) const {
        return TOVRFilePath((dir / name).c_str(), false);
    }
    // A fresh directory in /dev/shm when that is another file system than the test's directory
    // (removed with the fixture), else empty.
    std::string OtherFileSystem() {
        struct stat here;
        struct stat shm;
        // Equal device numbers mean the same file system, where a rename works directly and the
        // copying would not be exercised. The empty string tells the caller to skip its test.
        if (stat("/dev/shm", &shm) != 0 || stat(dir.Path().c_str(), &here) != 0 ||
            shm.st_dev == here.st_dev)
            return std::string();
        // mkdtemp writes the final name over the X characters, so it needs a buffer it may change.
        // The member is set only after it succeeded, so TearDown removes nothing that was not made
        // here.
        std::string pattern = "/dev/shm/tovr-stream-XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr) return std::string();
        _other = pattern;
        return pattern;
    }
    // The iterator leaves out "." and "..", so an untouched directory counts 0.
    static int CountEntries(std::string const& directory) {
        int entries = 0;
        for (auto const& entry : std::filesystem::directory_iterator(directory)) {
            (void)entry;
            ++entries;
        }
        return entries;
    }
    // Runs after a failed assertion too, so the directory on the second file system does not stay
    // behind.
    void TearDown() override {
        if (!_other.empty()) std::filesystem::remove_all(_other);
    }

    TempDir dir;

private:
    // Empty as long as OtherFileSystem has not created a directory.
    std::string _other;
};

TEST_F(FilePathFiles, ExistenceTests) {
    WriteFile(dir / "f.txt", "x");
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    EXPECT_TRUE(Path("f.txt").DoesFileExist());
    // Neither method looks at the type: a directory passes the file test, and two lines below a
    // file passes the directory test. A link is followed, so one with a missing target counts as
    // missing.
    EXPECT_TRUE(Path("sub").DoesFileExist());
    EXPECT_TRUE(Path("sub").DoesDirectoryExist());
    EXPECT_TRUE(Path("f.txt").DoesDirectoryExist());
    EXPECT_FALSE(Path("missing").DoesFileExist());
    EXPECT_FALSE(Path("missing").DoesDirectoryExist());
    EXPECT_FALSE(TOVRFilePath().DoesFileExist());
    EXPECT_FALSE(TOVRFilePath().DoesDirectoryExist());
    ASSERT_EQ(symlink((dir / "missing").c_str(), (dir / "dangling").c_str()), 0);
    EXPECT_FALSE(Path("dangling").DoesFileExist());
}

TEST_F(FilePathFiles, ExistenceOfAFifoDoesNotBlock) {
    // Opening a FIFO for reading waits for a writer: the test would hang.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    EXPECT_TRUE(Path("fifo").DoesFileExist());
    EXPECT_TRUE(Path("fifo").DoesDirectoryExist());
}

TEST_F(FilePathFiles, UnreadableFileDoesNotExistForReading) {
    tovrtest::OpenToEveryone(dir.Path());
    WriteFile(dir / "secret", "x");
    ASSERT_EQ(chmod((dir / "secret").c_str(), 0), 0);
    tovrtest::Unprivileged user;
    EXPECT_FALSE(Path("secret").DoesFileExist());
    // Reading the status needs rights on the directories along the path only, so the file is found
    // here although it cannot be opened.
    EXPECT_TRUE(Path("secret").DoesDirectoryExist());
}

TEST_F(FilePathFiles, OpenFile) {
    FILE* out = Path("new.txt").OpenFile("w");
    ASSERT_NE(out, nullptr);
    std::fputs("hello", out);
    std::fclose(out);
    EXPECT_EQ(ReadFile(dir / "new.txt"), "hello");
    // A missing mode gives a null stream and does not fall back to a default.
    EXPECT_EQ(Path("new.txt").OpenFile(nullptr), nullptr);
    EXPECT_EQ(Path("missing").OpenFile("r"), nullptr);
    EXPECT_EQ(TOVRFilePath().OpenFile("r"), nullptr);
}

TEST_F(FilePathFiles, OpenedStreamsAreCloseOnExec) {
    WriteFile(dir / "f.txt", "x");
    // The list mixes modes that read, write and append, and "re" already asks for the flag itself,
    // so adding it must do no harm there.
    std::vector<char const*> modes = {"r", "rb", "w", "a+", "re"};
#ifndef __SANITIZE_ADDRESS__
    // The flag goes before a character set; the C library never frees the converter it keeps
    // for a wide stream, which the leak checker would report.
    modes.push_back("r,ccs=UTF-8");
#endif
    for (char const* mode : modes) {
        FILE* stream = Path("f.txt").OpenFile(mode);
        ASSERT_NE(stream, nullptr) << mode;
        EXPECT_EQ(fcntl(fileno(stream), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << mode;
        std::fclose(stream);
    }
}

TEST_F(FilePathFiles, UnrepresentableCharactersFailInsteadOfNamingAnotherFile) {
    TOVRFilePath const path(Wide(dir.Path()), UnrepresentableName());
    EXPECT_EQ(path.OpenFile("w"), nullptr);
    EXPECT_EQ(path.MakeDirectory(), TOVR_E_FAILURE);
    EXPECT_FALSE(path.DoesFileExist());
    EXPECT_FALSE(path.DoesDirectoryExist());
    EXPECT_FALSE(path.RemoveFile());
    WriteFile(dir / "src.txt", "data");
    // The unencodable path is tried as target and then as source. The first must not move the file
    // to a substituted name, and the second must not overwrite it.
    EXPECT_TRUE(Path("src.txt").RenameFile(path).IsFailure());
    EXPECT_TRUE(path.RenameFile(Path("src.txt")).IsFailure());
    struct stat record;
    EXPECT_EQ(path.GetFileStats(record), TOVR_E_FAILURE);
    // Nothing was made under a substituted name, and the source is untouched.
    EXPECT_EQ(CountEntries(dir.Path()), 1);
    EXPECT_EQ(ReadFile(dir / "src.txt"), "data");
}

TEST_F(FilePathFiles, NonAsciiNamesReachTheFileSystemInTheDefaultCodepage) {
    if (!tovrtest::DefaultCodepageIsUtf8()) GTEST_SKIP() << "the default code page is not UTF-8";
    // In UTF-8 0xE9 takes the two bytes C3 A9 and 0x4E2D the three bytes E4 B8 AD, which is the
    // name looked for below.
    unsigned short const name[] = {0xE9, 0x4E2D, '.', 't', 'x', 't', 0};
    TOVRFilePath const path(Wide(dir.Path()), TOVRString(name));
    FILE* out = path.OpenFile("w");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    EXPECT_TRUE(Exists(dir / "\xC3\xA9\xE4\xB8\xAD.txt"));
    EXPECT_TRUE(path.DoesFileExist());
    EXPECT_TRUE(path.RemoveFile());
}

TEST_F(FilePathFiles, OverlongPathsFailWithoutHarm) {
    // 5000 characters exceed both limits of Linux, 255 bytes for one name and 4096 for a whole
    // path, so a path buffer of the usual size cannot hold it.
    std::string name(5000, 'n');
    TOVRFilePath const path((dir / name).c_str(), false);
    EXPECT_FALSE(path.DoesFileExist());
    EXPECT_FALSE(path.DoesDirectoryExist());
    EXPECT_EQ(path.OpenFile("w"), nullptr);
    EXPECT_EQ(path.MakeDirectory(), TOVR_E_FAILURE);
    EXPECT_EQ(path.RemoveNonEmptyDirectory(false), TOVR_E_FAILURE);
    TOVRString copy;
    EXPECT_EQ(path.CopyFileTo(TOVRString(), copy), TOVR_E_FAILURE);
}

TEST_F(FilePathFiles, RenameMovesTheFile) {
    WriteFile(dir / "a.txt", "content");
    EXPECT_EQ(Path("a.txt").RenameFile(Path("b.txt")), TOVR_S_SUCCESS);
    EXPECT_FALSE(Exists(dir / "a.txt"));
    EXPECT_EQ(ReadFile(dir / "b.txt"), "content");
    // Onto an existing target, which it replaces.
    WriteFile(dir / "c.txt", "new");
    EXPECT_EQ(Path("c.txt").RenameFile(Path("b.txt")), TOVR_S_SUCCESS);
    EXPECT_EQ(ReadFile(dir / "b.txt"), "new");
}

TEST_F(FilePathFiles, RenameArguments) {
    WriteFile(dir / "a.txt", "content");
    // An empty path on either side is an invalid argument, which is reported differently from a
    // rename that was tried and failed.
    EXPECT_EQ(TOVRFilePath().RenameFile(Path("a.txt")), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(Path("a.txt").RenameFile(TOVRFilePath()), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(Path("a.txt").RenameFile(Path("a.txt")), TOVR_S_SUCCESS);
    // A missing source must fail without leaving an empty target behind.
    EXPECT_EQ(Path("missing").RenameFile(Path("b.txt")), TOVR_E_FAILURE);
    EXPECT_FALSE(Exists(dir / "b.txt"));
    EXPECT_EQ(ReadFile(dir / "a.txt"), "content");
}

TEST_F(FilePathFiles, RenameOntoAnotherNameOfTheSameFileKeepsIt) {
    // Copying a file onto itself truncates it first: the content would be lost.
    WriteFile(dir / "a.txt", "precious");
    // A hard link gives one file two names. Their texts differ, so only the identity of the file
    // reveals that source and target are the same. Both names must survive.
    ASSERT_EQ(link((dir / "a.txt").c_str(), (dir / "hard.txt").c_str()), 0);
    EXPECT_EQ(Path("a.txt").RenameFile(Path("hard.txt")), TOVR_S_SUCCESS);
    EXPECT_EQ(ReadFile(dir / "hard.txt"), "precious");
    EXPECT_EQ(ReadFile(dir / "a.txt"), "precious");
    // Another spelling of the same path, which a comparison of the texts would not recognise.
    EXPECT_EQ(Path("a.txt").RenameFile(Path("./a.txt")), TOVR_S_SUCCESS);
    EXPECT_EQ(ReadFile(dir / "a.txt"), "precious");
    ASSERT_EQ(symlink((dir / "a.txt").c_str(), (dir / "link.txt").c_str()), 0);
    // A plain rename would put the link in the place of its own target, leaving a link that points
    // to itself and no content.
    EXPECT_EQ(Path("link.txt").RenameFile(Path("a.txt")), TOVR_S_SUCCESS);
    EXPECT_EQ(ReadFile(dir / "a.txt"), "precious");
}

TEST_F(FilePathFiles, RenameIntoAnUnwritableDirectoryKeepsTheSource) {
    tovrtest::OpenToEveryone(dir.Path());
    ASSERT_EQ(mkdir((dir / "locked").c_str(), 0555), 0);
    // mkdir applies the umask to its mode, so the bits are set again here. Without that a strict
    // umask could keep the ordinary user out altogether and the test would fail for another
    // reason.
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0555), 0);
    WriteFile(dir / "a.txt", "content");
    ASSERT_EQ(chmod((dir / "a.txt").c_str(), 0666), 0);
    tovrtest::Unprivileged user;
    // The failure must not end in removing the source: a file that did not arrive has to stay
    // where it was.
    EXPECT_EQ(Path("a.txt").RenameFile(Path("locked/a.txt")), TOVR_E_FAILURE);
    EXPECT_EQ(ReadFile(dir / "a.txt"), "content");
    EXPECT_FALSE(Exists(dir / "locked/a.txt"));
}

TEST_F(FilePathFiles, RenameAcrossFileSystemsCopiesThenRemovesTheSource) {
    std::string const pattern = OtherFileSystem();
    if (pattern.empty()) GTEST_SKIP() << "no second file system to move to";
    std::string const target = pattern + "/moved.bin";
    std::string content(300000, '\0');
    // The factor 7 is odd, so the low byte runs through all 256 values, zero included, before it
    // repeats. A copy that treated the content as text would stop early.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    WriteFile(dir / "big.bin", content);
    // An explicit mode that a newly created file would not usually have, so the check below shows
    // that the copy takes over the permissions of the source.
    ASSERT_EQ(chmod((dir / "big.bin").c_str(), 0640), 0);
    EXPECT_EQ(Path("big.bin").RenameFile(TOVRFilePath(target.c_str(), false)), TOVR_S_SUCCESS);
    EXPECT_FALSE(Exists(dir / "big.bin"));
    EXPECT_EQ(ReadFile(target), content);
    struct stat moved;
    ASSERT_EQ(stat(target.c_str(), &moved), 0);
    EXPECT_EQ(moved.st_mode & 0777, 0640u);
    // Only the target is left beside it: no scratch file.
    EXPECT_EQ(CountEntries(pattern), 1);
    // A directory is not copied across file systems.
    ASSERT_EQ(mkdir((dir / "tree").c_str(), 0755), 0);
    EXPECT_EQ(Path("tree").RenameFile(TOVRFilePath((pattern + "/tree").c_str(), false)),
              TOVR_E_FAILURE);
    // The refused move leaves the directory at its old place.
    EXPECT_TRUE(Exists(dir / "tree"));
}

// The scratch file of a move onto another file system has a short name of its own: a target
// name as long as a name can be still moves.
TEST_F(FilePathFiles, RenameAcrossFileSystemsToTheLongestName) {
    std::string const pattern = OtherFileSystem();
    if (pattern.empty()) GTEST_SKIP() << "no second file system to move to";
    // The limit belongs to the file system that receives the file. A scratch name made by adding
    // anything to the target's name would exceed it.
    long const longest = pathconf(pattern.c_str(), _PC_NAME_MAX);
    // pathconf returns -1 on an error or when there is no limit, and the cast to size_t below
    // would turn that into a huge length.
    ASSERT_GT(longest, 10);
    std::string const target = pattern + "/" + std::string(static_cast<size_t>(longest), 'n');
    WriteFile(dir / "a.txt", "content");
    EXPECT_EQ(Path("a.txt").RenameFile(TOVRFilePath(target.c_str(), false)), TOVR_S_SUCCESS);
    EXPECT_EQ(ReadFile(target), "content");
    EXPECT_FALSE(Exists(dir / "a.txt"));
    EXPECT_EQ(CountEntries(pattern), 1);
}

TEST_F(FilePathFiles, RemoveAndDirectories) {
    EXPECT_EQ(Path("d").MakeDirectory(), TOVR_S_SUCCESS);
    EXPECT_EQ(Path("d").MakeDirectory(), TOVR_E_FAILURE);
    // Only the last level is created; a missing parent makes the call fail.
    EXPECT_EQ(Path("x/y").MakeDirectory(), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRFilePath().MakeDirectory(), TOVR_E_INVALID_ARGUMENT);
    WriteFile(dir / "d/f", "x");
    EXPECT_EQ(Path("d").RemoveEmptyDirectory(), TOVR_E_FAILURE);
    EXPECT_TRUE(Path("d/f").RemoveFile());
    EXPECT_FALSE(Path("d/f").RemoveFile());
    EXPECT_EQ(Path("d").RemoveEmptyDirectory(), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVRFilePath().RemoveEmptyDirectory(), TOVR_E_INVALID_ARGUMENT);
    EXPECT_FALSE(TOVRFilePath().RemoveFile());
    ASSERT_EQ(mkdir((dir / "e").c_str(), 0755), 0);
    // RemoveFile takes an empty directory as well as a file.
    EXPECT_TRUE(Path("e").RemoveFile());
}

TEST_F(FilePathFiles, RemoveNonEmptyDirectoryRemovesTheTree) {
    ASSERT_EQ(mkdir((dir / "t").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "t/a").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "t/a/b").c_str(), 0700), 0);
    WriteFile(dir / "t/f", "1");
    WriteFile(dir / "t/a/b/g", "2");
    // Opening a FIFO to read it would wait for a writer, so the walk has to remove it as an entry
    // without opening it.
    ASSERT_EQ(mkfifo((dir / "t/a/fifo").c_str(), 0644), 0);
    EXPECT_EQ(Path("t").RemoveNonEmptyDirectory(true), TOVR_S_SUCCESS);
    EXPECT_FALSE(Exists(dir / "t"));
    EXPECT_EQ(Path("t").RemoveNonEmptyDirectory(false), TOVR_E_FAILURE);
}

TEST_F(FilePathFiles, RemoveNonEmptyDirectoryRemovesLinksNotTheirTargets) {
    ASSERT_EQ(mkdir((dir / "outside").c_str(), 0755), 0);
    WriteFile(dir / "outside/keep.txt", "keep");
    WriteFile(dir / "lone.txt", "lone");
    ASSERT_EQ(mkdir((dir / "t").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "t/sub").c_str(), 0755), 0);
    // One link leads to a directory and one, a level deeper, to a file, both outside the tree.
    // Following the first would empty "outside".
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "t/dirlink").c_str()), 0);
    ASSERT_EQ(symlink((dir / "lone.txt").c_str(), (dir / "t/sub/filelink").c_str()), 0);
    EXPECT_EQ(Path("t").RemoveNonEmptyDirectory(false), TOVR_S_SUCCESS);
    EXPECT_FALSE(Exists(dir / "t"));
    EXPECT_EQ(ReadFile(dir / "outside/keep.txt"), "keep");
    EXPECT_EQ(ReadFile(dir / "lone.txt"), "lone");
    // A link given as the tree goes itself, however its name ends.
    for (char const* name : {"top", "top/", "top//", "top/.", "top/./"}) {
        // The link is made anew in each round because the round before removed it.
        ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "top").c_str()), 0);
        EXPECT_EQ(Path(name).RemoveNonEmptyDirectory(false), TOVR_S_SUCCESS) << name;
        EXPECT_FALSE(Exists(dir / "top")) << name;
        EXPECT_EQ(ReadFile(dir / "outside/keep.txt"), "keep") << name;
    }
    // A link to a file, named with a trailing separator.
    ASSERT_EQ(symlink((dir / "lone.txt").c_str(), (dir / "filelink").c_str()), 0);
    EXPECT_EQ(Path("filelink/").RemoveNonEmptyDirectory(false), TOVR_S_SUCCESS);
    EXPECT_FALSE(Exists(dir / "filelink"));
    EXPECT_EQ(ReadFile(dir / "lone.txt"), "lone");
    // A directory named with them goes as well. A file is no directory with a trailing
    // separator; without one it goes.
    ASSERT_EQ(mkdir((dir / "plain").c_str(), 0755), 0);
    WriteFile(dir / "plain/f", "");
    // The trailing "/./" has to be set aside before the directory itself can be removed, since the
    // system refuses to remove a path that ends in ".".
    EXPECT_EQ(Path("plain/./").RemoveNonEmptyDirectory(false), TOVR_S_SUCCESS);
    EXPECT_FALSE(Exists(dir / "plain"));
    EXPECT_EQ(Path("lone.txt/").RemoveNonEmptyDirectory(false), TOVR_E_FAILURE);
    EXPECT_EQ(ReadFile(dir / "lone.txt"), "lone");
    // Despite the method's name a plain file is removed too, as long as the path has no trailing
    // separator.
    EXPECT_EQ(Path("lone.txt").RemoveNonEmptyDirectory(false), TOVR_S_SUCCESS);
    EXPECT_FALSE(Exists(dir / "lone.txt"));
}

namespace {

// While it lives, the process can open no more than a few descriptors beyond those it holds.
class FewDescriptors {
public:
    // Saves the present limits before lowering them, and throws if either call fails, so a test
    // cannot run with the limit silently unchanged.
    explicit FewDescriptors(int more) {
        if (getrlimit(RLIMIT_NOFILE, &_saved) != 0) throw std::runtime_error("getrlimit");
        rlimit lowered = _saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        lowered.rlim_cur = LimitLeaving(more);
        if (setrlimit(RLIMIT_NOFILE, &lowered) != 0) throw std::runtime_error("setrlimit");
    }
    ~FewDescriptors() {
        // A destructor must not throw, and going on with so few descriptors would make later tests
        // fail for no visible reason, so the process ends here.
        if (setrlimit(RLIMIT_NOFILE, &_saved) != 0) std::abort();
    }
    // A copy would restore the limit a second time, possibly while the other object still relies
    // on it.
    FewDescriptors(FewDescriptors const&) = delete;
    FewDescriptors& operator=(FewDescriptors const&) = delete;

    // A new descriptor is the lowest free number below the limit: the limit that leaves
    // exactly free numbers free.
    static rlim_t LimitLeaving(int free) {
        int seen = 0;
        for (int fd = 0;; ++fd)
            if (fcntl(fd, F_GETFD) == -1 && ++seen == free) return static_cast<rlim_t>(fd) + 1;
    }

private:
    rlimit _saved;
};

// A chain of depth directories under root, a file and a link out of the tree at every level.
void MakeDeepTree(std::string const& root, int depth, std::string const& outside) {
    std::string path = root;
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    for (int i = 0; i < depth; ++i) {
        WriteFile(path + "/f", "x");
        ASSERT_EQ(symlink(outside.c_str(), (path + "/out").c_str()), 0);
        // The names alternate, "d" first, so a caller can write down the path of any level. Each
        // level adds two characters, so 300 levels add only 600 to the path, which stays well
        // below PATH_MAX.
        path += i % 2 == 0 ? "/d" : "/e";
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    }
}

} // namespace

// However deep the tree, the walk holds at most 10 descriptors: here the process cannot open
// more than 10 beyond what it holds, and the tree is far deeper.
TEST_F(FilePathFiles, RemoveNonEmptyDirectoryOfATreeDeeperThanTheDescriptorLimit) {
    ASSERT_EQ(mkdir((dir / "outside").c_str(), 0755), 0);
    WriteFile(dir / "outside/keep.txt", "keep");
    MakeDeepTree(dir / "t", 300, dir / "outside");
    // Two directories side by side at a depth, so that the walk comes back up through levels
    // it had to close.
    ASSERT_EQ(mkdir((dir / "t/d/e/d/e/d/e/d/e/d/e/d/e/x").c_str(), 0755), 0);
    // The branch hangs twelve levels below "t", more than the ten descriptors allowed, and goes
    // down another forty. After finishing one side the walk has to reach the other through
    // directories it can no longer have open.
    MakeDeepTree(dir / "t/d/e/d/e/d/e/d/e/d/e/d/e/x/deep", 40, dir / "outside");
    TOVRResult result = TOVR_E_FAILURE;
    {
        // The limit holds for the removal alone. The checks after the block open files again and
        // run with the normal limit.
        FewDescriptors limit(10);
        result = Path("t").RemoveNonEmptyDirectory(false);
    }
    EXPECT_EQ(result, TOVR_S_SUCCESS);
    EXPECT_FALSE(Exists(dir / "t"));
    EXPECT_EQ(ReadFile(dir / "outside/keep.txt"), "keep");
}

// As root the test works with an ordinary user's rights, or the permission bits would not bite;
// as an ordinary user it takes the write right away from its own directory.
TEST_F(FilePathFiles, RemoveNonEmptyDirectoryStopsWhereItCannotRemove) {
    tovrtest::OpenToEveryone(dir.Path());
    ASSERT_EQ(mkdir((dir / "t").c_str(), 0777), 0);
    // Sets the bits again because the umask may have taken the write right from mkdir's mode. "t"
    // has to be writable for everyone, so that only "locked" can stop the removal.
    ASSERT_EQ(chmod((dir / "t").c_str(), 0777), 0);
    ASSERT_EQ(mkdir((dir / "t/locked").c_str(), 0755), 0);
    WriteFile(dir / "t/locked/f", "x");
    // Removing an entry needs the write right on its directory, not on the file. With 0555 the
    // walk can enter and list "locked" but cannot remove "f".
    ASSERT_EQ(chmod((dir / "t/locked").c_str(), 0555), 0);
    tovrtest::Unprivileged user;
    EXPECT_EQ(Path("t").RemoveNonEmptyDirectory(false), TOVR_E_FAILURE);
    EXPECT_TRUE(Exists(dir / "t/locked/f"));
}

TEST(FilePath, RemoveNonEmptyDirectoryRefusesTheRootAndTheWorkingDirectory) {
    try {
        // The empty path is reported by an exception, unlike the texts below, which return a
        // result code. FAIL on the next line is reached only if nothing was thrown.
        TOVRFilePath().RemoveNonEmptyDirectory(false);
        FAIL() << "no exception";
    } catch (TOVRException const& e) {
        EXPECT_EQ(Narrow(e.GetDiagnostic()), "ERROR: Trying to remove the root directory");
    }
    // Each text leads to the root, to the working directory or to a directory above it once its
    // steps are worked out: "a/.." is the working directory, "./x/../.." its parent, and
    // "/a/../.." stays at the root. "a" and "x" need not exist for that.
    for (char const* text :
         {"/", "//", "///", ".", "./", "..", "../..", "a/..", "/a/../..", "./x/../..", "/.."}) {
        EXPECT_EQ(TOVRFilePath(text, false).RemoveNonEmptyDirectory(false), TOVR_E_INVALID_ARGUMENT)
            << text;
    }
    EXPECT_TRUE(Exists("/usr"));
}

TEST_F(FilePathFiles, CopyFileToMakesAPrivateCopy) {
    WriteFile(dir / "model.stp", "ISO-10303-21;");
    TOVRString copy;
    // The first argument has no influence: the copy goes to /var/tmp under a generated name, and
    // the second argument receives that name.
    ASSERT_EQ(Path("model.stp").CopyFileTo(Wide("ignored"), copy), TOVR_S_SUCCESS);
    std::string const copied = Narrow(copy);
    EXPECT_EQ(copied.rfind("/var/tmp/file", 0), 0u) << copied;
    // The extension of the source is kept at the end of the generated name.
    EXPECT_EQ(copied.substr(copied.size() - 4), ".stp");
    EXPECT_EQ(ReadFile(copied), "ISO-10303-21;");
    struct stat status;
    ASSERT_EQ(stat(copied.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // The placeholder that reserved the name is gone.
    EXPECT_FALSE(Exists(copied.substr(0, copied.size() - 4)));
    // The copy lies outside the temporary directory, so the test has to remove it itself.
    EXPECT_EQ(unlink(copied.c_str()), 0);
}

TEST_F(FilePathFiles, CopyFileToFailures) {
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    // Only regular files are copied. A directory opens but cannot be read, and opening a FIFO for
    // reading could wait without end.
    for (char const* name : {"missing.txt", "sub", "fifo"}) {
        TOVRString copy;
        EXPECT_EQ(Path(name).CopyFileTo(TOVRString(), copy), TOVR_E_FAILURE) << name;
        std::string const copied = Narrow(copy);
        // The name is handed out even on failure, but no file of that name may be left behind. A
        // caller has to go by the result and not by the text.
        EXPECT_FALSE(copied.empty());
        EXPECT_FALSE(Exists(copied)) << copied;
    }
}

TEST_F(FilePathFiles, FileStatsAndDates) {
    WriteFile(dir / "f", "12345");
    // The first entry is the access time and the second the modification time. They differ, so a
    // method that returned the wrong one would be noticed.
    timespec const times[2] = {{1000000, 0}, {2000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / "f").c_str(), times, 0), 0);
    TOVRFilePath path = Path("f");
    unsigned long size = 0;
    long date = 0;
    EXPECT_EQ(path.GetFileSize(size), TOVR_S_SUCCESS);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(path.GetLastAccessDate(date), TOVR_S_SUCCESS);
    EXPECT_EQ(date, 1000000);
    EXPECT_EQ(path.GetLastModificationDate(date), TOVR_S_SUCCESS);
    EXPECT_EQ(date, 2000000);
    EXPECT_EQ(path.GetCreationDate(date), TOVR_S_SUCCESS);
    // utimensat cannot set this date, so it is close to the present. 2000000 seconds reach only to
    // January 1970.
    EXPECT_GT(date, 2000000);

    TOVRFilePath missing = Path("missing");
    struct stat record;
    // The record starts with nonzero bytes, so the zeros found afterwards show that the method
    // clears it even when it fails.
    std::memset(&record, 0xAB, sizeof record);
    EXPECT_EQ(missing.GetFileStats(record), TOVR_E_FAILURE);
    EXPECT_EQ(record.st_size, 0);
    EXPECT_EQ(record.st_mode, 0u);
    // Unlike the record above, these outputs must keep their old value on failure.
    size = 77;
    date = 77;
    EXPECT_EQ(missing.GetFileSize(size), TOVR_E_FAILURE);
    EXPECT_EQ(missing.GetCreationDate(date), TOVR_E_FAILURE);
    EXPECT_EQ(size, 77u);
    EXPECT_EQ(date, 77);
    TOVRFilePath empty;
    EXPECT_EQ(empty.GetFileStats(record), TOVR_E_FAILURE);
}

TEST_F(FilePathFiles, ShortFileNamePathWarnsOnlyForAnExistingFile) {
    WriteFile(dir / "f", "x");
    TOVRFilePath argument("unchanged", false);
    {
        TOVREventRecorder events;
        // For an existing file the method reports that it is not implemented and records a warning
        // followed by an error. For a missing one it fails without recording anything. The
        // argument stays unchanged both times.
        EXPECT_EQ(Path("f").GetShortFileNamePath(argument), TOVR_E_NOT_IMPLEMENTED);
        ASSERT_EQ(events.Count(), 2u);
        EXPECT_EQ(events.Level(0), TOVREventLevel::Warning);
        EXPECT_EQ(events.Level(1), TOVREventLevel::Error);
        EXPECT_EQ(events.Report(0),
                  "Warning : Input file-path seems to have unsupported characters. \n");
        EXPECT_EQ(events.Report(1),
                  "Error : No work-around is implemented to open file with such file-path.\n\n");
    }
    {
        TOVREventRecorder events;
        EXPECT_EQ(Path("missing").GetShortFileNamePath(argument), TOVR_E_FAILURE);
        EXPECT_EQ(events.Count(), 0u);
    }
    EXPECT_EQ(Narrow(argument.GetPath()), "unchanged");
}

TEST_F(FilePathFiles, ResolveAgainstFindsTheLongestExistingTail) {
    ASSERT_EQ(mkdir((dir / "run").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "run/y").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "run/x").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "run/x/y").c_str(), 0755), 0);
    // The base is the path of a file, which need not exist; the search starts in its directory,
    // "run".
    TOVRFilePath base = Path("run/model.stp");
    TOVRFilePath const relative("x/y/part.stp", false);

    // Nothing there: base directory + name.
    EXPECT_EQ(Narrow(relative.ResolveAgainst(base, false).GetPath()), dir / "run/part.stp");
    // The tails are tried from the shortest to the longest: "part.stp", "y/part.stp", then
    // "x/y/part.stp". The files are created in the opposite order, so each new one is found before
    // the one that won until then.
    WriteFile(dir / "run/x/y/part.stp", "");
    EXPECT_EQ(Narrow(relative.ResolveAgainst(base, false).GetPath()), dir / "run/x/y/part.stp");
    WriteFile(dir / "run/y/part.stp", "");
    EXPECT_EQ(Narrow(relative.ResolveAgainst(base, false).GetPath()), dir / "run/y/part.stp");
    WriteFile(dir / "run/part.stp", "");
    EXPECT_EQ(Narrow(relative.ResolveAgainst(base, false).GetPath()), dir / "run/part.stp");

    // As a directory: "x/y" finds run/y first.
    EXPECT_EQ(Narrow(TOVRFilePath("q/x/y", false).ResolveAgainst(base, true).GetPath()),
              dir / "run/y");
    // An existing absolute path is its own answer; a missing one is searched for like a relative.
    TOVRFilePath const absolute((dir / "run/x/y/part.stp").c_str(), false);
    EXPECT_EQ(Narrow(absolute.ResolveAgainst(base, false).GetPath()), dir / "run/x/y/part.stp");
    TOVRFilePath const gone("/nowhere/y/part.stp", false);
    // The directory "/nowhere" does not exist, so the tails are tried under "run", where
    // "part.stp" is already present from the steps above.
    EXPECT_EQ(Narrow(gone.ResolveAgainst(base, false).GetPath()), dir / "run/part.stp");
    // A server's name is never used; ':' and '.' components are skipped.
    TOVRFilePath const server("//run/c:/./y/part.stp", false);
    // The two files that the shorter tails would find are removed, so that only a wrongly used
    // server name could lead to an existing file.
    ASSERT_EQ(unlink((dir / "run/part.stp").c_str()), 0);
    ASSERT_EQ(unlink((dir / "run/y/part.stp").c_str()), 0);
    ASSERT_EQ(mkdir((dir / "run/run").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "run/run/y").c_str(), 0755), 0);
    // If "run" from "//run" were taken as a component, the tail "run/y/part.stp" would find this
    // file. The expected answer is the fallback, base directory plus name.
    WriteFile(dir / "run/run/y/part.stp", "");
    EXPECT_EQ(Narrow(server.ResolveAgainst(base, false).GetPath()), dir / "run/part.stp");
    // A path that ends in a separator has no name to look for, and the result is invalid.
    EXPECT_FALSE(TOVRFilePath("dir/", false).ResolveAgainst(base, false).IsValid());
}

// A step up shortens the base and does not cancel the component before it. From "x/y" the ".." in
// "a/../b" leads to "x", and the fallback there is "x/b". The directory "x/y" itself is not
// created.
TEST_F(FilePathFiles, GetAbsoluteResolvedPathTakesOneBaseLevelPerStepUp) {
    ASSERT_EQ(mkdir((dir / "x").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "x/a").c_str(), 0755), 0);
    TOVRFilePath const base((dir / "x/y/").c_str(), false);
    TOVRFilePath const path("a/../b", false);
    EXPECT_EQ(Narrow(path.GetAbsoluteResolvedPath(base).GetPath()), dir / "x/b");
    WriteFile(dir / "x/a/b", "");
    // Now the longer tail "a/b" exists below "x", so it wins over the fallback "x/b": the "a" in
    // front of the ".." still takes part in the search.
    EXPECT_EQ(Narrow(path.GetAbsoluteResolvedPath(base).GetPath()), dir / "x/a/b");
    // Two steps up take both "y" and "x" off the base, so the name lands directly in the temporary
    // directory.
    EXPECT_EQ(Narrow(TOVRFilePath("../../q", false).GetAbsoluteResolvedPath(base).GetPath()),
              dir.Path() + "/q");
    EXPECT_FALSE(TOVRFilePath("a/", false).GetAbsoluteResolvedPath(base).IsValid());
}

TEST(FilePath, CurrentWorkingDirectory) {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(Narrow(TOVRFilePath::GetCurrentWorkingDirectory().GetPath()), here);
}

TEST(FilePath, CurrentWorkingDirectoryLongerThanItsBufferIsEmpty) {
    TempDir dir;
    tovrtest::DeepWorkingDirectory deep(dir.Path());
    // A path that does not fit gives an empty result and not a shortened one, which could name
    // another directory.
    EXPECT_FALSE(TOVRFilePath::GetCurrentWorkingDirectory().IsValid());
}

// No prefix is put before a path on this platform, so adding it and stripping it both return the
// text unchanged, as does the form that takes a path object.
TEST(FilePath, SystemPrefixIsNone) {
    TOVRString text = Wide("/a/b");
    EXPECT_EQ(TOVRFilePath::GetOSSpecificPrependedPath(text), text);
    EXPECT_EQ(TOVRFilePath::StripOSSpecificPrependedPath(text), text);
    EXPECT_EQ(TOVRFilePath::GetOSSpecificPrependedPathFromFilePath(TOVRFilePath(text)), text);
}
