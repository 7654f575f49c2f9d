#include "TOVRQuillforgeGlobal.h"

#include "LibraryTestSupport.h"
#include "TOVRLibrary.h"

#include "../stream/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using tovrtest::IsImageLoaded;
using tovrtest::PluginFolder;

// The answer is kept for the rest of the process: every test runs in a child.
namespace {

std::string ReaderFile() {
    return PluginFolder("qfg") + "/" + tovrtest::LibraryFileName("TOVRQFGReader");
}

TEST(QuillforgeGlobal, DisableSwitchIsAskedFirstAtEveryCall) {
    TOVR_RUN_IN_CHILD({{"LD_LIBRARY_PATH", PluginFolder("qfg")}, {"TOVRDisableQFG", "True"}});
    EXPECT_FALSE(TOVRQuillforgeGlobal::IsQFGReaderAvailable());
    EXPECT_FALSE(IsImageLoaded(ReaderFile()));
    unsetenv("TOVRDisableQFG");
    EXPECT_TRUE(TOVRQuillforgeGlobal::IsQFGReaderAvailable());
    // A successful probe leaves the library in the process.
    EXPECT_TRUE(IsImageLoaded(ReaderFile()));
    setenv("TOVRDisableQFG", "on", 1);
    EXPECT_FALSE(TOVRQuillforgeGlobal::IsQFGReaderAvailable());
    setenv("TOVRDisableQFG", "no", 1);
    EXPECT_TRUE(TOVRQuillforgeGlobal::IsQFGReaderAvailable());
}

TEST(QuillforgeGlobal, FailedProbeIsNotRepeated) {
    if (!tovrtest::InChild()) {
        tovrtest::TempDir folder;
        tovrtest::RunCurrentTestInChild({{"LD_LIBRARY_PATH", folder.Path()}});
        return;
    }
    EXPECT_FALSE(TOVRQuillforgeGlobal::IsQFGReaderAvailable());
    std::string const folder = std::getenv("LD_LIBRARY_PATH");
    std::filesystem::copy_file(ReaderFile(),
                               folder + "/" + tovrtest::LibraryFileName("TOVRQFGReader"));
    EXPECT_FALSE(TOVRQuillforgeGlobal::IsQFGReaderAvailable());
    // Installed indeed: a probe of its own finds it.
    TOVRString name(L"TOVRQFGReader");
    EXPECT_EQ(TOVRLibrary::CheckLoadability(name, true, true), TOVR_S_SUCCESS);
}

TEST(QuillforgeGlobal, ProbeIsSubjectToTheUnloadSwitch) {
    auto const child = tovrtest::RunCurrentTestInChildWithOutput(
        {{"LD_LIBRARY_PATH", PluginFolder("qfg")}, {"TOVRUnloadLibrary", "False"}});
    if (child) {
        EXPECT_EQ(
            tovrtest::Occurrences(child->output, "TOVRQFGReader library unloading is disabled \n"),
            1);
        return;
    }
    EXPECT_TRUE(TOVRQuillforgeGlobal::IsQFGReaderAvailable());
    EXPECT_TRUE(TOVRQuillforgeGlobal::IsQFGReaderAvailable());
}

} // namespace
