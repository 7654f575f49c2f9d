// TOVRCurrentlyRunningTest: the harness's test names, the unique part taken from a temporary
// file name (whole, for the system's unique names), names outside a harness, and the UTF-8 copy.
#include "TOVRCurrentlyRunningTest.h"

#include "LoggerTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

using tovrtest::Narrow;
using tovrtest::ScopedVariable;

std::string NameOf(TOVRCurrentlyRunningTest const& test) {
    TOVRString name;
    return test.GetName(name) ? Narrow(name) : std::string("<none>");
}

// Every case starts outside a harness, with temporary names counted in a directory of its own.
class CurrentlyRunningTest : public testing::Test {
protected:
    // dir must be declared before location, which reads its path. Members are destroyed in reverse
    // order, so the variable is put back before the directory object goes.
    tovrtest::TempDir dir;
    ScopedVariable qc{"QC_TEST_NAME", nullptr};
    ScopedVariable program{"SUBRZT_PROGNAME", nullptr};
    ScopedVariable image{"WMB_IMAGE_DOS_DIR", nullptr};
    ScopedVariable location{"TOVR_TEMP_FILE_LOCATION", dir.Path().c_str()};
};

} // namespace

TEST_F(CurrentlyRunningTest, OutsideAHarnessTheNameIsEmpty) {
    // An unset variable and one set to an empty text both count as no harness, and out keeps its
    // text through each refusal in the pass.
    for (char const* value : {static_cast<char const*>(nullptr), ""}) {
        ScopedVariable const q("QC_TEST_NAME", value);
        ScopedVariable const p("SUBRZT_PROGNAME", value);
        TOVRCurrentlyRunningTest const test;
        TOVRString out(L"untouched");
        EXPECT_FALSE(test.GetName(out));
        EXPECT_EQ(Narrow(out), "untouched");
        EXPECT_EQ(test.GetNameInChar(), nullptr);
        EXPECT_FALSE(test.GetQcTestName(out));
        EXPECT_FALSE(test.GetMkrztTestName(out));
        EXPECT_FALSE(test.GetEnvVarValue(TOVRString(L"QC_TEST_NAME"), out));
        EXPECT_EQ(Narrow(out), "untouched");
    }
    // No temporary name was made for nothing.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(CurrentlyRunningTest, QcTestNameWinsAndEndsWithACountedUniquePart) {
    // Both harnesses' variables are set, and the text from QC_TEST_NAME is the one used. The name
    // is then base, two dollar signs, unique part, two dollar signs: alpha$$P1$$ if the unique
    // part is P1.
    ScopedVariable const q("QC_TEST_NAME", "alpha");
    ScopedVariable const p("SUBRZT_PROGNAME", "a\\b");
    TOVRCurrentlyRunningTest const test;
    std::string const name = NameOf(test);
    EXPECT_TRUE(std::regex_match(name, std::regex("alpha\\$\\$P[0-9]+\\$\\$"))) << name;
    ASSERT_NE(test.GetNameInChar(), nullptr);
    EXPECT_EQ(std::string(test.GetNameInChar()), name);
    // A counted name reserves nothing on disk.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(CurrentlyRunningTest, SystemTemporaryNameIsKeptWhole) {
    // Overrides the fixture's setting for this case. Without a location, the unique part is the
    // system's name itself, file and six more characters, and all ten are kept instead of a P and
    // digits.
    ScopedVariable const unset("TOVR_TEMP_FILE_LOCATION", nullptr);
    ScopedVariable const q("QC_TEST_NAME", "alpha");
    TOVRCurrentlyRunningTest const test;
    std::string const name = NameOf(test);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(name, parts, std::regex("alpha\\$\\$(file[^$/]{6})\\$\\$")))
        << name;
    // The placeholder that reserved the unique part went with the temporary file object.
    EXPECT_FALSE(tovrtest::Exists("/var/tmp/" + parts[1].str()));
}

TEST_F(CurrentlyRunningTest, HarnessProgramNames) {
    // The length of image plus its separator is cut from the front of program, and backslashes
    // turn into dollar signs. D:\img has 6 characters, so 7 go from D:\img\suite\case1, leaving
    // suite\case1 and then suite$case1$$. A null or empty image cuts nothing; an image longer than
    // program leaves just the closing $$.
    struct Case {
        char const* program;
        char const* image;
        char const* base;
    } const cases[] = {
        {"D:\\img\\suite\\case1", "D:\\img", "suite$case1$$"},
        {"a\\b", nullptr, "a$b$$"},
        {"a\\b", "", "a$b$$"},
        // The directory is dropped by its length alone, not compared.
        {"X:\\abc\\suite\\case1", "D:\\img", "suite$case1$$"},
        {"short", "D:\\much\\longer", "$$"},
    };
    for (Case const& c : cases) {
        ScopedVariable const p("SUBRZT_PROGNAME", c.program);
        ScopedVariable const i("WMB_IMAGE_DOS_DIR", c.image);
        TOVRCurrentlyRunningTest const test;
        TOVRString base;
        EXPECT_TRUE(test.GetMkrztTestName(base));
        EXPECT_EQ(Narrow(base), c.base) << c.program;
        std::string const name = NameOf(test);
        // rfind with start 0 can match only at the front, so this is a starts-with test; the rest
        // must be a counted unique part.
        EXPECT_EQ(name.rfind(c.base, 0), 0u) << name;
        EXPECT_TRUE(
            std::regex_match(name.substr(std::string(c.base).size()), std::regex("P[0-9]+\\$\\$")))
            << name;
    }
}

TEST_F(CurrentlyRunningTest, TwoObjectsGetDifferentNames) {
    ScopedVariable const q("QC_TEST_NAME", "alpha");
    // Runs once with counted names and once with the system's; both objects are alive at the same
    // time while their names are compared.
    for (char const* where : {dir.Path().c_str(), static_cast<char const*>(nullptr)}) {
        ScopedVariable const l("TOVR_TEMP_FILE_LOCATION", where);
        TOVRCurrentlyRunningTest const first;
        TOVRCurrentlyRunningTest const second;
        EXPECT_NE(NameOf(first), NameOf(second));
    }
}

TEST_F(CurrentlyRunningTest, NameInUtf8) {
    if (!tovrtest::DefaultCodepageIsUtf8()) GTEST_SKIP() << "the environment is not UTF-8";
    ScopedVariable const q("QC_TEST_NAME", "t\xC3\xABst\xE2\x82\xAC");
    TOVRCurrentlyRunningTest const test;
    TOVRString name;
    ASSERT_TRUE(test.GetName(name));
    // charAt counts characters, not bytes: the euro sign is character 4 although it starts at byte
    // 5, because the ë before it takes two bytes.
    EXPECT_EQ(name.charAt(1), 0x00EB);
    EXPECT_EQ(name.charAt(4), 0x20AC);
    ASSERT_NE(test.GetNameInChar(), nullptr);
    EXPECT_EQ(std::string(test.GetNameInChar()).rfind("t\xC3\xABst\xE2\x82\xAC$$", 0), 0u);
}

TEST_F(CurrentlyRunningTest, BuildingAgainFollowsTheEnvironment) {
    TOVRCurrentlyRunningTest test;
    EXPECT_EQ(test.GetNameInChar(), nullptr);
    {
        ScopedVariable const q("QC_TEST_NAME", "late");
        test.InitializeTestName();
        EXPECT_EQ(NameOf(test).rfind("late$$", 0), 0u);
    }
    ScopedVariable const q("QC_TEST_NAME", "later");
    // Copied into a string because InitializeTestName may replace the buffer behind the pointer.
    // The name built from late is still held here, though its variable has gone; the next build is
    // what picks up later.
    std::string const before = test.GetNameInChar();
    test.InitializeTestName();
    EXPECT_EQ(NameOf(test).rfind("later$$", 0), 0u);
    EXPECT_NE(std::string(test.GetNameInChar()), before);
}
