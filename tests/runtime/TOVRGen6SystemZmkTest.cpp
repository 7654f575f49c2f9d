#include "TOVRGen6System.h"

#include "LibraryTestSupport.h"
#include "TOVREventRecorder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using tovrtest::IsImageLoaded;
using tovrtest::PluginCalls;
using tovrtest::PluginFolder;

// The start-up library stays loaded for good, and the locale switch is read at load: every test
// runs in a child.
namespace {

std::string const kEntry = "TOVRZmkInitialize:ZMKQuorbitSystemInitializeZMK";

std::string StartUpFile() {
    return PluginFolder("zmk") + "/" + tovrtest::LibraryFileName("TOVRZmkInitialize");
}

// The process locale at each entry of a plug-in.
std::vector<std::string>& LocalesAtEntries() {
    static std::vector<std::string> locales;
    return locales;
}

void ObserveLocale(std::string const&) {
    char const* locale = std::setlocale(LC_ALL, nullptr);
    LocalesAtEntries().push_back(locale != nullptr ? locale : "");
}

TEST(Gen6SystemZmk, EachCallStartsTheSecondKernelAgain) {
    TOVR_RUN_IN_CHILD({{"LD_LIBRARY_PATH", PluginFolder("zmk")}});
    TOVRGen6System::InitializeZMK();
    EXPECT_TRUE(IsImageLoaded(StartUpFile()));
    TOVRGen6System::InitializeZMK();
    EXPECT_EQ(PluginCalls(), (std::vector<std::string>{kEntry, kEntry}));
}

TEST(Gen6SystemZmk, MissingStartUpLibraryOnlyWarns) {
    TOVR_RUN_IN_CHILD({});
    TOVREventRecorder events;
    EXPECT_NO_THROW(TOVRGen6System::InitializeZMK());
    EXPECT_EQ(tovrtest::WarningCount(events, "TOVRZmkInitialize library not loaded."), 1);
    EXPECT_TRUE(PluginCalls().empty());
}

// The entry runs in the native locale of the environment, unless locale setting was switched off
// at load; the application's locale comes back afterwards.
class Gen6SystemZmkLocale : public testing::TestWithParam<tovrtest::EnvironmentCase<char const*>> {
};

TEST_P(Gen6SystemZmkLocale, EntryRunsInTheNativeLocale) {
    TOVR_RUN_IN_CHILD({{"LD_LIBRARY_PATH", PluginFolder("zmk")},
                       {"LC_ALL", "C.UTF-8"},
                       {"TOVR_DO_NOT_SET_LOCALE_FOR_IR_TESTING", GetParam().value}});
    ASSERT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    tovrtest::SetPluginCallObserver(&ObserveLocale);
    TOVRGen6System::InitializeZMK();
    tovrtest::SetPluginCallObserver(nullptr);
    EXPECT_EQ(LocalesAtEntries(), (std::vector<std::string>{GetParam().expected}));
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

INSTANTIATE_TEST_SUITE_P(
    Values, Gen6SystemZmkLocale,
    testing::Values(tovrtest::EnvironmentCase<char const*>{"SettingOn", std::nullopt, "C.UTF-8"},
                    tovrtest::EnvironmentCase<char const*>{"SettingOff", "yes", "C"}),
    tovrtest::EnvironmentCaseName());

} // namespace
