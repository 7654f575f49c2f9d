#include "TOVRWimWim.h"

#include "LibraryTestSupport.h"
#include "TOVREventRecorder.h"
#include "TOVRException.h"
#include "TOVRStringAsciiCharUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using tovrtest::ClearPluginCalls;
using tovrtest::IsImageLoaded;
using tovrtest::PluginCalls;
using tovrtest::PluginFolder;

// The switch is read at load, so every test runs in a child, with the plug-in of a folder on the
// loader's search path.
namespace {

using Calls = std::vector<std::string>;

std::string const kStart = "TOVRWimWimLoad:TOVRStartWimWim";
std::string const kStop = "TOVRWimWimLoad:TOVRStopWimWim";

std::string PluginFile(char const* folder) {
    return PluginFolder(folder) + "/" + tovrtest::LibraryFileName("TOVRWimWimLoad");
}

tovrtest::ChildEnvironment SwitchOnWith(char const* folder) {
    return {{"KVT_FORCE_WIMWIM", "yes"}, {"LD_LIBRARY_PATH", PluginFolder(folder)}};
}

class WimWimSwitchOff : public testing::TestWithParam<tovrtest::EnvironmentCase<bool>> {};

TEST_P(WimWimSwitchOff, StartAndStopDoNothing) {
    TOVR_RUN_IN_CHILD(
        {{"KVT_FORCE_WIMWIM", GetParam().value}, {"LD_LIBRARY_PATH", PluginFolder("wimwim")}});
    // Too late: the switch was read at load.
    setenv("KVT_FORCE_WIMWIM", "yes", 1);
    TOVRWimWim::Start();
    EXPECT_FALSE(IsImageLoaded(PluginFile("wimwim")));
    TOVRWimWim::Stop();
    EXPECT_TRUE(PluginCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Values, WimWimSwitchOff,
                         testing::Values(tovrtest::EnvironmentCase<bool>{"Unset", std::nullopt,
                                                                         false},
                                         tovrtest::EnvironmentCase<bool>{"Empty", "", false},
                                         tovrtest::EnvironmentCase<bool>{"No", "No", false},
                                         tovrtest::EnvironmentCase<bool>{"NoWord", "y", false}),
                         tovrtest::EnvironmentCaseName());

TEST(WimWim, StartReloadsThePlugInAndStopStopsItOnce) {
    if (tovrtest::RunCurrentTestInChild(SwitchOnWith("wimwim"))) return;
    TOVRWimWim::Start();
    EXPECT_EQ(PluginCalls(), (Calls{kStart}));
    EXPECT_TRUE(IsImageLoaded(PluginFile("wimwim")));
    // The plug-in held is dropped without its stop entry, and a new one started.
    TOVRWimWim::Start();
    EXPECT_EQ(PluginCalls(), (Calls{kStart, kStart}));
    TOVRWimWim::Stop();
    EXPECT_EQ(PluginCalls(), (Calls{kStart, kStart, kStop}));
    EXPECT_FALSE(IsImageLoaded(PluginFile("wimwim")));
    TOVRWimWim::Stop();
    EXPECT_EQ(PluginCalls().size(), 3u);
}

TEST(WimWim, StartThrowsWhenThePlugInIsMissing) {
    TOVR_RUN_IN_CHILD({{"KVT_FORCE_WIMWIM", "True"}});
    TOVREventRecorder events;
    try {
        TOVRWimWim::Start();
        ADD_FAILURE() << "no exception";
    } catch (TOVRException const& e) {
        TOVRStringAsciiCharUtil const diagnostic(e.GetDiagnostic(), false, '_');
        EXPECT_STREQ(
            diagnostic,
            "Could not load TOVRWimWimLoad when trying to enable WimWim with KVT_FORCE_WIMWIM");
        EXPECT_EQ(e.GetTOVRResult(), TOVR_E_FAILURE);
    }
    EXPECT_EQ(tovrtest::WarningCount(events, "TOVRWimWimLoad library not loaded."), 1);
    TOVRWimWim::Stop();
    EXPECT_TRUE(PluginCalls().empty());
}

TEST(WimWim, PlugInWithoutStartEntryIsDroppedAtOnce) {
    if (tovrtest::RunCurrentTestInChild(SwitchOnWith("wimwim-nostart"))) return;
    TOVREventRecorder events;
    TOVRWimWim::Start();
    EXPECT_EQ(
        tovrtest::WarningCount(events, "No TOVRStartWimWim function in TOVRWimWimLoad library.\n"),
        1);
    EXPECT_FALSE(IsImageLoaded(PluginFile("wimwim-nostart")));
    TOVRWimWim::Stop();
    EXPECT_TRUE(PluginCalls().empty());
}

TEST(WimWim, PlugInWithoutStopEntryIsUnloadedAtStop) {
    if (tovrtest::RunCurrentTestInChild(SwitchOnWith("wimwim-nostop"))) return;
    TOVREventRecorder events;
    TOVRWimWim::Start();
    TOVRWimWim::Stop();
    EXPECT_EQ(
        tovrtest::WarningCount(events, "No TOVRStopWimWim function in TOVRWimWimLoad library.\n"),
        1);
    EXPECT_FALSE(IsImageLoaded(PluginFile("wimwim-nostop")));
    EXPECT_EQ(PluginCalls(), (Calls{kStart}));
}

// The plug-in is loaded directly, not through the registry, and "TOVRUnloadLibrary" does not keep
// it in the process.
TEST(WimWim, PlugInIsUnloadedWhateverTheUnloadSwitchSays) {
    auto environment = SwitchOnWith("wimwim");
    environment.emplace_back("TOVRUnloadLibrary", "off");
    if (tovrtest::RunCurrentTestInChild(environment)) return;
    TOVRWimWim::Start();
    TOVRWimWim::Stop();
    EXPECT_FALSE(IsImageLoaded(PluginFile("wimwim")));
}

} // namespace
