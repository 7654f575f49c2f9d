// The multi-process settings, unlocked on this platform by AllowNonWindowsPlatform(), and the
// process queries.
#include "TOVRMProcSystemBase.h"
#include "TOVRChildProcess.h"
#include "TOVRProcessUtils.h"

#include <gtest/gtest.h>

// The unlock is for the rest of the process: run apart.
TEST(MProcSystemBase, EnablingSettingsWaitForTheUnlock) {
    TOVR_RUN_IN_CHILD({});
    EXPECT_FALSE(TOVRMProcSystemBase::IsMultiProcessAllowed());
    EXPECT_EQ(TOVRMProcSystemBase::GetNumberOfProcessorsToUseRequested(), 1u);
    TOVRMProcSystemBase::SetMultiProcessMode(true);
    TOVRMProcSystemBase::SetNumberOfProcessorsToUseRequested(6);
    EXPECT_FALSE(TOVRMProcSystemBase::IsMultiProcessAllowed());
    EXPECT_EQ(TOVRMProcSystemBase::GetNumberOfProcessorsToUseRequested(), 1u);

    TOVRMProcSystemBase::AllowNonWindowsPlatform();
    TOVRMProcSystemBase::SetMultiProcessMode(true);
    EXPECT_TRUE(TOVRMProcSystemBase::IsMultiProcessAllowed());
    TOVRMProcSystemBase::SetNumberOfProcessorsToUseRequested(6);
    EXPECT_EQ(TOVRMProcSystemBase::GetNumberOfProcessorsToUseRequested(), 6u);
    TOVRMProcSystemBase::SetMultiProcessMode(false);
    EXPECT_FALSE(TOVRMProcSystemBase::IsMultiProcessAllowed());
    // Still unlocked.
    TOVRMProcSystemBase::AllowNonWindowsPlatform();
    TOVRMProcSystemBase::SetNumberOfProcessorsToUseRequested(0);
    EXPECT_EQ(TOVRMProcSystemBase::GetNumberOfProcessorsToUseRequested(), 0u);
    EXPECT_TRUE(TOVRMProcSystemBase::_allowNonWindows);
}

TEST(MProcSystemBase, ChildFlagNeedsNoUnlock) {
    TOVR_RUN_IN_CHILD({});
    EXPECT_FALSE(TOVRMProcSystemBase::IsChildProcess());
    EXPECT_FALSE(TOVRMProcSystemBase::IsDebugInSingleProcess());
    TOVRMProcSystemBase::SetAsChildProcess();
    EXPECT_TRUE(TOVRMProcSystemBase::IsChildProcess());
    TOVRMProcSystemBase::SetAsParentProcess();
    EXPECT_FALSE(TOVRMProcSystemBase::IsChildProcess());
    EXPECT_FALSE(TOVRMProcSystemBase::_allowNonWindows);
}

TEST(ProcessUtils, ContainsNoModuleOnThisPlatform) {
    for (char const* name : {"libTOVRBase.so", "libc.so.6", "", "TovTESK"})
        EXPECT_FALSE(TOVRProcessUtils::ContainsModule(name)) << name;
    EXPECT_FALSE(TOVRProcessUtils::ContainsModule(nullptr));
}
