#include "TOVRLibraryManager.h"
#include "TOVRQuorbitLibrary.h"

#include "LibraryTestSupport.h"
#include "TOVREventRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using tovrtest::ClearPluginCalls;
using tovrtest::IsImageLoaded;
using tovrtest::PluginCalls;
using tovrtest::ProgramPlugin;
using tovrtest::WarningCount;

namespace {

using Calls = std::vector<std::string>;

TOVRString const kPlug(L"TOVRTestPlug");
TOVRString const kPlugA(L"TOVRTestPlugA");
TOVRString const kPlugB(L"TOVRTestPlugB");
TOVRString const kInit(L"plug_init");
TOVRString const kFini(L"plug_fini");

// Each test starts and ends with an empty registry and no plug-in in the process.
class LibraryManager : public testing::Test {
protected:
    LibraryManager() { ClearPluginCalls(); }
    ~LibraryManager() override {
        TOVRLibraryManager::FreeLibraries();
        for (char const* name : {"TOVRTestPlug", "TOVRTestPlugA", "TOVRTestPlugB"})
            EXPECT_FALSE(IsImageLoaded(ProgramPlugin(name))) << name;
    }
};

TEST_F(LibraryManager, SameNameGivesOneLibraryWithTheFirstFunctions) {
    TOVRLibraryHandle first;
    TOVRLibraryHandle second;
    EXPECT_EQ(TOVRLibraryManager::CreateLibrary(kPlug, kInit, kFini, first), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVRLibraryManager::CreateLibrary(kPlug, TOVRString(L"x"), TOVRString(L"y"), second),
              TOVR_S_SUCCESS);
    ASSERT_TRUE(first.IsValid());
    EXPECT_TRUE(first == second);
    // Not loaded by the registry.
    EXPECT_FALSE(first->IsLoaded());
    void* address = nullptr;
    EXPECT_EQ(second->GetFunction(TOVRString(L"plug_fn"), address), TOVR_S_SUCCESS);
    first = nullptr;
    second = nullptr;
    TOVRLibraryManager::FreeLibraries();
    EXPECT_EQ(PluginCalls(), (Calls{"TOVRTestPlug:plug_init", "TOVRTestPlug:plug_fini"}));
}

TEST_F(LibraryManager, FreeLibrariesFreesOnlyWhatTheRegistryAloneHolds) {
    TOVRLibraryHandle kept;
    TOVRLibraryManager::CreateLibrary(kPlugA, kInit, kFini, kept);
    ASSERT_EQ(kept->LoadAndInitialize(true), TOVR_S_SUCCESS);
    {
        TOVRLibraryHandle dropped;
        TOVRLibraryManager::CreateLibrary(kPlugB, kInit, kFini, dropped);
        ASSERT_EQ(dropped->LoadAndInitialize(true), TOVR_S_SUCCESS);
    }
    ClearPluginCalls();
    EXPECT_EQ(TOVRLibraryManager::FreeLibraries(), TOVR_S_SUCCESS);
    EXPECT_EQ(PluginCalls(), (Calls{"TOVRTestPlugB:plug_fini"}));
    EXPECT_FALSE(IsImageLoaded(ProgramPlugin("TOVRTestPlugB")));
    EXPECT_TRUE(kept->IsLoaded());
    EXPECT_TRUE(IsImageLoaded(ProgramPlugin("TOVRTestPlugA")));
    // Still registered: the same library comes back.
    TOVRLibraryHandle again;
    TOVRLibraryManager::CreateLibrary(kPlugA, TOVRString(), TOVRString(), again);
    EXPECT_TRUE(again == kept);
    // A freed name makes a new library.
    TOVRLibraryHandle fresh;
    TOVRLibraryManager::CreateLibrary(kPlugB, TOVRString(), TOVRString(), fresh);
    EXPECT_FALSE(fresh->IsLoaded());
}

TEST_F(LibraryManager, FreedLibrariesAreFinalisedInTheOrderOfTheirNames) {
    for (TOVRString const& name : {kPlugB, kPlug, kPlugA}) {
        TOVRLibraryHandle library;
        TOVRLibraryManager::CreateLibrary(name, kInit, kFini, library);
        ASSERT_EQ(library->LoadAndInitialize(true), TOVR_S_SUCCESS);
    }
    ClearPluginCalls();
    TOVRLibraryManager::FreeLibraries();
    EXPECT_EQ(PluginCalls(), (Calls{"TOVRTestPlug:plug_fini", "TOVRTestPlugA:plug_fini",
                                    "TOVRTestPlugB:plug_fini"}));
}

TEST_F(LibraryManager, FreeingAnEmptyRegistrySucceeds) {
    EXPECT_EQ(TOVRLibraryManager::FreeLibraries(), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVRLibraryManager::FreeLibrariesOnTerminate(), TOVR_S_SUCCESS);
    EXPECT_EQ(TOVRLibraryManager::FreeLibrariesInternal(true), TOVR_S_SUCCESS);
    EXPECT_TRUE(PluginCalls().empty());
}

TEST_F(LibraryManager, QuorbitLibraryLoadsThroughTheRegistryOnFirstUse) {
    {
        TOVRQuorbitLibrary lazy(kPlug, kInit, kFini, true);
        EXPECT_TRUE(PluginCalls().empty());
        void* address = nullptr;
        EXPECT_EQ(lazy.GetFunction(TOVRString(L"plug_fn"), address), TOVR_S_SUCCESS);
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(lazy.Load(), TOVR_S_SUCCESS);
        TOVRLibraryHandle registered;
        TOVRLibraryManager::CreateLibrary(kPlug, TOVRString(), TOVRString(), registered);
        EXPECT_TRUE(registered->IsLoaded());
        EXPECT_TRUE(registered->IsUnloadable());
        lazy.SetUnloadable(false);
        EXPECT_FALSE(registered->IsUnloadable());
        lazy.SetUnloadable(true);
    }
    // The registry still holds it, until a pass frees it.
    EXPECT_TRUE(IsImageLoaded(ProgramPlugin("TOVRTestPlug")));
    TOVRLibraryManager::FreeLibraries();
    EXPECT_EQ(PluginCalls(), (Calls{"TOVRTestPlug:plug_init", "TOVRTestPlug:plug_fini"}));
}

TEST_F(LibraryManager, QuorbitLibraryThatCannotBeLoadedFailsAndTriesAgainAtGetFunction) {
    TOVREventRecorder events;
    TOVRQuorbitLibrary lazy(TOVRString(L"TOVRTestMissing"), TOVRString(), TOVRString(), true);
    void* address = &address;
    EXPECT_EQ(lazy.GetFunction(TOVRString(L"f"), address), TOVR_E_FAILURE);
    EXPECT_EQ(address, &address);
    EXPECT_EQ(WarningCount(events, "TOVRTestMissing library not loaded."), 1);
    // The unloaded library is kept: Load has nothing more to do.
    EXPECT_EQ(lazy.Load(), TOVR_S_SUCCESS);
    EXPECT_EQ(WarningCount(events, "TOVRTestMissing library not loaded."), 1);
    EXPECT_EQ(lazy.GetFunction(TOVRString(L"f"), address), TOVR_E_FAILURE);
    EXPECT_EQ(WarningCount(events, "TOVRTestMissing library not loaded."), 2);
}

// Writes every event to standard error; never destroyed, so that it still listens while the
// process ends.
class ExitListener : public TOVMEventListener {
public:
    void HandleEvent(TOVMEvent const& event) override {
        std::fprintf(stderr, "[event] %s\n", EventReport(event).c_str());
    }
};

// At the exit the registry finalises what it still holds, and raises no event about it: the
// listeners of the bus may be gone.
TEST(LibraryManagerAtExit, FinalisesHeldLibrariesWithoutEvents) {
    auto const child = tovrtest::RunCurrentTestInChildWithOutput({});
    if (child) {
        std::string const& output = child->output;
        std::size_t const passed = output.find("[  PASSED  ]");
        ASSERT_NE(passed, std::string::npos) << output;
        EXPECT_NE(output.find("[plugin] TOVRTestPlugA:plug_fini", passed), std::string::npos)
            << output;
        EXPECT_EQ(output.find("[event]"), std::string::npos) << output;
        return;
    }
    TOVRLibraryHandle library;
    TOVRLibraryManager::CreateLibrary(kPlugA, kInit, kFini, library);
    ASSERT_EQ(library->LoadAndInitialize(true), TOVR_S_SUCCESS);
    // Its finalise function is missing: finalising it would warn.
    TOVRLibraryManager::CreateLibrary(kPlugB, kInit, TOVRString(L"plug_missing_fini"), library);
    ASSERT_EQ(library->LoadAndInitialize(true), TOVR_S_SUCCESS);
    TOVMEventBus::GetEventBus()->AddListener(*new ExitListener());
}

} // namespace
