#include "TOVRSystem.h"

#include "LibraryTestSupport.h"
#include "TOVRLibraryManager.h"
#include "TOVRSingletonThreadPool.h"
#include "TOVRUnrecoverableError.h"

#include "../stream/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using tovrtest::Narrow;
using tovrtest::PluginCalls;
using tovrtest::PluginFolder;

// The kernel is shut down for good once its count comes back to 0, and the installation result
// is kept for the process: every test runs in a child.
namespace {

using Calls = std::vector<std::string>;

std::string const kInstallation = tovrtest::LibraryFileName("MorlaneQuorbitInstall");

// A folder of the temporary directory holding a copy of the installation library.
std::string InstallInto(tovrtest::TempDir const& root, std::string const& folder) {
    std::string const directory = root / folder;
    mkdir(directory.c_str(), 0755);
    std::filesystem::copy_file(PluginFolder("install") + "/" + kInstallation,
                               directory + "/" + kInstallation);
    return directory;
}

std::string InstallationPath() {
    TOVRFilePath path;
    if (!TOVRSystem::GetCustomerInstallationPath(path)) return std::string();
    // Every character, a non-ASCII one as '*'.
    return Narrow(path.GetPath());
}

TEST(System, WithoutInstallationLibraryTheInstallationIsValid) {
    TOVR_RUN_IN_CHILD({});
    TOVRFilePath path(L"untouched");
    EXPECT_FALSE(TOVRSystem::GetCustomerInstallationPath(path));
    EXPECT_EQ(Narrow(path.GetPath()), "untouched");
    TOVRSystem::Initialize();
    EXPECT_EQ(TOVRSystem::IsCustomerInstallationValid(), TOVR_S_SUCCESS);
    TOVRSystem::Shutdown();
}

TEST(System, InstallationOnAsciiPathIsValid) {
    if (!tovrtest::InChild()) {
        tovrtest::TempDir root;
        tovrtest::RunCurrentTestInChild({{"LD_LIBRARY_PATH", InstallInto(root, "install")}});
        return;
    }
    std::string const expected = std::string(std::getenv("LD_LIBRARY_PATH")) + "/" + kInstallation;
    EXPECT_EQ(InstallationPath(), expected);
    TOVRSystem::Initialize();
    EXPECT_EQ(TOVRSystem::IsCustomerInstallationValid(), TOVR_S_SUCCESS);
    TOVRSystem::Shutdown();
}

TEST(System, InstallationOnNonAsciiPathIsRecordedForGood) {
    if (!tovrtest::InChild()) {
        tovrtest::TempDir root;
        tovrtest::RunCurrentTestInChild(
            {{"LD_LIBRARY_PATH", InstallInto(root, "\xC3\x9Cn\xC3\xAF")}});
        return;
    }
    EXPECT_EQ(TOVRSystem::IsCustomerInstallationValid(), TOVR_S_SUCCESS);
    std::string const path = InstallationPath();
    EXPECT_NE(path.find("/*n*/" + kInstallation), std::string::npos) << path;
    TOVRSystem::Initialize();
    EXPECT_EQ(TOVRSystem::IsCustomerInstallationValid(), TOVR_F_INSTALLATION_PATH);
    TOVRSystem::Shutdown();
    EXPECT_EQ(TOVRSystem::IsCustomerInstallationValid(), TOVR_F_INSTALLATION_PATH);
}

// Found through a relative entry of the search path, the library's path is taken from the working
// directory, so that a non-ASCII working directory is seen too.
TEST(System, InstallationFoundThroughRelativeSearchEntryIsMadeAbsolute) {
    if (!tovrtest::InChild()) {
        tovrtest::TempDir root;
        std::string const directory = InstallInto(root, "\xC3\x9Cn\xC3\xAF");
        std::string const relative =
            std::filesystem::relative(directory, std::filesystem::current_path()).string();
        tovrtest::RunCurrentTestInChild({{"LD_LIBRARY_PATH", relative}});
        return;
    }
    TOVRFilePath path;
    ASSERT_TRUE(TOVRSystem::GetCustomerInstallationPath(path));
    EXPECT_TRUE(path.IsAbsolute()) << Narrow(path.GetPath());
    EXPECT_TRUE(path.DoesFileExist());
    TOVRSystem::CheckCustomerInstallation();
    EXPECT_EQ(TOVRSystem::IsCustomerInstallationValid(), TOVR_F_INSTALLATION_PATH);
}

TEST(System, CallsNestAndTheKernelIsShutDownForGood) {
    if (tovrtest::RunCurrentTestInChild(
            {{"KVT_FORCE_WIMWIM", "yes"}, {"LD_LIBRARY_PATH", PluginFolder("wimwim")}}))
        return;
    TOVRSystem::Initialize();
    TOVRSystem::Initialize();
    TOVRSystem::Shutdown();
    EXPECT_TRUE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    TOVRSystem::Shutdown();
    EXPECT_FALSE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    // The plug-in restarted at the nested Initialize and stopped at each Shutdown that held it.
    std::string const start = "TOVRWimWimLoad:TOVRStartWimWim";
    std::string const stop = "TOVRWimWimLoad:TOVRStopWimWim";
    EXPECT_EQ(PluginCalls(), (Calls{start, start, stop}));
    EXPECT_THROW(TOVRSystem::Initialize(), TOVRUnrecoverableError);
    // The plug-in is not started after the failed acquire.
    EXPECT_EQ(PluginCalls().size(), 3u);
    TOVRUnrecoverableError::SetWithinThrow(false);
}

TEST(System, ScopeObjectAcquiresAndReleasesTheKernel) {
    TOVR_RUN_IN_CHILD({});
    {
        TOVRSystem system;
        EXPECT_TRUE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    }
    EXPECT_FALSE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
}

// What the kernel and the registry looked like at each entry of a plug-in.
std::vector<std::string>& Observed() {
    static std::vector<std::string> observed;
    return observed;
}

void ObserveKernel(std::string const& call) {
    Observed().push_back(call + (TOVRSingletonThreadPool::HasKernelBeenInitialized()
                                     ? " with kernel"
                                     : " without kernel"));
}

TEST(System, StepsRunInTheirOrder) {
    if (tovrtest::RunCurrentTestInChild(
            {{"KVT_FORCE_WIMWIM", "yes"}, {"LD_LIBRARY_PATH", PluginFolder("wimwim")}}))
        return;
    tovrtest::SetPluginCallObserver(&ObserveKernel);
    TOVRSystem::Initialize();
    {
        TOVRLibraryHandle library;
        TOVRLibraryManager::CreateLibrary(TOVRString(L"TOVRTestPlugA"), TOVRString(L"plug_init"),
                                          TOVRString(L"plug_fini"), library);
        ASSERT_EQ(library->LoadAndInitialize(true), TOVR_S_SUCCESS);
    }
    TOVRSystem::Shutdown();
    tovrtest::SetPluginCallObserver(nullptr);
    // Kernel released, then the registry's libraries freed, then the plug-in stopped.
    EXPECT_EQ(Observed(), (std::vector<std::string>{
                              "TOVRWimWimLoad:TOVRStartWimWim with kernel",
                              "TOVRTestPlugA:plug_init with kernel",
                              "TOVRTestPlugA:plug_fini without kernel",
                              "TOVRWimWimLoad:TOVRStopWimWim without kernel",
                          }));
}

} // namespace
