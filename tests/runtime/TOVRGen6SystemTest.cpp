#include "TOVRGen6System.h"

#include "TOVRCommaLocale.h"

#include "../stream/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using tovrtest::TempDir;

namespace {

bool CheckAlwaysTrue(char const*) {
    return true;
}

std::string Current() {
    char const* name = std::setlocale(LC_ALL, nullptr);
    return name != nullptr ? name : "<null>";
}

std::string Text(char const* name) {
    return name != nullptr ? name : "<null>";
}

// The application locale is captured once per process and the don't-set switch is read at load,
// so each case runs in a fresh copy of the test program: checks fail the child with a message.
class Gen6Child : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The native locale comes from the environment: C.UTF-8, which every glibc has built in.
        for (char const* name : {"LC_ALL", "LC_NUMERIC", "LC_CTYPE", "LANGUAGE"})
            unsetenv(name);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("TOVR_DO_NOT_SET_LOCALE_FOR_IR_TESTING");
    }

    static void Expect(bool ok, std::string const& what) {
        if (ok) return;
        std::fprintf(stderr, "failed: %s\n", what.c_str());
        std::_Exit(1);
    }
};

TEST_F(Gen6Child, ActivationSwitchesToTheNativeLocaleAndBack) {
    EXPECT_EXIT(
        {
            Expect(Current() == "C", "the program starts in C, not " + Current());
            Expect(Text(TOVRGen6System::Activate(TOVRGen6System::SystemType(7), CheckAlwaysTrue)) ==
                       "C.UTF-8",
                   "activate applies the environment's locale");
            Expect(TOVRGen6System::IsActivated() && TOVRGen6System_IsActivated(), "activated");
            Expect(TOVRGen6System::GetSystemType() == 7, "the host's type is kept");
            Expect(TOVRGen6System::GetCheckFunction() == CheckAlwaysTrue, "check kept");
            // Refreshed before the mode is cleared: the native locale stays in force.
            TOVRGen6System::DeActivate();
            Expect(Current() == "C.UTF-8", "deactivate leaves the native locale, not " + Current());
            Expect(!TOVRGen6System::IsActivated() && !TOVRGen6System_IsActivated(), "deactivated");
            Expect(TOVRGen6System::GetSystemType() == 0, "type cleared");
            Expect(Text(TOVRGen6System::RefreshLocale()) == "C", "the next refresh restores C");
            Expect(Current() == "C", "application locale back");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Gen6Child, TheApplicationLocaleIsTheOneFoundAtTheFirstLocaleOperation) {
    EXPECT_EXIT(
        {
            TOVRCommaLocale comma;
            if (!comma.ok()) std::exit(0); // no such locale on this machine
            std::string const german = Current();
            TOVRGen6System::Activate(TOVRGen6System::SystemTypeNone, CheckAlwaysTrue);
            Expect(Current() == "C.UTF-8", "native locale while activated");
            TOVRGen6System::DeActivate();
            Expect(Current() == "C.UTF-8", "still native after deactivation");
            TOVRGen6System::RefreshLocale();
            Expect(Current() == german, "the captured " + german + " is back, not " + Current());
            // Captured once: a later process locale does not replace it.
            std::setlocale(LC_ALL, "C");
            TOVRGen6System::RefreshApplicationLocale();
            Expect(Current() == german, "the capture is never replaced");
            Expect(Text(TOVRGen6System::RefreshACPLocale()) == "C.UTF-8", "native whatever mode");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// In the child: a locale with a long name under a fresh LOCPATH; every second category takes it,
// so that the process reports one composite name of several hundred characters.
bool LongCompositeNameComesBack(std::filesystem::path const& builtIn) {
    TempDir dir;
    std::string const name = "xx_XX@" + std::string(80, 'a');
    std::filesystem::copy(builtIn, dir / name, std::filesystem::copy_options::recursive);
    setenv("LOCPATH", dir.Path().c_str(), 1);
    for (int category :
         {LC_NUMERIC, LC_COLLATE, LC_MESSAGES, LC_NAME, LC_ADDRESS, LC_TELEPHONE, LC_MEASUREMENT}) {
        if (std::setlocale(category, name.c_str()) == nullptr) return false;
    }
    std::string const composite = Current();
    if (composite.size() <= 580) return false;
    TOVRGen6System::InitializeLocaleApplication();
    std::setlocale(LC_ALL, "C");
    TOVRGen6System::RefreshLocale();
    return Current() == composite;
}

TEST_F(Gen6Child, LongCompositeLocaleNamesAreKeptWhole) {
    std::filesystem::path const builtIn = "/usr/lib/locale/C.utf8";
    if (!std::filesystem::is_directory(builtIn)) GTEST_SKIP() << "no " << builtIn;
    EXPECT_EXIT(std::exit(LongCompositeNameComesBack(builtIn) ? 0 : 1), testing::ExitedWithCode(0),
                "");
}

TEST_F(Gen6Child, TheDoNotSetSwitchReadAtLoadLeavesTheLocaleAlone) {
    setenv("TOVR_DO_NOT_SET_LOCALE_FOR_IR_TESTING", "yes", 1);
    EXPECT_EXIT(
        {
            std::setlocale(LC_ALL, "C.UTF-8");
            Expect(TOVRGen6System::_doNotSetLocale, "switch read at load");
            Expect(TOVRGen6System::Activate(TOVRGen6System::SystemTypeNone, CheckAlwaysTrue) ==
                       nullptr,
                   "activate sets nothing");
            std::setlocale(LC_ALL, "C");
            Expect(TOVRGen6System::RefreshLocale() == nullptr, "refresh sets nothing");
            Expect(TOVRGen6System::RefreshACPLocale() == nullptr, "native refresh sets nothing");
            Expect(TOVRGen6System::RefreshApplicationLocale() == nullptr, "nor the application");
            Expect(Current() == "C", "untouched");
            Expect(!TOVRGen6System::_isLocaleApplicationInitialized, "never captured");
            TOVRGen6System::DeActivate();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Gen6Child, TheGuardSuspendsTheModeForItsScope) {
    EXPECT_EXIT(
        {
            TOVRGen6System::Activate(TOVRGen6System::SystemType(3), CheckAlwaysTrue);
            {
                TOVRGen6System::DeactivateReactivateGuard_t guard;
                Expect(!TOVRGen6System::IsActivated() && !TOVRGen6System_IsActivated(),
                       "suspended");
                Expect(TOVRGen6System::GetSystemType() == 0, "no type inside");
                Expect(Current() == "C.UTF-8", "the locale stays as it was");
            }
            Expect(TOVRGen6System::IsActivated() && TOVRGen6System_IsActivated(), "restored");
            Expect(TOVRGen6System::GetSystemType() == 3, "type restored");
            Expect(TOVRGen6System::GetCheckFunction() == CheckAlwaysTrue, "check restored");
            Expect(Current() == "C.UTF-8", "native again");
            TOVRGen6System::DeActivate();
            TOVRGen6System::SetMPSubProcess();
            Expect(TOVRGen6System::IsMPSubProcess(), "a child for good");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Gen6System, SwitchesAreReadAfreshOnEachAsk) {
    char const* names[] = {"TOVR_DO_NOT_SET_LOCALE_FOR_IR_TESTING", "TOVR_USE_DEFAULT_LCID"};
    bool (*asks[])() = {TOVRGen6System::DoSkipSettingLocale_UsedForTestingFixesForIRs,
                        TOVRGen6System::DoUseDefaultLCID};
    for (int i = 0; i < 2; ++i) {
        char const* saved = std::getenv(names[i]);
        std::string const kept = saved != nullptr ? saved : "";
        setenv(names[i], "On", 1);
        EXPECT_TRUE(asks[i]()) << names[i];
        setenv(names[i], "off", 1);
        EXPECT_FALSE(asks[i]()) << names[i];
        setenv(names[i], "maybe", 1);
        EXPECT_FALSE(asks[i]()) << names[i];
        if (saved != nullptr)
            setenv(names[i], kept.c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(Gen6System, HostFlagsAreKept) {
    TOVRGen6System::GraphicalIsRequested(true);
    TOVRGen6System::Graphical2DIsRequested(true);
    TOVRGen6System::SetFastVisuActivated(true);
    EXPECT_TRUE(TOVRGen6System::IsGraphicalRequested());
    EXPECT_TRUE(TOVRGen6System::IsGraphical2DRequested());
    EXPECT_TRUE(TOVRGen6System::IsFastVisuActivated());
    TOVRGen6System::GraphicalIsRequested(false);
    TOVRGen6System::Graphical2DIsRequested(false);
    TOVRGen6System::SetFastVisuActivated(false);
    EXPECT_FALSE(TOVRGen6System::IsGraphicalRequested());
    EXPECT_FALSE(TOVRGen6System::IsGraphical2DRequested());
    EXPECT_FALSE(TOVRGen6System::IsFastVisuActivated());
    EXPECT_FALSE(TOVRGen6System::IsMPSubProcess());
}

} // namespace
