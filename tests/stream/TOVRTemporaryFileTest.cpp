/*
 * Exercises how temporary files and directories get their names, who may use them, and what is
 * left on disk afterwards. The fixture clears the variables that steer the names; a test sets the
 * ones it needs, builds an object, asks it for its path and then inspects the disk directly.
 * Environment variables and the name counter are shared by the whole process, so overrides are
 * scoped and the tests that expect exact counter values run in a child process. Many objects live
 * in an inner block, so that the checks after it see what their destructors removed. Files that an
 * object must not remove are unlinked by hand.
 */
#include "TOVRTemporaryFile.h"
#include "../events/LoggerTestSupport.h"
#include "StreamTestSupport.h"
#include "TOVRChildProcess.h"
#include "TOVRFilePath.h"
#include "TOVRTemporaryDirectory.h"
#include "TOVRTemporaryFileName.h"
#include "TOVRTemporarySTLFile.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using tovrtest::Exists;
using tovrtest::Narrow;
using tovrtest::ReadFile;
using tovrtest::ScopedVariable;
using tovrtest::Wide;
using tovrtest::WriteFile;

// Returns an empty string once the file has been released, so a test that needs the name
// afterwards has to save it first.
std::string PathOf(TOVRTemporaryFile const& file) {
    TOVRFilePath path;
    file.GetPath(path);
    return Narrow(path.GetPath());
}

std::string PathOf(TOVRTemporarySTLFile const& file) {
    TOVRFilePath path;
    file.GetPath(path);
    return Narrow(path.GetPath());
}

// The longest name of an entry of the directory, in bytes.
std::size_t LongestName(std::string const& directory) {
    // pathconf gives -1 on an error or when there is no limit, and both fall back to 255. A larger
    // limit is also held to 255, while a smaller one, such as 143, is used as it is.
    long const limit = pathconf(directory.c_str(), _PC_NAME_MAX);
    return static_cast<std::size_t>(limit > 0 && limit < 255 ? limit : 255);
}

mode_t ModeOf(std::string const& path) {
    struct stat status;
    // lstat does not follow links, so a link to a directory is reported as a link and not as a
    // directory. A missing entry gives 0, which fails every type test and differs from any
    // expected permission bits.
    return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// Every case runs without the variables that steer the names, unless it sets them.
class Temporary : public testing::Test {
protected:
    // These are members, so they are in place before a test body starts, and a test's own
    // overrides are undone before them.
    ScopedVariable location{"TOVR_TEMP_FILE_LOCATION", nullptr};
    ScopedVariable brxTemp{"BRXTemp", nullptr};
    tovrtest::TempDir dir;
};

// --- base directories -------------------------------------------------------------------------

TEST_F(Temporary, DefaultBaseIsTheFirstVariableWithAValue) {
    ScopedVariable const tmp("TMP", nullptr);
    // An empty value counts as no value: TEMP is present here but is passed over, and the search
    // goes on to TMPDIR, which wins over TEMPDIR.
    ScopedVariable const temp("TEMP", "");
    ScopedVariable const tmpdir("TMPDIR", "/data/tmpdir");
    ScopedVariable const tempdir("TEMPDIR", "/data/tempdir");
    TOVRString base;
    EXPECT_EQ(TOVRTemporaryDirectory::GetTemporaryDirectoryDefault(base), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(base), "/data/tmpdir");
    {
        // TMP comes before TMPDIR. The override ends with the block, which is why the later lookup
        // can fall through to /tmp.
        ScopedVariable const tmp2("TMP", "/data/tmp");
        EXPECT_EQ(TOVRTemporaryDirectory::GetTemporaryDirectoryDefault(base), TOVR_S_SUCCESS);
        EXPECT_EQ(Narrow(base), "/data/tmp");
    }
    // With TMP and TMPDIR and TEMPDIR unset and TEMP still empty, no variable has a value and the
    // fixed /tmp is the answer.
    ScopedVariable const noTmpdir("TMPDIR", nullptr);
    ScopedVariable const noTempdir("TEMPDIR", nullptr);
    EXPECT_EQ(TOVRTemporaryDirectory::GetTemporaryDirectoryDefault(base), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(base), "/tmp");

    // The fixture has unset BRXTemp, so this lookup fails, and a failing lookup must leave the
    // caller's string as it was.
    TOVRString untouched(L"x");
    EXPECT_EQ(TOVRTemporaryDirectory::GetTemporaryDirectoryFromBRXTemp(untouched), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(untouched), "x");
}

TEST_F(Temporary, ProcessAndThreadText) {
    TOVRString text;
    TOVRTemporaryDirectory::GetTempStringForThisProcessAndThread(text);
    std::regex const layout("P" + std::to_string(getpid()) + "-T0x[0-9a-f]+");
    EXPECT_TRUE(std::regex_match(Narrow(text), layout)) << Narrow(text);
    TOVRString other;
    // The join has to come before the comparison: it guarantees that the other thread has finished
    // writing its text. The process part is the same in both, so the difference must come from the
    // thread part.
    std::thread([&] {
        TOVRTemporaryDirectory::GetTempStringForThisProcessAndThread(other);
    }).join();
    EXPECT_NE(Narrow(other), Narrow(text));
}

// The text is taken from the calling thread, so the result only matches a directory made on that
// same thread. Base "/b" and suffix "job" give "/b/TOVRTempDir-", the process and thread text,
// then "-job/".
std::string ExpectedDirectory(std::string const& base, std::string const& suffix) {
    TOVRString text;
    TOVRTemporaryDirectory::GetTempStringForThisProcessAndThread(text);
    return base + "/TOVRTempDir-" + Narrow(text) + "-" + suffix + "/";
}

TEST_F(Temporary, DirectoryOfTheProcessAndThreadUnderBRXTemp) {
    ScopedVariable const base("BRXTemp", dir.Path().c_str());
    TOVRString made;
    ASSERT_EQ(TOVRTemporaryDirectory::CreateAndGetPath(Wide("job1"), made), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(made), ExpectedDirectory(dir.Path(), "job1"));
    EXPECT_TRUE(S_ISDIR(ModeOf(Narrow(made))));
    // Only the owner may enter the directory.
    EXPECT_EQ(ModeOf(Narrow(made)) & 0777, 0700u);
    // Asked again, the same directory.
    TOVRString again;
    ASSERT_EQ(TOVRTemporaryDirectory::CreateAndGetPath(Wide("job1"), again), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(again), Narrow(made));
    // Another thread, another directory.
    TOVRString threads;
    // The result code is not looked at here. A failure would leave the string empty, which also
    // differs from the first path, so the directory check below is what proves success.
    std::thread([&] { TOVRTemporaryDirectory::CreateAndGetPath(Wide("job1"), threads); }).join();
    EXPECT_NE(Narrow(threads), Narrow(made));
    EXPECT_TRUE(S_ISDIR(ModeOf(Narrow(threads))));
}

TEST_F(Temporary, BaseEndingWithASlashGivesADoubleSlashAndAMissingBaseIsMade) {
    std::string const base = dir / "new/";
    ScopedVariable const brx("BRXTemp", base.c_str());
    TOVRString made;
    // The suffix brings its own trailing slash, yet the path still ends in a single one. The
    // base's slash is not merged in the same way, so "new/" gives "new//TOVRTempDir-".
    ASSERT_EQ(TOVRTemporaryDirectory::CreateAndGetPath(Wide("s/"), made), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(made), ExpectedDirectory(base, "s").replace(base.size(), 0, ""));
    EXPECT_NE(Narrow(made).find("new//TOVRTempDir-"), std::string::npos);
    EXPECT_TRUE(S_ISDIR(ModeOf(dir / "new")));

    // Only the last level of a base is made. Here "a" and "a/b" are missing as well, so the call
    // fails and the output string keeps its old text.
    ScopedVariable const deep("BRXTemp", (dir / "a/b/c").c_str());
    TOVRString untouched(L"kept");
    EXPECT_EQ(TOVRTemporaryDirectory::CreateAndGetPath(Wide("x"), untouched), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(untouched), "kept");
}

TEST_F(Temporary, ADirectoryNameTakenByAnythingElseMovesOn) {
    ScopedVariable const base("BRXTemp", dir.Path().c_str());
    std::string const taken = ExpectedDirectory(dir.Path(), "job");
    // The trailing slash is dropped because a link or plain file is to be made under this name,
    // and because the retry number goes before the slash: "job/" becomes "job-1/".
    std::string const name = taken.substr(0, taken.size() - 1);
    // A link to a directory elsewhere, then a plain file in the name of the next one.
    ASSERT_EQ(mkdir((dir / "elsewhere").c_str(), 0755), 0);
    ASSERT_EQ(symlink((dir / "elsewhere").c_str(), name.c_str()), 0);
    WriteFile(name + "-1", "not a directory");
    TOVRString made;
    // The plain name is refused although the link leads to a real directory, "-1" is refused as a
    // plain file, and "-2" is free, so it is made.
    ASSERT_EQ(TOVRTemporaryDirectory::CreateAndGetPath(Wide("job"), made), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(made), name + "-2/");
    EXPECT_TRUE(S_ISDIR(ModeOf(name + "-2")));
    EXPECT_TRUE(S_ISLNK(ModeOf(name)));
}

TEST_F(Temporary, ADirectoryOfAnotherUserIsNotUsed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make another user's directory";
    ScopedVariable const base("BRXTemp", dir.Path().c_str());
    std::string const taken = ExpectedDirectory(dir.Path(), "job");
    ASSERT_EQ(mkdir(taken.c_str(), 0777), 0);
    // The entry is now a real directory in the right place, and only its owner is wrong. That
    // alone must make the search move on to "-1".
    ASSERT_EQ(chown(taken.c_str(), 65534, 65534), 0);
    TOVRString made;
    ASSERT_EQ(TOVRTemporaryDirectory::CreateAndGetPath(Wide("job"), made), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(made), taken.substr(0, taken.size() - 1) + "-1/");
}

// --- names ------------------------------------------------------------------------------------

TEST_F(Temporary, NameIsThePlaceholderWithHintNumberAndFile) {
    std::string name, placeholder;
    {
        TOVRTemporaryFile const file(TOVRFilePath("dir/model.prt"), "/build/src/Dumper.cpp", 296);
        // The path is kept in a variable because the match results refer into the string, which
        // must outlive them.
        name = PathOf(file);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(
            name, match, std::regex("(/var/tmp/file[A-Za-z0-9]{6})_Dumper\\.cpp_296_model\\.prt")))
            << name;
        placeholder = match[1];
        // The placeholder is created with the object and reserves the unique part. The decorated
        // name is only derived from it and is not on disk until the file is opened.
        EXPECT_EQ(ModeOf(placeholder) & 0777, 0600u);
        EXPECT_FALSE(Exists(name));
    }
    EXPECT_FALSE(Exists(placeholder));
}

TEST_F(Temporary, HintContributesItsLastComponentAndANumberOfZeroNothing) {
    // Each absent part takes its underscore with it: an empty path adds no file name and the
    // number 0 adds no "_0".
    TOVRTemporaryFile const file(TOVRFilePath(), "a/b/c.cpp", 0);
    EXPECT_TRUE(std::regex_match(PathOf(file), std::regex("/var/tmp/file[A-Za-z0-9]{6}_c\\.cpp")))
        << PathOf(file);
    TOVRTemporaryFile const plain;
    EXPECT_TRUE(std::regex_match(PathOf(plain), std::regex("/var/tmp/file[A-Za-z0-9]{6}")));
    // Without decorations the name is the placeholder itself, so it exists before any open.
    EXPECT_TRUE(Exists(PathOf(plain)));
}

TEST_F(Temporary, AGivenFileNameThatWouldMakeTheNameTooLongIsLeftOut) {
    // 19 characters of placeholder, "_" and the hint's 5: the file's name may have 997. Kept, it
    // is cut so that the name fits its directory.
    for (std::size_t length : {997u, 998u}) {
        std::string const fileName(length, 'f');
        TOVRTemporaryFile const file(TOVRFilePath(("d/" + fileName).c_str()), "h.cpp", 0);
        std::string const name = PathOf(file);
        bool const kept = length == 997u;
        EXPECT_EQ(name.size(), kept ? 9 + LongestName("/var/tmp") : 19u + 6) << length;
        EXPECT_EQ(name.find("_h.cpp_f") != std::string::npos, kept) << name;
        EXPECT_NE(name.find("_h.cpp"), std::string::npos);
    }
}

// Names longer than one directory entry may be: the decorations are cut, never the unique part,
// and the file opens.
TEST_F(Temporary, LongDecorationsAreCutSoThatTheFileOpens) {
    struct Case {
        char const* name;
        std::string file;
        std::string hint;
        char const* pattern; // of the file's own name, after the unique part
    };
    std::string const longName(250, 'n');
    // The patterns show what gives way first. A long file name loses characters from its stem and
    // keeps a short extension; a long extension is itself cut; a hint that fills the entry leaves
    // no room for the number or the file name, so both vanish.
    std::vector<Case> const cases = {
        {"a long file name", "d/" + longName, "src/Dumper.cpp", "_Dumper\\.cpp_7_n+"},
        {"a long file name with its extension", "d/" + longName + ".prt", "Dumper.cpp",
         "_Dumper\\.cpp_7_n+\\.prt"},
        {"a long extension", "d/model." + longName, "Dumper.cpp", "_Dumper\\.cpp_7_model\\.n+"},
        {"a long hint", "model.prt", std::string(300, 'h'), "_h+"},
        {"a short name", "model.prt", "Dumper.cpp", "_Dumper\\.cpp_7_model\\.prt"},
    };
    // Both naming schemes go through the same cases: placeholders under /var/tmp when the location
    // is unset, and counted names when it is set.
    for (bool counted : {false, true}) {
        ScopedVariable const here("TOVR_TEMP_FILE_LOCATION",
                                  counted ? dir.Path().c_str() : nullptr);
        std::string const directory = counted ? dir.Path() : std::string("/var/tmp");
        std::string const unique = counted ? "TOVRTemp-P[0-9]+" : "file[A-Za-z0-9]{6}";
        for (Case const& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (counted ? ", counted" : ""));
            TOVRTemporaryFile file(TOVRFilePath(c.file.c_str()), c.hint.c_str(), 7);
            std::string const path = PathOf(file);
            // This must hold before the directory is cut off below, since the rest is compared as
            // one directory entry.
            ASSERT_EQ(path.compare(0, directory.size() + 1, directory + "/"), 0) << path;
            std::string const own = path.substr(directory.size() + 1);
            // The first case would need 10 + 11 + 2 + 1 + 250 = 274 characters, so with a limit of
            // 255 at least 19 of the n's have to go.
            EXPECT_LE(own.size(), LongestName(directory)) << own;
            EXPECT_TRUE(std::regex_match(own, std::regex(unique + c.pattern))) << own;
            // The open is the real proof: an entry longer than the directory allows would be
            // rejected by the system.
            FILE* const stream = file.Open(nullptr);
            ASSERT_NE(stream, nullptr) << own;
            EXPECT_EQ(std::fputs("x", stream), 1);
        }
    }
}

TEST_F(Temporary, CountedNamesUnderTheConfiguredLocation) {
    // In a process of its own, where the counter starts.
    TOVR_RUN_IN_CHILD({});
    ScopedVariable const here("TOVR_TEMP_FILE_LOCATION", dir.Path().c_str());
    TOVRTemporaryFile const first(TOVRFilePath("model.prt"), "/build/src/Dumper.cpp", 296);
    EXPECT_EQ(PathOf(first), dir / "TOVRTemp-P1_Dumper.cpp_296_model.prt");
    // No placeholder: nothing is on disk until the file is opened.
    EXPECT_FALSE(Exists(PathOf(first)));
    // A name that is already there is skipped.
    WriteFile(dir / "TOVRTemp-P3", "someone else's");
    TOVRTemporaryFile const second;
    EXPECT_EQ(PathOf(second), dir / "TOVRTemp-P2");
    TOVRTemporaryFile const third;
    EXPECT_EQ(PathOf(third), dir / "TOVRTemp-P4");
    EXPECT_EQ(ReadFile(dir / "TOVRTemp-P3"), "someone else's");
}

TEST_F(Temporary, BRXTempIsPublishedAndItsDirectoryMade) {
    // The published path and its flags are static, so values left by an earlier test in this
    // process have to be cleared before BRXTemp is set for this one.
    TOVRTemporaryFileName::Reset();
    std::string const published = dir / "brx";
    ScopedVariable const brx("BRXTemp", published.c_str());
    TOVRTemporaryFileName name;
    // Making a name is what fills the static members and creates the missing directory.
    name.InitializeTempName(TOVRFilePath(), nullptr, 0);
    EXPECT_TRUE(TOVRTemporaryFileName::_isInitialized);
    EXPECT_EQ(Narrow(TOVRTemporaryFileName::_strBRXTempPath), published);
    EXPECT_TRUE(TOVRTemporaryFileName::_isBRXTempPathValidAndExist);
    EXPECT_EQ(ModeOf(published) & 0777, 0700u);
    TOVRString untouched(L"u");
    // This fails even though the published directory is valid and exists, and the output is again
    // left alone.
    EXPECT_EQ(name.GetTempFileNameFromBRXTemp(untouched), TOVR_E_FAILURE);
    // Resetting also keeps later tests from seeing a path inside this test's directory.
    TOVRTemporaryFileName::Reset();
    EXPECT_FALSE(TOVRTemporaryFileName::_isInitialized);
    EXPECT_FALSE(TOVRTemporaryFileName::_isBRXTempPathValidAndExist);
    EXPECT_EQ(TOVRTemporaryFileName::_strBRXTempPath.length(), 0);
}

TEST_F(Temporary, NameObjectRemovesOnlyItsPlaceholder) {
    std::string placeholder;
    {
        TOVRTemporaryFileName name;
        name.InitializeTempName(TOVRFilePath("x.txt"), nullptr, 0);
        TOVRFilePath path;
        name.GetPath(path);
        placeholder = Narrow(path.GetPath());
        // The decoration is "_x.txt", six characters, so cutting six gives back the placeholder's
        // own path.
        placeholder.resize(placeholder.size() - 6);
        EXPECT_TRUE(Exists(placeholder));
        // Something new in the placeholder's place is not the name's to remove.
        WriteFile(dir / "new", "new");
        // The rename swaps in a different file under the same name, so a check by name alone would
        // be fooled. It works only within one file system, which the test directory must share
        // with /var/tmp.
        ASSERT_EQ(rename((dir / "new").c_str(), placeholder.c_str()), 0);
        EXPECT_FALSE(name.RemoveTempFiles());
        name.ClearPath();
        name.GetPath(path);
        EXPECT_FALSE(path.IsValid());
    }
    // The destructor has run by now too, and it has to leave the replacement alone just as the
    // explicit removal did.
    EXPECT_EQ(ReadFile(placeholder), "new");
    unlink(placeholder.c_str());
}

TEST_F(Temporary, AssignedNameLetsGoOfItsOwnPlaceholder) {
    TOVRTemporaryFileName first, second;
    first.InitializeTempName(TOVRFilePath(), nullptr, 0);
    second.InitializeTempName(TOVRFilePath(), nullptr, 0);
    TOVRFilePath a, b;
    first.GetPath(a);
    second.GetPath(b);
    // The target's old placeholder would have no owner after the assignment, so it is removed; the
    // source's stays, because both objects now hold that name.
    first = second;
    EXPECT_FALSE(Exists(Narrow(a.GetPath())));
    EXPECT_TRUE(Exists(Narrow(b.GetPath())));
    TOVRTemporaryFileName const& same = first;
    // Assigning an object to itself must not run the same removal, or it would delete the
    // placeholder it goes on using.
    first = same;
    TOVRFilePath copied;
    first.GetPath(copied);
    EXPECT_EQ(Narrow(copied.GetPath()), Narrow(b.GetPath()));
    EXPECT_TRUE(Exists(Narrow(b.GetPath())));
}

// --- temporary files --------------------------------------------------------------------------

TEST_F(Temporary, OpenKeepsItsFirstStreamAndTheFileIsPrivate) {
    std::string name;
    {
        TOVRTemporaryFile file(TOVRFilePath("out.txt"), nullptr, 0);
        FILE* const stream = file.Open(nullptr);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(file.Open(nullptr), stream);
        // While a stream is open the requested mode is ignored, so a caller asking for "r" still
        // gets the writable stream.
        EXPECT_EQ(file.Open("r"), stream);
        std::fputs("data", stream);
        // The file is read back through a separate handle, which would miss data still in the
        // stream's buffer.
        std::fflush(stream);
        name = PathOf(file);
        EXPECT_EQ(ReadFile(name), "data");
        EXPECT_EQ(ModeOf(name) & 0777, 0600u);
        // Reopened for reading after a close: the object's own file.
        file.Close();
        FILE* const reading = file.Open("rb");
        ASSERT_NE(reading, nullptr);
        // The zero fill ends the string, since fread adds no terminator after the four bytes.
        char text[8] = {};
        EXPECT_EQ(std::fread(text, 1, 4, reading), 4u);
        EXPECT_STREQ(text, "data");
        file.Close();
        // Opened for writing again: truncated.
        ASSERT_NE(file.Open("w"), nullptr);
        file.Close();
        EXPECT_EQ(ReadFile(name), "");
    }
    EXPECT_FALSE(Exists(name));
}

TEST_F(Temporary, ReadingModesOpenOnlyTheObjectsOwnFile) {
    TOVRTemporaryFile file(TOVRFilePath("in.txt"), nullptr, 0);
    // A reading mode does not create the file, and this object has not created one yet.
    EXPECT_EQ(file.Open("r"), nullptr);
    std::string const name = PathOf(file);
    WriteFile(name, "planted");
    // A file under the right name is not enough: the object did not create it, so even "r+" is
    // refused.
    EXPECT_EQ(file.Open("r+"), nullptr);
    EXPECT_EQ(file.Open("bogus"), nullptr);
    file.Terminate();
    // Not the object's file: left where it is.
    EXPECT_EQ(ReadFile(name), "planted");
    unlink(name.c_str());
}

TEST_F(Temporary, AnEntryPlantedInTheNamesPlaceIsNeverUsed) {
    WriteFile(dir / "victim", "precious");
    std::string planted;
    std::string used;
    {
        TOVRTemporaryFile file(TOVRFilePath("model.prt"), "hint.cpp", 7);
        planted = PathOf(file);
        ASSERT_EQ(symlink((dir / "victim").c_str(), planted.c_str()), 0);
        // The name is found taken when the file is created, so the object picks another and its
        // path changes. A path read before the first open may therefore be out of date, which is
        // why it is read again below.
        FILE* const stream = file.Open("w");
        ASSERT_NE(stream, nullptr);
        std::fputs("mine", stream);
        file.Close();
        used = PathOf(file);
        // A new unique part with the same decorations.
        EXPECT_NE(used, planted);
        EXPECT_TRUE(std::regex_match(
            used, std::regex("/var/tmp/file[A-Za-z0-9]{6}_hint\\.cpp_7_model\\.prt")));
        EXPECT_EQ(ReadFile(used), "mine");
    }
    EXPECT_EQ(ReadFile(dir / "victim"), "precious");
    EXPECT_FALSE(Exists(used));
    // The planted link is not the object's to remove.
    EXPECT_TRUE(S_ISLNK(ModeOf(planted)));
    unlink(planted.c_str());
}

TEST_F(Temporary, RemoveReportsWhatWent) {
    TOVRTemporaryFile own(TOVRFilePath("f"), nullptr, 0);
    ASSERT_NE(own.Open(nullptr), nullptr);
    EXPECT_EQ(own.Remove(), 0);
    EXPECT_FALSE(Exists(PathOf(own)));
    // A name that is its own placeholder goes with it.
    TOVRTemporaryFile plain;
    // Here -1 does not mean that the file is still there, as the next check shows. After Terminate
    // nothing is left to remove and the result is 0.
    EXPECT_EQ(plain.Remove(), -1);
    EXPECT_FALSE(Exists(PathOf(plain)));
    plain.Terminate();
    EXPECT_EQ(plain.Remove(), 0);
}

TEST_F(Temporary, ReleasedFilesStayOnDisk) {
    std::string decorated, plain;
    {
        TOVRTemporaryFile a(TOVRFilePath("kept.txt"), nullptr, 0);
        TOVRTemporaryFile b;
        ASSERT_NE(a.Open(nullptr), nullptr);
        ASSERT_NE(b.Open(nullptr), nullptr);
        // The names have to be saved now, because Release empties the path.
        decorated = PathOf(a);
        plain = PathOf(b);
        a.Release();
        b.Release();
        EXPECT_EQ(PathOf(a), "");
    }
    EXPECT_TRUE(Exists(decorated));
    EXPECT_TRUE(Exists(plain));
    // The placeholder of the decorated name went with the object.
    EXPECT_FALSE(Exists(decorated.substr(0, decorated.size() - 9)));
    unlink(decorated.c_str());
    unlink(plain.c_str());
}

TEST_F(Temporary, CopyOfAFileMovesOnPastTakenNames) {
    // The child process starts the counter afresh, so the two links below block exactly the first
    // two names that the copy will try.
    TOVR_RUN_IN_CHILD({});
    ScopedVariable const here("TOVR_TEMP_FILE_LOCATION", dir.Path().c_str());
    WriteFile(dir / "model.stp", "ISO-10303-21;");
    WriteFile(dir / "victim", "precious");
    for (char const* taken : {"TOVRTemp-P1.stp", "TOVRTemp-P2.stp"})
        ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / taken).c_str()), 0);
    TOVRString copy;
    ASSERT_EQ(TOVRFilePath((dir / "model.stp").c_str()).CopyFileTo(TOVRString(), copy),
              TOVR_S_SUCCESS);
    // The copy takes the source's extension, and the untouched victim below shows that neither
    // link was written through.
    EXPECT_EQ(Narrow(copy), dir / "TOVRTemp-P3.stp");
    EXPECT_EQ(ReadFile(Narrow(copy)), "ISO-10303-21;");
    EXPECT_EQ(ModeOf(Narrow(copy)) & 0777, 0600u);
    EXPECT_EQ(ReadFile(dir / "victim"), "precious");
}

// --- standard-stream temporary files ---------------------------------------------------------

TEST_F(Temporary, StreamFileNeverInitialisedOpensNothing) {
    TOVRTemporarySTLFile file;
    std::shared_ptr<std::fstream> const stream =
        file.Open(TOVRTemporarySTLFile::In | TOVRTemporarySTLFile::Out);
    // The pointer is never null here, even on failure, so callers have to test the stream's state
    // and not the pointer.
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->fail());
    EXPECT_FALSE(stream->is_open());
    // The failed stream is kept and handed out again, whatever mode is asked for.
    EXPECT_EQ(file.Open(TOVRTemporarySTLFile::Out), stream);
}

TEST_F(Temporary, StreamFileCopiesShareOneStream) {
    std::string name;
    {
        TOVRTemporarySTLFile file;
        file.Initialize(TOVRFilePath("s.txt"), "src/x.cpp", 3);
        unsigned int const mode =
            TOVRTemporarySTLFile::In | TOVRTemporarySTLFile::Out | TOVRTemporarySTLFile::Trunc;
        std::shared_ptr<std::fstream> const stream = file.Open(mode);
        ASSERT_TRUE(stream && stream->is_open());
        name = PathOf(file);
        EXPECT_EQ(ModeOf(name) & 0777, 0600u);
        *stream << "shared" << std::flush;
        TOVRTemporarySTLFile copy(file);
        // The copy shares the open stream, so its mode is ignored and no second one is opened.
        EXPECT_EQ(copy.Open(TOVRTemporarySTLFile::In), stream);
        EXPECT_EQ(ReadFile(name), "shared");
        // A close through one copy closes the stream for all of them, but the file stays until the
        // objects are gone.
        copy.Close();
        EXPECT_FALSE(stream->is_open());
        // Closed through the copy: nothing more happens here.
        file.Close();
        EXPECT_TRUE(Exists(name));
    }
    EXPECT_FALSE(Exists(name));
}

TEST_F(Temporary, StreamFileReadOnlyOpensOnlyItsOwnFile) {
    TOVRTemporarySTLFile file;
    file.Initialize(TOVRFilePath("r.txt"), nullptr, 0);
    std::string const name = PathOf(file);
    WriteFile(name, "planted");
    // The stream version follows the same rule as the other class: reading needs a file that the
    // object made itself.
    EXPECT_TRUE(file.Open(TOVRTemporarySTLFile::In)->fail());
    file.Terminate();
    EXPECT_EQ(ReadFile(name), "planted");
    unlink(name.c_str());
}

TEST_F(Temporary, StreamFileNeverFollowsAPlantedLink) {
    WriteFile(dir / "victim", "precious");
    TOVRTemporarySTLFile file;
    file.Initialize(TOVRFilePath("w.txt"), nullptr, 0);
    std::string const planted = PathOf(file);
    ASSERT_EQ(symlink((dir / "victim").c_str(), planted.c_str()), 0);
    std::shared_ptr<std::fstream> const stream = file.Open(TOVRTemporarySTLFile::Out);
    ASSERT_TRUE(stream->is_open());
    *stream << "mine";
    // Closing flushes the text, which has to be on disk before it is read back.
    file.Close();
    EXPECT_NE(PathOf(file), planted);
    EXPECT_EQ(ReadFile(PathOf(file)), "mine");
    EXPECT_EQ(ReadFile(dir / "victim"), "precious");
    std::string const used = PathOf(file);
    // After Release the file belongs to the test, as the planted link always did, so both are
    // unlinked below.
    file.Release();
    EXPECT_TRUE(Exists(used));
    unlink(used.c_str());
    unlink(planted.c_str());
}

} // namespace
