/*
 * Checks a directory lister, the comparison function behind its ordering, a guard that puts the
 * working directory back, and a file element that tells whether a name exists. The tests that need
 * real entries build them in a temporary directory and compare the resulting names, converted to
 * narrow strings, with literal lists. A reader gets its list either from readDir or from
 * setDirInfo, and sorting, searching and printing then work on that list up to a count taken when
 * the list arrived. Arrays of strings share their storage when copied, and several expectations
 * depend on that.
 */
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

// Keeps the order of the list, so the sorting tests can compare the result directly. It walks the
// whole array rather than the reader's count, so elements added after the count was taken show up
// here too.
std::vector<std::string> Names(TOVRDynamicArray<TOVRString> const& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.size(); ++i)
        names.push_back(Narrow(list[i]));
    return names;
}

// A directory returns its entries in no defined order, so the names are sorted here, on a copy and
// by byte value, before a test compares them. The reader's own list stays in the order it was
// read.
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
    // The target is a name that is not created, so following the link finds nothing and the entry
    // is left out. Five entries are made and four are expected; the FIFO and the link with a live
    // target both count.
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
    // The names cover the ways a suffix can pass or fail: another case passes, and so does one
    // positive number after the extension. Zero, a second number and a suffix that is no number
    // fail, and so does "stp", which has no dot and therefore no extension.
    for (char const* name :
         {"a.STP", "b.stp.12", "c.txt", "d.stp.0", "e.stp.3.4", "f.stp.x", "stp"})
        WriteFile(dir / name, "");
    // The filter looks at the name and not at the type, so a directory called "sub.stp" is listed
    // beside the files.
    ASSERT_EQ(mkdir((dir / "sub.stp").c_str(), 0755), 0);
    TOVRDirReader reader(true);
    // The extensions have to be set before readDir: the filter is applied while the directory is
    // read, and a reader reads only once.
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
    // At most one number may follow the extension. "a.prt.3" is judged by "prt", whereas
    // "a.prt.3.4" still ends in a number once the 4 is set aside. "00" counts as zero, an empty
    // suffix is no number, and 99999999999 is beyond a 32-bit int, whose largest value is
    // 2147483647.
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
    // The addition goes through the caller's variable after the reader was given the list, and the
    // same name that failed a moment ago now passes. The entry is upper case and the name lower
    // case, so case is ignored in this direction as well.
    extensions.add(Wide("IGS"));
    EXPECT_TRUE(reader.hasValidExtension(Wide("a.igs")));
}

// The first read binds the reader to its directory. A second readDir still reports success but
// changes neither list nor name, and deleteList empties the list without making the reader
// readable again: the third call returns true and the count stays 0.
TEST(DirReader, ReadsOnce) {
    TempDir first;
    TempDir second;
    WriteFile(first / "one", "");
    // The second directory holds two files and the first only one, so a count of 1 shows which of
    // them was listed.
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

// Only an empty text fails. Whatever else cannot be listed (a missing directory, a file, a text
// too long or that no code page holds) is an empty listing, and the reader counts as read.
TEST(DirReader, ListsWhatCannotBeOpenedAsEmpty) {
    TempDir dir;
    WriteFile(dir / "file", "");
    TOVRDirReader empty(false);
    // Refusing an empty text does not use up the one read: the same reader lists the directory two
    // lines further down.
    EXPECT_FALSE(empty.readDir(Wide("")));
    EXPECT_FALSE(empty.isValid());
    EXPECT_TRUE(empty.readDir(Wide(dir.Path())));
    EXPECT_EQ(empty.getEntries(), 1);

    // A single name of 1100 characters is far beyond the 255 bytes that common Linux file systems
    // allow, so no entry of this name can exist.
    std::string const overlong = dir.Path() + "/" + std::string(1100, 'x');
    // 0xD800 is the first half of a surrogate pair and stands here without its second half, so
    // there is no character to encode. The last 0 ends the text.
    unsigned short const bad[] = {'/', 't', 'm', 'p', '/', 0xD800, 0};
    for (TOVRString const& text :
         {Wide(dir / "missing"), Wide(dir / "file"), Wide(overlong), TOVRString(bad)}) {
        TOVRDirReader reader(false);
        EXPECT_TRUE(reader.readDir(text)) << Narrow(text);
        EXPECT_TRUE(reader.isValid());
        EXPECT_EQ(reader.getEntries(), 0);
        EXPECT_EQ(reader.getDirInfo().size(), 0);
        // The text is kept as the directory name even though nothing could be listed under it.
        EXPECT_EQ(reader.GetDirName(), text);
        // Read: a later directory is not.
        EXPECT_TRUE(reader.readDir(Wide(dir.Path())));
        EXPECT_EQ(reader.getEntries(), 0);
    }
}

// As root the test works with an ordinary user's rights, or the permission bits would not bite;
// as an ordinary user it takes the rights away from its own directories.
TEST(DirReader, PermissionDenied) {
    TempDir dir;
    tovrtest::OpenToEveryone(dir.Path());
    ASSERT_EQ(mkdir((dir / "closed").c_str(), 0755), 0);
    WriteFile(dir / "closed/f", "");
    ASSERT_EQ(mkdir((dir / "unsearchable").c_str(), 0755), 0);
    WriteFile(dir / "unsearchable/f", "");
    // The rights go only after the files are in place, because an ordinary user could not create
    // anything in a directory of mode 0.
    ASSERT_EQ(chmod((dir / "closed").c_str(), 0), 0);
    // On a directory the read bit allows listing the names, while the execute bit is needed to
    // reach what they name. Mode 0444 therefore yields the name "f" but no status for it.
    ASSERT_EQ(chmod((dir / "unsearchable").c_str(), 0444), 0);
    tovrtest::Unprivileged user;
    // A directory that cannot be opened lists as empty.
    TOVRDirReader closed(false);
    EXPECT_TRUE(closed.readDir(Wide(dir / "closed")));
    EXPECT_TRUE(closed.isValid());
    EXPECT_EQ(closed.getEntries(), 0);
    // Names that can be read but whose status cannot are left out.
    TOVRDirReader unsearchable(false);
    EXPECT_TRUE(unsearchable.readDir(Wide(dir / "unsearchable")));
    EXPECT_EQ(unsearchable.getEntries(), 0);
}

TEST(DirReader, DecodesNamesFromTheDefaultCodepage) {
    if (!tovrtest::DefaultCodepageIsUtf8()) GTEST_SKIP() << "the default code page is not UTF-8";
    TempDir dir;
    // In UTF-8 the two bytes C3 A9 encode the single character U+00E9. The 9 bytes of this name
    // must come back as the 7 units spelled out below, which holds only where the default code
    // page is UTF-8.
    WriteFile(dir / "\xC3\xA9t\xC3\xA9.txt", "");
    TOVRDirReader reader(false);
    ASSERT_TRUE(reader.readDir(Wide(dir.Path())));
    ASSERT_EQ(reader.getEntries(), 1);
    unsigned short const expected[] = {0xE9, 't', 0xE9, '.', 't', 'x', 't', 0};
    EXPECT_EQ(reader.getDirInfo()[0], TOVRString(expected));
}

TEST(DirReader, SortPutsCaseVariantsTogether) {
    TOVRDirReader reader(false);
    reader.setDirInfo(Texts({"b", "A", "a"}));
    // A list handed over makes the reader valid just as reading a directory does, and the count is
    // taken from it at this moment.
    EXPECT_TRUE(reader.isValid());
    EXPECT_EQ(reader.getEntries(), 3);
    reader.sortEntries();
    EXPECT_EQ(Names(reader.getDirInfo()), (Strings{"A", "a", "b"}));
    // Names equal ignoring case keep their order.
    reader.setDirInfo(Texts({"y", "a", "x", "A"}));
    reader.sortEntries();
    EXPECT_EQ(Names(reader.getDirInfo()), (Strings{"a", "A", "x", "y"}));
    // The case variants now come in the opposite order, "A" before "a", and stay that way.
    // Together with the list before it this shows that the input order decides, not a preference
    // for capitals.
    reader.setDirInfo(Texts({"A", "y", "a", "x"}));
    reader.sortEntries();
    EXPECT_EQ(Names(reader.getDirInfo()), (Strings{"A", "a", "x", "y"}));
    // Only the entries up to the count are sorted.
    TOVRDynamicArray<TOVRString> list = Texts({"c", "b"});
    reader.setDirInfo(list);
    // The list is shared, so "a" becomes the third element of the reader's list, but the count is
    // still 2. The sort swaps "c" and "b" and leaves "a" at the end.
    list.add(Wide("a"));
    reader.sortEntries();
    EXPECT_EQ(Names(reader.getDirInfo()), (Strings{"b", "c", "a"}));
}

TEST(DirReader, CompareFiles) {
    struct Case {
        char const* a;
        char const* b;
        int order;
    };
    // Names that are equal ignoring case give 0; the other cases follow the character codes. "B"
    // (66) comes before "a" (97), and "_" (95) lies between the capitals and the small letters, so
    // it is below "a" and above "A". A name that continues past the other is the greater one.
    for (Case c : {Case{"a", "A", 0}, Case{"Ab", "aB", 0}, Case{"abc", "ABC", 0},
                   Case{"a", "b", -1}, Case{"b", "a", 1}, Case{"A", "b", -1}, Case{"B", "a", -1},
                   Case{"a", "B", 1}, Case{"_", "a", -1}, Case{"_", "A", 1}, Case{"", "a", -1},
                   Case{"ab", "a", 1}, Case{"a1", "A", 1}}) {
        TOVRString const a = Wide(c.a);
        TOVRString const b = Wide(c.b);
        EXPECT_EQ(compareFiles(&a, &b), c.order) << c.a << " " << c.b;
    }
    TOVRString const a = Wide("a");
    // A null first argument gives 1 whatever the second is, so two nulls do not compare as equal.
    EXPECT_EQ(compareFiles(nullptr, &a), 1);
    EXPECT_EQ(compareFiles(&a, nullptr), -1);
    EXPECT_EQ(compareFiles(nullptr, nullptr), 1);
}

// compareFiles is no strict weak ordering ("a" equals "A", "A" orders before "B", "B" before
// "a"): a sort that relies on one may run past its range. The reader's sort always ends with
// the same names, and orders alike any names that compareFiles orders consistently.
TEST(DirReader, SortIsSafeWhereTheComparisonIsInconsistent) {
    // "[" and "_" have codes between the capitals and the small letters, where comparing with and
    // without case disagrees most easily. Two of the 14 words make a name, so 3000 names hold at
    // most 196 different ones and many duplicates.
    std::vector<char const*> const words = {"a",  "A", "b", "B", "ab", "aB", "Ab",
                                            "AB", "_", "[", "z", "Z",  "",   "a1"};
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TOVRDynamicArray<TOVRString> many;
        std::multiset<std::string> given;
        for (int i = 0; i < 3000; ++i) {
            std::string const name =
                std::string(words[random() % words.size()]) + words[random() % words.size()];
            many.add(Wide(name));
            given.insert(name);
        }
        TOVRDirReader reader(false);
        reader.setDirInfo(many);
        reader.sortEntries();
        std::vector<std::string> const sorted = Names(reader.getDirInfo());
        // Only the contents are compared, because no order is defined for these names. The
        // multiset counts duplicates, so a name that was lost or written twice would show.
        EXPECT_EQ(std::multiset<std::string>(sorted.begin(), sorted.end()), given);
    }
    // Lower-case names alone are ordered consistently: the result is sorted.
    TOVRDynamicArray<TOVRString> lower;
    // Each name is one letter repeated one to three times, such as "c" or "ccc". Without capitals
    // the order by character code is consistent, and it is the same order that is_sorted checks on
    // the narrow strings.
    for (int i = 0; i < 2000; ++i)
        lower.add(Wide(std::string(1 + random() % 3, static_cast<char>('a' + random() % 26))));
    TOVRDirReader reader(false);
    reader.setDirInfo(lower);
    reader.sortEntries();
    std::vector<std::string> const sorted = Names(reader.getDirInfo());
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

TEST(DirReader, FindFileByPrefixIgnoringCase) {
    TOVRDirReader reader(false);
    reader.setDirInfo(Texts({"ABC", "abd", "xab", "a"}));
    int count = -1;
    EXPECT_EQ(Names(reader.findFile(Wide("ab"), count)), (Strings{"ABC", "abd"}));
    EXPECT_EQ(count, 2);
    // When nothing matches, the form with a count returns a list that holds the searched text
    // itself. A caller has to look at the count, which is 0, and not at the size of the list,
    // which is 1. The form without a count returns an empty list.
    EXPECT_EQ(Names(reader.findFile(Wide("zz"), count)), (Strings{"zz"}));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(reader.findFile(Wide("zz")).size(), 0);
    // Every name starts with the empty text, so all the counted entries come back in list order.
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
    // The search stops at the count of 1, so "two" is not found although the shared list already
    // holds it.
    EXPECT_EQ(Names(reader.findFile(Wide(""))), (Strings{"one"}));
}

TEST(DirReader, PrintEntries) {
    TempDir dir;
    TOVRDirReader reader(false);
    // 0xE9 lies outside ASCII; the file gets the single byte 0x1A in its place.
    unsigned short const accented[] = {'x', 0xE9, 0};
    TOVRDynamicArray<TOVRString> list = Texts({"first", "second"});
    list.add(TOVRString(accented));
    reader.setDirInfo(list);
    std::string path = dir / "list.txt";
    reader.printEntries(&path[0]);
    EXPECT_EQ(ReadFile(path), "entry 0 = first \nentry 1 = second \nentry 2 = x\x1A \n");
    // A null path and a path in a missing directory must both return quietly, and the second must
    // not create anything.
    reader.printEntries(nullptr);
    std::string unopenable = dir / "missing/list.txt";
    reader.printEntries(&unopenable[0]);
    EXPECT_FALSE(tovrtest::Exists(unopenable));
    // A name that holds a format directive is printed as it is.
    TOVRDirReader tricky(false);
    tricky.setDirInfo(Texts({"%s%n%d"}));
    tricky.printEntries(&path[0]);
    // The file holds this one line only, so printing to an existing path replaces what was there.
    EXPECT_EQ(ReadFile(path), "entry 0 = %s%n%d \n");
}

TEST(DirReader, DirectoryNameWithoutReading) {
    TOVRDirReader reader(false);
    reader.initDirName(Wide("/some/where"));
    EXPECT_EQ(Narrow(reader.GetDirName()), "/some/where");
    // Setting the name alone does not count as reading, so the reader stays invalid.
    EXPECT_FALSE(reader.isValid());
    // Only the exact names "." and ".." are refused here; three dots make an ordinary file name.
    EXPECT_TRUE(reader.IsValidFileName(Wide("...")));
    EXPECT_FALSE(reader.IsValidFileName(Wide("..")));
    EXPECT_FALSE(reader.IsValidFileName(Wide(".")));
}

// --- working directory -------------------------------------------------------------------------

namespace {

// Returns an empty string when getcwd fails, which includes a path that does not fit into PATH_MAX
// bytes with its terminator.
std::string WorkingDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) == nullptr ? std::string() : std::string(buffer);
}

} // namespace

TEST(CurrentWorkingDirectory, ChangesAndPutsBack) {
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    std::string const start = WorkingDirectory();
    // getcwd reports the path with its links resolved, so the expected text is resolved too;
    // otherwise a temporary directory reached through a link would not compare equal.
    std::string const target = std::filesystem::canonical(dir.Path()).string();
    {
        TOVRCurrentWorkingDirectory cwd;
        EXPECT_EQ(cwd.ChangeWorkingDirectory(Wide(target)), TOVR_S_SUCCESS);
        EXPECT_EQ(WorkingDirectory(), target);
        EXPECT_EQ(cwd.SetWorkingDirectory(Wide("sub")), TOVR_S_SUCCESS);
        EXPECT_EQ(WorkingDirectory(), target + "/sub");
        // The three failing calls, a missing directory, a text that cannot be encoded and an empty
        // one, must leave the process where it was, in "sub".
        EXPECT_EQ(cwd.ChangeWorkingDirectory(Wide(dir / "missing")), TOVR_E_FAILURE);
        unsigned short const bad[] = {'/', 0xD800, 0};
        EXPECT_EQ(cwd.ChangeWorkingDirectory(TOVRString(bad)), TOVR_E_FAILURE);
        EXPECT_EQ(cwd.ChangeWorkingDirectory(Wide("")), TOVR_E_FAILURE);
        EXPECT_EQ(WorkingDirectory(), target + "/sub");
        // Reset goes back to the directory that was current when the object was built, not to the
        // one before the last change: two successful changes are undone in one step.
        EXPECT_EQ(cwd.Reset(), TOVR_S_SUCCESS);
        EXPECT_EQ(WorkingDirectory(), start);
        // Moves away once more after the reset, so that the destructor has something to put back.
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
        // The start directory did not fit, so there is nothing to return to. Changing to another
        // directory still works, as the next line shows.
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
    // Read up to the next NUL, the name would end in "fX", which does not exist. The test passes
    // only if the count ends the name.
    counted[static_cast<int>(path.size())] = 'X'; // the spare byte after the count
    EXPECT_TRUE(counted.exists());

    // Built byte by byte up to a full buffer: no NUL anywhere behind the name (a directory's,
    // padded with separators).
    Gk_FileElement appended;
    for (char c : dir.Path())
        appended.append(c);
    // The separators fill the buffer until length and capacity are equal, which leaves no room for
    // a terminator. Extra separators behind a directory's path do not change what it names.
    while (appended.len() < appended.capacity())
        appended.append('/');
    EXPECT_TRUE(appended.exists());
}
