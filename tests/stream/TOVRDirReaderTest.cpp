#include "TOVRDirReader.h"

#include "Gk_FileElement.h"
#include "StreamTestSupport.h"
#include "TOVRCurrentWorkingDirectory.h"
#include "TOVRFilePath.h"
#include "TOVRStringAsciiCharUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using tovrtest::Narrow;
using tovrtest::ReadFile;
using tovrtest::TempDir;
using tovrtest::Wide;
using tovrtest::WriteFile;

namespace {

std::vector<std::string> Names(TOVRDynamicArray<TOVRString> const& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.size(); ++i)
        names.push_back(Narrow(list[i]));
    return names;
}

std::vector<std::string> SortedNames(TOVRDirReader& reader) {
    std::vector<std::string> names = Names(reader.getDirInfo());
    std::sort(names.begin(), names.end());
    return names;
}

TOVRDynamicArray<TOVRString> Texts(std::vector<char const*> const& texts) {
    TOVRDynamicArray<TOVRString> list;
    for (char const* text : texts)
        list.add(Wide(text));
    return list;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(DirReader, ListsEveryEntryExceptDotsAndDanglingLinks) {
    TempDir dir;
    WriteFile(dir / "file.txt", "");
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink((dir / "file.txt").c_str(), (dir / "good-link").c_str()), 0);
    ASSERT_EQ(symlink((dir / "missing").c_str(), (dir / "dangling").c_str()), 0);
    TOVRDirReader reader(false);
    EXPECT_FALSE(reader.isValid());
    ASSERT_TRUE(reader.readDir(Wide(dir.Path())));
    EXPECT_TRUE(reader.isValid());
    EXPECT_EQ(reader.getEntries(), 4);
    EXPECT_EQ(SortedNames(reader), (Strings{"fifo", "file.txt", "good-link", "sub"}));
    EXPECT_EQ(Narrow(reader.GetDirName()), dir.Path());
}

TEST(DirReader, KeepsOnlyValidAndNumberedExtensions) {
    TempDir dir;
    for (char const* name :
         {"a.STP", "b.stp.12", "c.txt", "d.stp.0", "e.stp.3.4", "f.stp.x", "stp"})
        WriteFile(dir / name, "");
    ASSERT_EQ(mkdir((dir / "sub.stp").c_str(), 0755), 0);
    TOVRDirReader reader(true);
    reader.SetValidExtension(Texts({"stp"}));
    ASSERT_TRUE(reader.readDir(Wide(dir.Path())));
    EXPECT_EQ(SortedNames(reader), (Strings{"a.STP", "b.stp.12", "sub.stp"}));
    EXPECT_EQ(reader.getEntries(), 3);
}

TEST(DirReader, HasValidExtension) {
    TOVRDirReader reader(true);
    reader.SetValidExtension(Texts({"prt", "asm"}));
    struct Case {
        char const* name;
        bool valid;
    };
    for (Case c :
         {Case{"a.prt", true}, Case{"a.PRT", true}, Case{"a.asm.7", true}, Case{"a.prt.3", true},
          Case{"a.prt.3.4", false}, Case{"a.prt.0", false}, Case{"a.prt.00", false},
          Case{"a.prt.x", false}, Case{"a.prt.", false}, Case{"prt", false}, Case{"a.txt.3", false},
          Case{"a.prt.99999999999", false}, Case{"", false}}) {
        EXPECT_EQ(reader.hasValidExtension(Wide(c.name)), c.valid) << c.name;
    }
    // The list is shared, not copied.
    TOVRDynamicArray<TOVRString> extensions = Texts({"stp"});
    reader.SetValidExtension(extensions);
    EXPECT_FALSE(reader.hasValidExtension(Wide("a.igs")));
    extensions.add(Wide("IGS"));
    EXPECT_TRUE(reader.hasValidExtension(Wide("a.igs")));
}

TEST(DirReader, ReadsOnce) {
    TempDir first;
    TempDir second;
    WriteFile(first / "one", "");
    WriteFile(second / "two", "");
    WriteFile(second / "three", "");
    TOVRDirReader reader(false);
    ASSERT_TRUE(reader.readDir(Wide(first.Path())));
    EXPECT_TRUE(reader.readDir(Wide(second.Path())));
    EXPECT_EQ(reader.getEntries(), 1);
    EXPECT_EQ(Narrow(reader.GetDirName()), first.Path());
    reader.deleteList();
    EXPECT_EQ(reader.getEntries(), 0);
    EXPECT_TRUE(reader.isValid());
    EXPECT_TRUE(reader.readDir(Wide(second.Path())));
    EXPECT_EQ(reader.getEntries(), 0);
}

TEST(DirReader, FailsForWhatCannotBeListed) {
    TempDir dir;
    WriteFile(dir / "file", "");
    std::string const overlong = dir.Path() + "/" + std::string(1100, 'x');
    unsigned short const bad[] = {'/', 't', 'm', 'p', '/', 0xD800, 0};
    for (TOVRString const& text :
         {Wide(""), Wide(dir / "missing"), Wide(dir / "file"), Wide(overlong), TOVRString(bad)}) {
        TOVRDirReader reader(false);
        EXPECT_FALSE(reader.readDir(text)) << Narrow(text);
        EXPECT_FALSE(reader.isValid());
        EXPECT_EQ(reader.getEntries(), 0);
        // Still unread: a later directory is read.
        EXPECT_TRUE(reader.readDir(Wide(dir.Path())));
        EXPECT_EQ(reader.getEntries(), 1);
    }
}

TEST(DirReader, PermissionDenied) {
    TempDir dir;
    tovrtest::OpenToEveryone(dir.Path());
    ASSERT_EQ(mkdir((dir / "closed").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir / "unsearchable").c_str(), 0755), 0);
    WriteFile(dir / "unsearchable/f", "");
    ASSERT_EQ(chmod((dir / "unsearchable").c_str(), 0744), 0);
    tovrtest::Unprivileged user;
    TOVRDirReader closed(false);
    EXPECT_FALSE(closed.readDir(Wide(dir / "closed")));
    // Names that can be read but whose status cannot are left out.
    TOVRDirReader unsearchable(false);
    EXPECT_TRUE(unsearchable.readDir(Wide(dir / "unsearchable")));
    EXPECT_EQ(unsearchable.getEntries(), 0);
}

TEST(DirReader, DecodesNamesFromTheDefaultCodepage) {
    if (!tovrtest::DefaultCodepageIsUtf8()) GTEST_SKIP() << "the default code page is not UTF-8";
    TempDir dir;
    WriteFile(dir / "\xC3\xA9t\xC3\xA9.txt", "");
    TOVRDirReader reader(false);
    ASSERT_TRUE(reader.readDir(Wide(dir.Path())));
    ASSERT_EQ(reader.getEntries(), 1);
    unsigned short const expected[] = {0xE9, 't', 0xE9, '.', 't', 'x', 't', 0};
    EXPECT_EQ(reader.getDirInfo()[0], TOVRString(expected));
}

TEST(DirReader, SortPutsCaseVariantsTogetherInADefinedOrder) {
    TOVRDirReader reader(false);
    reader.setDirInfo(Texts({"b", "A", "a", "B", "_x", "Ab", "aB"}));
    EXPECT_TRUE(reader.isValid());
    EXPECT_EQ(reader.getEntries(), 7);
    reader.sortEntries();
    EXPECT_EQ(Names(reader.getDirInfo()), (Strings{"_x", "A", "a", "Ab", "aB", "B", "b"}));
}

TEST(DirReader, CompareFilesIsAStrictWeakOrdering) {
    std::vector<char const*> const words = {"a",  "A", "b", "B", "ab", "aB", "Ab",
                                            "AB", "_", "[", "z", "Z",  "",   "a1"};
    std::vector<TOVRString> texts;
    for (char const* w : words)
        texts.push_back(Wide(w));
    auto less = [](TOVRString const& x, TOVRString const& y) { return compareFiles(&x, &y) < 0; };
    for (auto const& x : texts) {
        EXPECT_FALSE(less(x, x));
        for (auto const& y : texts) {
            EXPECT_EQ(compareFiles(&x, &y), -compareFiles(&y, &x));
            for (auto const& z : texts) {
                if (less(x, y) && less(y, z)) {
                    EXPECT_TRUE(less(x, z)) << Narrow(x) << " " << Narrow(y) << " " << Narrow(z);
                }
            }
        }
    }
    TOVRString const a = Wide("a");
    EXPECT_EQ(compareFiles(nullptr, &a), 1);
    EXPECT_EQ(compareFiles(&a, nullptr), -1);
    EXPECT_EQ(compareFiles(nullptr, nullptr), 0);

    // Sorting many names with it is defined and gives a sorted list.
    std::mt19937 random(7);
    TOVRDynamicArray<TOVRString> many;
    for (int i = 0; i < 2000; ++i)
        many.add(texts[random() % texts.size()] + Wide(words[random() % words.size()]));
    TOVRDirReader reader(false);
    reader.setDirInfo(many);
    reader.sortEntries();
    TOVRDynamicArray<TOVRString> sorted = reader.getDirInfo();
    ASSERT_EQ(sorted.size(), 2000);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), less));
}

TEST(DirReader, FindFileByPrefixIgnoringCase) {
    TOVRDirReader reader(false);
    reader.setDirInfo(Texts({"ABC", "abd", "xab", "a"}));
    int count = -1;
    EXPECT_EQ(Names(reader.findFile(Wide("ab"), count)), (Strings{"ABC", "abd"}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Names(reader.findFile(Wide("zz"), count)), (Strings{"zz"}));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(reader.findFile(Wide("zz")).size(), 0);
    EXPECT_EQ(Names(reader.findFile(Wide(""))), (Strings{"ABC", "abd", "xab", "a"}));
    EXPECT_EQ(Names(reader.findFile(Wide("abcd"))), Strings{});
}

TEST(DirReader, ListsAreSharedNotCopied) {
    TOVRDynamicArray<TOVRString> given = Texts({"one"});
    TOVRDirReader reader(false);
    reader.setDirInfo(given);
    TOVRDynamicArray<TOVRString> out = reader.getDirInfo();
    given.add(Wide("two"));
    EXPECT_EQ(out.size(), 2);
    // The count was taken when the list was given.
    EXPECT_EQ(reader.getEntries(), 1);
    EXPECT_EQ(Names(reader.findFile(Wide(""))), (Strings{"one"}));
}

TEST(DirReader, PrintEntries) {
    TempDir dir;
    TOVRDirReader reader(false);
    unsigned short const accented[] = {'x', 0xE9, 0};
    TOVRDynamicArray<TOVRString> list = Texts({"first", "second"});
    list.add(TOVRString(accented));
    reader.setDirInfo(list);
    std::string path = dir / "list.txt";
    reader.printEntries(&path[0]);
    EXPECT_EQ(ReadFile(path), "entry 0 = first \nentry 1 = second \nentry 2 = x\x1A \n");
    reader.printEntries(nullptr);
    std::string unopenable = dir / "missing/list.txt";
    reader.printEntries(&unopenable[0]);
    EXPECT_FALSE(tovrtest::Exists(unopenable));
    // A name that holds a format directive is printed as it is.
    TOVRDirReader tricky(false);
    tricky.setDirInfo(Texts({"%s%n%d"}));
    tricky.printEntries(&path[0]);
    EXPECT_EQ(ReadFile(path), "entry 0 = %s%n%d \n");
}

TEST(DirReader, DirectoryNameWithoutReading) {
    TOVRDirReader reader(false);
    reader.initDirName(Wide("/some/where"));
    EXPECT_EQ(Narrow(reader.GetDirName()), "/some/where");
    EXPECT_FALSE(reader.isValid());
    EXPECT_TRUE(reader.IsValidFileName(Wide("...")));
    EXPECT_FALSE(reader.IsValidFileName(Wide("..")));
    EXPECT_FALSE(reader.IsValidFileName(Wide(".")));
}

// --- working directory -------------------------------------------------------------------------

namespace {

std::string WorkingDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) == nullptr ? std::string() : std::string(buffer);
}

} // namespace

TEST(CurrentWorkingDirectory, ChangesAndPutsBack) {
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    std::string const start = WorkingDirectory();
    std::string const target = std::filesystem::canonical(dir.Path()).string();
    {
        TOVRCurrentWorkingDirectory cwd;
        EXPECT_EQ(cwd.ChangeWorkingDirectory(Wide(target)), TOVR_S_SUCCESS);
        EXPECT_EQ(WorkingDirectory(), target);
        EXPECT_EQ(cwd.SetWorkingDirectory(Wide("sub")), TOVR_S_SUCCESS);
        EXPECT_EQ(WorkingDirectory(), target + "/sub");
        EXPECT_EQ(cwd.ChangeWorkingDirectory(Wide(dir / "missing")), TOVR_E_FAILURE);
        unsigned short const bad[] = {'/', 0xD800, 0};
        EXPECT_EQ(cwd.ChangeWorkingDirectory(TOVRString(bad)), TOVR_E_FAILURE);
        EXPECT_EQ(cwd.ChangeWorkingDirectory(Wide("")), TOVR_E_FAILURE);
        EXPECT_EQ(WorkingDirectory(), target + "/sub");
        EXPECT_EQ(cwd.Reset(), TOVR_S_SUCCESS);
        EXPECT_EQ(WorkingDirectory(), start);
        EXPECT_EQ(cwd.ChangeWorkingDirectory(Wide(target)), TOVR_S_SUCCESS);
    }
    EXPECT_EQ(WorkingDirectory(), start);
}

TEST(CurrentWorkingDirectory, StartLongerThanItsBufferCannotBePutBack) {
    TempDir dir;
    tovrtest::DeepWorkingDirectory deep(dir.Path());
    std::string const deepText = WorkingDirectory();
    {
        TOVRCurrentWorkingDirectory cwd;
        EXPECT_EQ(cwd.Reset(), TOVR_E_FAILURE);
        EXPECT_EQ(cwd.ChangeWorkingDirectory(Wide(dir.Path())), TOVR_S_SUCCESS);
    }
    // The destructor's change failed silently.
    EXPECT_NE(WorkingDirectory(), deepText);
}

// --- file elements -----------------------------------------------------------------------------

TEST(FileElement, ExistsWhenItsStatusCanBeRead) {
    TempDir dir;
    WriteFile(dir / "f", "");
    EXPECT_TRUE(Gk_FileElement((dir / "f").c_str()).exists());
    EXPECT_TRUE(Gk_FileElement(dir.Path().c_str()).exists());
    EXPECT_FALSE(Gk_FileElement((dir / "missing").c_str()).exists());
    EXPECT_FALSE(Gk_FileElement().exists());
    EXPECT_FALSE(Gk_FileElement("").exists());
}

// A byte-form name is its counted bytes: whatever follows them in the buffer is not part of it.
TEST(FileElement, ByteFormNameEndsAtItsLength) {
    TempDir dir;
    std::string const path = dir / "f";
    WriteFile(path, "");
    Gk_FileElement counted(path.c_str(), static_cast<int>(path.size()));
    counted[static_cast<int>(path.size())] = 'X'; // the spare byte after the count
    EXPECT_TRUE(counted.exists());

    // Built byte by byte up to a full buffer: no NUL anywhere behind the name (a directory's,
    // padded with separators).
    Gk_FileElement appended;
    for (char c : dir.Path())
        appended.append(c);
    while (appended.len() < appended.capacity())
        appended.append('/');
    EXPECT_TRUE(appended.exists());
}
