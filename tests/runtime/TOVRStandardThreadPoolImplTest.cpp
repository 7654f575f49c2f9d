// What only the standard pool does: its kernel part inside the kernel's thread-safe region, its
// environment readers, and running a record through the capture on the calling thread.
#include "TOVRStandardThreadPoolImpl.h"
#include "TOVRAbortException.h"
#include "TOVRChildProcess.h"
#include "TOVRException.h"
#include "TOVRTeskKernel.h"
#include "TOVRUnrecoverableError.h"
#include "ThreadPoolTestSupport.h"

#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using tovrtest::FunctionJob;

class StandardPool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(TOVRTeskKernel::IsReadyForUse());
        _depth = tovtesk_test::thread_safe_region_depth();
    }
    void TearDown() override {
        TOVRUnrecoverableError::SetWithinThrow(false);
        EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
        EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), _depth);
    }

    TOVRStandardThreadPoolImpl _pool;
    int _depth = 0;
};

} // namespace

TEST_F(StandardPool, ThreadSafeRegionStaysOpenUntilTheLastKernelRelease) {
    EXPECT_FALSE(_pool.IsReadyForUse());
    _pool.SetLocaleAndStartModeller();
    _pool.SetLocaleAndStartModeller();
    EXPECT_TRUE(_pool.IsReadyForUse());
    EXPECT_TRUE(TOVRTeskKernel::IsReadyForUse());
    EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), _depth + 1);
    _pool.ResetLocaleAndStopModeller();
    EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), _depth + 1);
    EXPECT_TRUE(TOVRTeskKernel::IsReadyForUse());
    // Initialize and Shutdown count as one acquisition more.
    {
        tovrtest::ThreadCountSetting const setting("2");
        _pool.Initialize(true);
    }
    _pool.ResetLocaleAndStopModeller();
    EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), _depth + 1);
    _pool.Shutdown();
    EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), _depth);
    EXPECT_FALSE(_pool.IsReadyForUse());
}

TEST_F(StandardPool, ProcessRunsARecordThroughTheCaptureOnTheCallingThread) {
    {
        tovrtest::ThreadCountSetting const setting("2");
        _pool.Initialize(true);
    }
    _pool.doInitialize();
    int runs = 0;
    FunctionJob job([&](void* argument) {
        runs += *static_cast<int*>(argument);
        throw 1;
    });
    int argument = 3;
    TOVRPair<TOVRThreadJob*, void*> record(&job, &argument);
    _pool.process(&record);
    _pool.NormalProcess(nullptr);
    EXPECT_EQ(runs, 3);
    // Recorded for the caller's id, 0.
    EXPECT_THROW(_pool.WaitForAllCurrentJobs(), TOVRAbortException);
    _pool.Shutdown();
}

namespace {

using BoolCase = tovrtest::EnvironmentCase<bool>;
// expected: the number, or none when the value is no integer
using IntCase = tovrtest::EnvironmentCase<std::optional<int>>;

class BoolEnvVar : public ::testing::TestWithParam<BoolCase> {};
class IntEnvVar : public ::testing::TestWithParam<IntCase> {};

char const* const kVariable = "TOVR_POOL_TEST_VARIABLE";

} // namespace

TEST_P(BoolEnvVar, ReadsTheFirstCharacter) {
    TOVR_RUN_IN_CHILD({{kVariable, GetParam().value}});
    EXPECT_EQ(GetBoolEnvVar(kVariable), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, BoolEnvVar,
                         ::testing::Values(BoolCase{"Unset", std::nullopt, false},
                                           BoolCase{"Empty", std::string(), false},
                                           BoolCase{"Zero", std::string("0"), false},
                                           BoolCase{"No", std::string("no"), false},
                                           BoolCase{"False", std::string("false"), false},
                                           BoolCase{"LeadingSpace", std::string(" y"), false},
                                           BoolCase{"UpperT", std::string("T"), true},
                                           BoolCase{"LowerT", std::string("true"), true},
                                           BoolCase{"UpperY", std::string("Y"), true},
                                           BoolCase{"LowerY", std::string("yes"), true},
                                           BoolCase{"One", std::string("1"), true}),
                         tovrtest::EnvironmentCaseName());

TEST_P(IntEnvVar, ReadsTheWholeValueAsAnInteger) {
    TOVR_RUN_IN_CHILD({{kVariable, GetParam().value}});
    if (GetParam().expected) {
        EXPECT_EQ(GetIntEnvVar(kVariable), *GetParam().expected);
        return;
    }
    try {
        GetIntEnvVar(kVariable);
        FAIL() << "no exception";
    } catch (TOVRException const& e) {
        EXPECT_EQ(e.GetTOVRResult(), TOVR_E_FAILURE);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntEnvVar,
    ::testing::Values(IntCase{"Unset", std::nullopt, 0}, IntCase{"Empty", std::string(), 0},
                      IntCase{"Twelve", std::string("12"), 12},
                      IntCase{"Negative", std::string("-3"), -3},
                      IntCase{"Plus", std::string("+8"), 8},
                      IntCase{"Largest", std::string("2147483647"), 2147483647},
                      // The parser gives the nearest value for a number beyond the range.
                      IntCase{"TooLarge", std::string("2147483648"), 2147483647},
                      IntCase{"Fraction", std::string("1.5"), std::nullopt},
                      IntCase{"TrailingSpace", std::string("4 "), std::nullopt},
                      IntCase{"Word", std::string("four"), std::nullopt}),
    tovrtest::EnvironmentCaseName());
