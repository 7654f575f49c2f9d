#include "TOVRRuntimeContext.h"

#include "../stream/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>

using tovrtest::Narrow;
using tovrtest::TempDir;
using tovrtest::Wide;
using tovrtest::WriteFile;

namespace {

char const* const kVariables[] = {"TOVR_RZT_IN",           "WMB_RZT_OUT",
                                  "WMB_RZT_TMP",           "TOVRGen6_TARGET_DOC_IN_RZT_OUT",
                                  "TOVRGen1TavrelDataDir", "TOVRGen6TavrelDataDir"};

// Every test starts with none of the harness variables set, and puts back what was there.
class RuntimeContext : public testing::Test {
protected:
    RuntimeContext() {
        for (char const* name : kVariables) {
            char const* value = std::getenv(name);
            _saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
    }
    ~RuntimeContext() override {
        for (auto const& [name, value] : _saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    static void Set(char const* name, std::string const& value) { setenv(name, value.c_str(), 1); }

    // Makes the directories on the way and an empty file.
    static void Touch(std::string const& path) {
        MakeDirectories(path.substr(0, path.rfind('/')));
        WriteFile(path, "");
    }
    static void MakeDirectories(std::string const& path) {
        for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
             slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), 0755);
        mkdir(path.c_str(), 0755);
    }

    TOVRRuntimeContext& context = *TOVRRuntimeContext::GetInstance();
    TempDir root;

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

std::string Text(TOVRFilePath const& path) {
    return Narrow(path.GetPath());
}

TEST_F(RuntimeContext, IsOneObject) {
    EXPECT_EQ(TOVRRuntimeContext::GetInstance(), &context);
}

TEST_F(RuntimeContext, AbsoluteNameIsReturnedUnchanged) {
    Set("TOVRGen6TavrelDataDir", root.Path());
    Set("TOVR_RZT_IN", root.Path());
    TOVRFilePath const resolved = context.ResolveFilePath(TOVRFilePath(Wide(root / "ref.cfg")),
                                                          Wide("/no/such/f.txt"), false);
    EXPECT_EQ(Text(resolved), "/no/such/f.txt");
}

TEST_F(RuntimeContext, NameNextToTheReferenceWinsOverTheDataRules) {
    Touch(root / "ref/f.txt");
    Touch(root / "in/f.txt");
    Set("TOVR_RZT_IN", root / "in");
    TOVRFilePath const resolved =
        context.ResolveFilePath(TOVRFilePath(Wide(root / "ref/model.cfg")), Wide("f.txt"), false);
    EXPECT_EQ(Text(resolved), root / "ref/f.txt");
}

TEST_F(RuntimeContext, NameThatNoRuleFindsComesBackAsThePlainResolution) {
    TOVRFilePath reference(Wide(root / "ref/model.cfg"));
    TOVRFilePath const plain = TOVRFilePath(Wide("sub/f.txt")).ResolveAgainst(reference, false);
    Set("TOVR_RZT_IN", root / "in");
    Set("TOVRGen6TavrelDataDir", root / "data");
    EXPECT_EQ(Text(context.ResolveFilePath(reference, Wide("sub/f.txt"), false)), Text(plain));
}

TEST_F(RuntimeContext, ResolvesThroughTheWombeckInRule) {
    Touch(root / "data/T1/sub/f.txt");
    Set("TOVRGen6TavrelDataDir", root / "data");
    Set("TOVR_RZT_IN", "T1");
    TOVRFilePath const resolved = context.ResolveFilePath(
        TOVRFilePath(Wide(root / "w/InputData/sub/model.cfg")), Wide("f.txt"), false);
    EXPECT_EQ(Text(resolved), root / "data/T1/sub/f.txt");
}

TEST_F(RuntimeContext, ResolvesThroughTheAtomicRuleLast) {
    Touch(root / "in/f.txt");
    Set("TOVR_RZT_IN", root / "in");
    TOVRFilePath const resolved =
        context.ResolveFilePath(TOVRFilePath(Wide(root / "ref/model.cfg")), Wide("f.txt"), false);
    EXPECT_EQ(Text(resolved), root / "in/f.txt");
    // A directory is asked for as a directory.
    MakeDirectories(root / "in/d");
    EXPECT_EQ(
        Text(context.ResolveFilePath(TOVRFilePath(Wide(root / "ref/model.cfg")), Wide("d"), true)),
        root / "in/d");
}

TEST_F(RuntimeContext, DoesPathExistTellsFilesFromDirectories) {
    Touch(root / "f");
    EXPECT_TRUE(context.DoesPathExist(TOVRFilePath(Wide(root / "f")), false));
    EXPECT_TRUE(context.DoesPathExist(TOVRFilePath(Wide(root.Path())), true));
    EXPECT_FALSE(context.DoesPathExist(TOVRFilePath(Wide(root / "g")), false));
    EXPECT_FALSE(context.DoesPathExist(TOVRFilePath(Wide(root / "g")), true));
}

TEST_F(RuntimeContext, WombeckInRule) {
    struct Case {
        char const* path;
        char const* expected; // null: the rule fails
    } const cases[] = {
        {"/w/x/InputData/sub/f.txt", "/data/T1/sub/f.txt"},
        {"/w/x/inputdata/f.txt", "/data/T1/f.txt"},
        {"/w/InputData/a/InputData/f", "/data/T1/a/InputData/f"},
        // Nothing after "InputData", or nothing but empty components.
        {"/w/x/InputData", nullptr},
        {"/w/x/InputData/", nullptr},
        {"/w/x/sub/f.txt", nullptr},
    };
    Set("TOVR_RZT_IN", "T1");
    for (Case const& c : cases) {
        TOVRFilePath path(Wide(c.path));
        TOVRResult const result = context.GetResolvedGen6PathFromWombeckInDir(Wide("/data"), path);
        EXPECT_EQ(result.IsSuccess(), c.expected != nullptr) << c.path;
        EXPECT_EQ(Text(path), c.expected != nullptr ? c.expected : c.path) << c.path;
    }
    unsetenv("TOVR_RZT_IN");
    TOVRFilePath path(Wide("/w/x/InputData/sub/f.txt"));
    EXPECT_EQ(context.GetResolvedGen6PathFromWombeckInDir(Wide("/data"), path), TOVR_E_FAILURE);
    EXPECT_EQ(Text(path), "/w/x/InputData/sub/f.txt");
}

TEST_F(RuntimeContext, WorkspaceRule) {
    struct Case {
        char const* path;
        char const* expected; // null: the rule fails
    } const cases[] = {
        {"/w/suite/FunctionTests/a/b", "/data/suite/FunctionTests/a/b"},
        {"/w/suite/functiontests/a", "/data/suite/functiontests/a"},
        {"/FunctionTests/a", "/data/FunctionTests/a"},
        {"suite/FunctionTests", "/data/suite/FunctionTests"},
        // Nothing before "FunctionTests" to stand for the suite.
        {"FunctionTests/a/b", nullptr},
        {"/w/suite/a", nullptr},
    };
    for (Case const& c : cases) {
        TOVRFilePath path(Wide(c.path));
        TOVRResult const result = context.GetResolvedGen6PathFromWorkspaceDir(Wide("/data"), path);
        EXPECT_EQ(result.IsSuccess(), c.expected != nullptr) << c.path;
        EXPECT_EQ(Text(path), c.expected != nullptr ? c.expected : c.path) << c.path;
    }
}

TEST_F(RuntimeContext, Gen6RuleTriesTheWombeckInRuleThenTheWorkspaceRule) {
    TOVRFilePath path(Wide("/w/suite/FunctionTests/InputData/f"));
    EXPECT_EQ(context.GetResolvedFilePathForGen6Tavrel(path), TOVR_E_FAILURE);
    EXPECT_EQ(Text(path), "/w/suite/FunctionTests/InputData/f");
    Set("TOVRGen6TavrelDataDir", "/data");
    EXPECT_EQ(context.GetResolvedFilePathForGen6Tavrel(path), TOVR_S_SUCCESS);
    EXPECT_EQ(Text(path), "/data/suite/FunctionTests/InputData/f");
    Set("TOVR_RZT_IN", "T1");
    path = TOVRFilePath(Wide("/w/suite/FunctionTests/InputData/f"));
    EXPECT_EQ(context.GetResolvedFilePathForGen6Tavrel(path), TOVR_S_SUCCESS);
    EXPECT_EQ(Text(path), "/data/T1/f");
}

TEST_F(RuntimeContext, Gen1RuleWithoutDataDirectoryTakesTheReferenceDirectory) {
    TOVRFilePath path;
    EXPECT_EQ(context.GetResolvedFilePathForGen1Tavrel(TOVRFilePath(Wide("/a/b/ref.cfg")),
                                                       Wide("x/y"), path),
              TOVR_S_SUCCESS);
    EXPECT_EQ(Text(path), "/a/b/x/y");
}

TEST_F(RuntimeContext, Gen1RuleResolvesAgainstTheSuiteDirectory) {
    // Levels c and the root's own are unmarked, b and a marked: the suite is a.
    Touch(root / "src/a/a-6x.cfg");
    Touch(root / "src/a/b/b-6x.cfg");
    std::string const data = root / "data";
    Set("TOVRGen1TavrelDataDir", data);
    TOVRFilePath const reference(Wide(root / "src/a/b/c/ref.cfg"));
    EXPECT_EQ(
        Narrow(context.GetCurrentGen1TavrelSuiteDirectory(Wide(root / "src/a/b/c"), Wide(data))),
        data + "/a/b/c");
    struct Case {
        char const* name;
        std::string expected; // empty: the rule fails
    } const cases[] = {
        {"f", data + "/a/b/c/f"},
        {"./f", data + "/a/b/c/f"},
        {"../f", data + "/a/b/f"},
        {"../../x/f", data + "/a/x/f"},
        {"./x/f", data + "/a/b/c/./x/f"},
        {"", data + "/a/b/c"},
        {"sub/f", ""},
    };
    for (Case const& c : cases) {
        TOVRFilePath path(Wide("unchanged"));
        TOVRResult const result =
            context.GetResolvedFilePathForGen1Tavrel(reference, Wide(c.name), path);
        EXPECT_EQ(result.IsSuccess(), !c.expected.empty()) << c.name;
        EXPECT_EQ(Text(path), c.expected.empty() ? "unchanged" : c.expected) << c.name;
    }
}

TEST_F(RuntimeContext, SuiteDirectoryWithoutMarkerStartsAtTheFirstDirectoryOfTheDataTree) {
    std::string const data = root / "data";
    MakeDirectories(data + "/suite");
    EXPECT_EQ(
        Narrow(context.GetCurrentGen1TavrelSuiteDirectory(Wide(root / "w/suite//sub"), Wide(data))),
        data + "/suite//sub");
    // No candidate is a directory: the last one tried.
    EXPECT_EQ(
        Narrow(context.GetCurrentGen1TavrelSuiteDirectory(Wide(root / "w/other/sub"), Wide(data))),
        data + "/sub");
    EXPECT_EQ(Narrow(context.GetCurrentGen1TavrelSuiteDirectory(Wide(""), Wide(data))), "");
    EXPECT_EQ(Narrow(context.GetCurrentGen1TavrelSuiteDirectory(Wide("/"), Wide(data))), "");
}

TEST_F(RuntimeContext, AtomicRule) {
    TOVRFilePath path(Wide("unchanged"));
    EXPECT_EQ(context.GetResolvedFilePathForAtomicTmp(Wide("f"), path), TOVR_E_FAILURE);
    EXPECT_EQ(Text(path), "unchanged");
    Set("TOVR_RZT_IN", "/in");
    EXPECT_EQ(context.GetResolvedFilePathForAtomicTmp(Wide("f"), path), TOVR_S_SUCCESS);
    EXPECT_EQ(Text(path), "/in/f");
}

TEST_F(RuntimeContext, BaseDirectory) {
    struct Case {
        char const* path;
        int count;
        char const* expected;
    } const cases[] = {
        {"/x/y/z", 1, "/x/y"},    {"/x/y/z", 0, "/x/y/z"}, {"/x/y/z", 3, ""}, {"/x/y/z", 9, ""},
        {"/x/y/z", -2, "/x/y/z"}, {"a/b", 1, "a"},         {"", 1, ""},       {"/x//y", 1, "/x/"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Narrow(context.GetBaseDirectory(Wide(c.path), c.count)), c.expected)
            << c.path << " " << c.count;
}

TEST_F(RuntimeContext, RelativeParentCount) {
    struct Case {
        char const* path;
        int expected;
    } const cases[] = {{"../../x/f", 2}, {"../..", 2}, {"x/../f", 0}, {"", 0}, {"../f/..", 1}};
    for (Case const& c : cases) {
        TOVRStringTokenizer components(Wide(c.path), L'/');
        EXPECT_EQ(context.GetRelativeParentCount(components), c.expected) << c.path;
    }
}

TEST_F(RuntimeContext, OutputDirectoryOfTheHarness) {
    struct Case {
        char const* label;
        std::optional<std::string> target;
        std::optional<std::string> output;
        char const* expected;
    } const cases[] = {
        {"tmp only", std::nullopt, std::nullopt, "/o"},
        {"target without output", "1", std::nullopt, "/o"},
        {"output without target", std::nullopt, "/p", "/o"},
        {"target and output", "any", "/p", "/p"},
    };
    Set("WMB_RZT_TMP", "/o");
    for (Case const& c : cases) {
        if (c.target)
            Set("TOVRGen6_TARGET_DOC_IN_RZT_OUT", *c.target);
        else
            unsetenv("TOVRGen6_TARGET_DOC_IN_RZT_OUT");
        if (c.output)
            Set("WMB_RZT_OUT", *c.output);
        else
            unsetenv("WMB_RZT_OUT");
        EXPECT_EQ(Text(context.GetOutputDirectory()), c.expected) << c.label;
    }
}

TEST_F(RuntimeContext, OutputDirectoryWithoutTheHarnessIsThatOfTemporaryFiles) {
    char const* const location = std::getenv("TOVR_TEMP_FILE_LOCATION");
    std::string const saved = location != nullptr ? location : "";
    unsetenv("TOVR_TEMP_FILE_LOCATION");
    EXPECT_EQ(Text(context.GetOutputDirectory()), "/var/tmp");
    setenv("TOVR_TEMP_FILE_LOCATION", root.Path().c_str(), 1);
    EXPECT_EQ(Text(context.GetOutputDirectory()), root.Path());
    // The temporary name leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(root.Path()));
    if (location != nullptr)
        setenv("TOVR_TEMP_FILE_LOCATION", saved.c_str(), 1);
    else
        unsetenv("TOVR_TEMP_FILE_LOCATION");
}

} // namespace
