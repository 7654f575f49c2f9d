#include "TOVREnvironment.h"
#include "TOVRSharedExtLibFileFinder.h"
#include "TOVRSharedLibFileFinder.h"

#include "../stream/StreamTestSupport.h"
#include "LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>

using tovrtest::LibraryFileName;
using tovrtest::Narrow;
using tovrtest::TempDir;
using tovrtest::Wide;
using tovrtest::WriteFile;

namespace {

// Sets the search path for one test and puts back what was there.
class FileFinder : public testing::Test {
protected:
    FileFinder() {
        char const* saved = std::getenv("DYLD_LIBRARY_PATH");
        if (saved != nullptr) _saved = saved;
        mkdir((dir / "a").c_str(), 0755);
        mkdir((dir / "b").c_str(), 0755);
    }
    ~FileFinder() override {
        if (_saved)
            setenv("DYLD_LIBRARY_PATH", _saved->c_str(), 1);
        else
            unsetenv("DYLD_LIBRARY_PATH");
    }

    static void SearchPath(std::string const& path) {
        setenv("DYLD_LIBRARY_PATH", path.c_str(), 1);
    }
    void Library(std::string const& subdirectory, std::string const& file) {
        WriteFile(dir / subdirectory + "/" + file, "not really a library");
    }

    TempDir dir;

private:
    std::optional<std::string> _saved;
};

// A finder of exact names given as they are.
class PlainFinder : public TOVRFileFinder {
public:
    explicit PlainFinder(TOVRString const& name) : TOVRFileFinder(name) {}
    TOVRResult GetExactName(TOVRString const& name, TOVRString& exactName) override {
        exactName = name;
        return name.length() > 0 ? TOVR_S_SUCCESS : TOVR_E_FAILURE;
    }
};

// A finder of debug builds: libFoo_d and the platform's suffix.
class DebugFinder : public TOVRSharedLibFileFinder {
public:
    using TOVRSharedLibFileFinder::TOVRSharedLibFileFinder;
    TOVRResult AddSuffix(TOVRString& text) override {
        text += TOVRString(L"_d");
        return TOVR_S_SUCCESS;
    }
};

} // namespace

TEST(SharedLibFileFinder, ExactNames) {
    TOVRSharedLibFileFinder finder;
    TOVRString exact("untouched");
    EXPECT_EQ(finder.GetExactName(TOVRString(L"Foo"), exact), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(exact), LibraryFileName("Foo"));
    EXPECT_EQ(finder.GetExactName(TOVRString(), exact), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(exact), LibraryFileName(""));
    // No conversion and no limit.
    unsigned short const accented[] = {'F', 0xF6, 'o', 0};
    EXPECT_EQ(finder.GetExactName(TOVRString(accented), exact), TOVR_S_SUCCESS);
    EXPECT_TRUE(exact == TOVRString(L"lib") + TOVRString(accented) +
                             TOVRString(TOVR_TEST_SHARED_LIBRARY_SUFFIX, nullptr));
    std::string const longName(5000, 'n');
    EXPECT_EQ(finder.GetExactName(Wide(longName), exact), TOVR_S_SUCCESS);
    EXPECT_EQ(exact.length(), LibraryFileName(longName).size());
    TOVRSharedExtLibFileFinder ext;
    EXPECT_EQ(ext.GetExactName(TOVRString(L"Bar"), exact), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(exact), LibraryFileName("Bar"));
}

TEST(SharedLibFileFinder, PartsOfTheName) {
    TOVRSharedLibFileFinder finder(TOVRString(L"Named"));
    EXPECT_EQ(Narrow(finder.GetName()), "Named");
    TOVRString text(L"X");
    EXPECT_EQ(finder.AddPrefix(text), TOVR_S_SUCCESS);
    EXPECT_EQ(finder.AddSuffix(text), TOVR_S_SUCCESS);
    EXPECT_EQ(finder.AddExtension(text), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(text), LibraryFileName("X"));
    DebugFinder debug;
    TOVRString exact;
    EXPECT_EQ(debug.GetExactName(TOVRString(L"Foo"), exact), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(exact), LibraryFileName("Foo_d")) << "the suffix is virtual";
}

TEST_F(FileFinder, FirstEntryHoldingTheFileWins) {
    SearchPath(dir / "a" + ":" + dir / "b");
    Library("b", LibraryFileName("Foo"));
    TOVRSharedLibFileFinder finder(TOVRString(L"Foo"));
    TOVRString directory("junk");
    EXPECT_EQ(finder.Find(directory), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(directory), dir / "b" + "/");
    Library("a", LibraryFileName("Foo"));
    EXPECT_EQ(finder.Find(directory), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(directory), dir / "a" + "/");
}

TEST_F(FileFinder, NotFoundLeavesTheDirectoryEmpty) {
    SearchPath(dir / "a" + ":" + dir / "b");
    Library("a", LibraryFileName("Other"));
    Library("a", std::string("Foo") + TOVR_TEST_SHARED_LIBRARY_SUFFIX);
    // The file of the same library on the other platform.
    Library("a", std::string("libFoo") +
                     (std::string(TOVR_TEST_SHARED_LIBRARY_SUFFIX) == ".so" ? ".dylib" : ".so"));
    TOVRSharedLibFileFinder finder(TOVRString(L"Foo"));
    TOVRString directory("junk");
    EXPECT_EQ(finder.Find(directory), TOVR_E_FAILURE);
    EXPECT_EQ(directory.length(), 0);
}

TEST_F(FileFinder, UnsetOrEmptySearchPath) {
    Library("a", LibraryFileName("Foo"));
    TOVRSharedLibFileFinder finder(TOVRString(L"Foo"));
    for (bool set : {false, true}) {
        if (set)
            SearchPath("");
        else
            unsetenv("DYLD_LIBRARY_PATH");
        TOVRString directory("junk");
        EXPECT_EQ(finder.Find(directory), TOVR_E_FAILURE);
        EXPECT_EQ(directory.length(), 0);
    }
}

TEST_F(FileFinder, EmptyEntriesStandForTheRoot) {
    // The exact name, relative to the root, of a file in the test's directory.
    std::string const relative = (dir / "a/target").substr(1);
    Library("a", "target");
    for (std::string const& path :
         {std::string(":") + dir / "b", dir / "b" + "::", dir / "b" + ":"}) {
        SearchPath(path);
        PlainFinder finder(Wide(relative));
        TOVRString directory;
        EXPECT_EQ(finder.Find(directory), TOVR_S_SUCCESS) << path;
        EXPECT_EQ(Narrow(directory), "/") << path;
    }
}

TEST_F(FileFinder, FailedExactNameStopsTheSearch) {
    SearchPath(dir / "a");
    PlainFinder finder(TOVRString(L""));
    TOVRString directory("junk");
    EXPECT_EQ(finder.Find(directory), TOVR_E_FAILURE);
    EXPECT_EQ(directory.length(), 0);
}

TEST_F(FileFinder, ExternalLibraryOfTheEnvironment) {
    SearchPath(dir / "a" + ":" + dir / "b");
    Library("b", LibraryFileName("External"));
    TOVRString directory("junk");
    EXPECT_EQ(TOVREnvironment::FindSharedExternalLibrary(TOVRString(L"External"), directory),
              TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(directory), dir / "b" + "/");
    EXPECT_EQ(TOVREnvironment::FindSharedExternalLibrary(TOVRString(L"Missing"), directory),
              TOVR_E_FAILURE);
    EXPECT_EQ(directory.length(), 0);
}

TEST_F(FileFinder, NonAsciiNames) {
    if (!tovrtest::DefaultCodepageIsUtf8()) GTEST_SKIP() << "the default code page is not UTF-8";
    SearchPath(dir / "a");
    Library("a", LibraryFileName("F\xC3\xB6o"));
    unsigned short const accented[] = {'F', 0xF6, 'o', 0};
    TOVRSharedLibFileFinder finder{TOVRString(accented)};
    TOVRString directory;
    EXPECT_EQ(finder.Find(directory), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(directory), dir / "a" + "/");
}
