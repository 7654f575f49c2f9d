// The facade: the pool chosen at load, the counted initialisations and kernel acquisitions, and
// the forwarding to the chosen pool (jobs, ids, failures, hooks, session resolutions).
#include "TOVRSingletonThreadPool.h"
#include "TOVRAbortException.h"
#include "TOVRChildProcess.h"
#include "TOVRException.h"
#include "TOVRTeskKernel.h"
#include "TOVRUnrecoverableError.h"
#include "ThreadPoolTestSupport.h"

#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using tovrtest::CountingHook;
using tovrtest::FunctionJob;
using tovrtest::Gathered;
using tovrtest::JobBarrier;
using tovrtest::ThreadCountSetting;
using tovrtest::ThreadsOfProcess;
using tovrtest::ThreadsOfProcessAtRest;

class SingletonThreadPool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(TOVRSingletonThreadPool::IsReadyForUse());
        ASSERT_FALSE(TOVRTeskKernel::IsReadyForUse());
    }
    void TearDown() override {
        TOVRUnrecoverableError::SetWithinThrow(false);
        EXPECT_FALSE(TOVRSingletonThreadPool::IsReadyForUse());
        EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
    }

    static void Initialize(std::string const& threads) {
        ThreadCountSetting const setting(threads);
        TOVRSingletonThreadPool::Initialize(true);
    }
};

} // namespace

TEST_F(SingletonThreadPool, NothingIsCountedOrStartedBeforeInitialize) {
    EXPECT_EQ(TOVRSingletonThreadPool::GetThreadCount(), 0);
    EXPECT_EQ(TOVRSingletonThreadPool::GetCurrentThreadID(), 0);
    EXPECT_FALSE(TOVRSingletonThreadPool::IsMTEnabled());
    EXPECT_FALSE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    EXPECT_TRUE(TOVRSingletonThreadPool::IsTeskThreadpoolBeingUsed());
}

TEST_F(SingletonThreadPool, InitializationsAreCounted) {
    int const threads = ThreadsOfProcessAtRest();
    Initialize("3");
    Initialize("3");
    EXPECT_TRUE(TOVRSingletonThreadPool::IsReadyForUse());
    EXPECT_TRUE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    EXPECT_EQ(TOVRSingletonThreadPool::GetThreadCount(), 3);
    // No job, no thread.
    EXPECT_EQ(ThreadsOfProcess(), threads);
    TOVRSingletonThreadPool::Shutdown();
    EXPECT_TRUE(TOVRSingletonThreadPool::IsReadyForUse());
    EXPECT_TRUE(TOVRSingletonThreadPool::IsMTEnabled());
    TOVRSingletonThreadPool::Shutdown();
    EXPECT_FALSE(TOVRSingletonThreadPool::IsReadyForUse());
    EXPECT_FALSE(TOVRSingletonThreadPool::IsMTEnabled());
    EXPECT_EQ(TOVRSingletonThreadPool::GetThreadCount(), 0);
}

// Kept as designed: an unbalanced Shutdown takes the count below 0, and the next Initialize only
// brings it back.
TEST_F(SingletonThreadPool, ShutdownBelowZeroSwallowsTheNextInitialize) {
    TOVRSingletonThreadPool::Shutdown();
    Initialize("2");
    EXPECT_FALSE(TOVRSingletonThreadPool::IsReadyForUse());
    EXPECT_FALSE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    Initialize("2");
    EXPECT_TRUE(TOVRSingletonThreadPool::IsReadyForUse());
    TOVRSingletonThreadPool::Shutdown();
}

TEST_F(SingletonThreadPool, InitializeThatThrowsIsNotCounted) {
    EXPECT_THROW(Initialize("many"), TOVRException);
    EXPECT_FALSE(TOVRSingletonThreadPool::IsReadyForUse());
    EXPECT_FALSE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    // The count went back: this call initialises the pool.
    Initialize("2");
    EXPECT_TRUE(TOVRSingletonThreadPool::IsReadyForUse());
    EXPECT_EQ(TOVRSingletonThreadPool::GetThreadCount(), 2);
    TOVRSingletonThreadPool::Shutdown();
}

TEST_F(SingletonThreadPool, JobsAndTheirFailuresGoThroughTheChosenPool) {
    Initialize("2");
    std::atomic<int> runs{0};
    FunctionJob job([&](void*) { ++runs; });
    for (int i = 0; i < 100; ++i)
        TOVRSingletonThreadPool::Enqueue(&job, nullptr);
    TOVRSingletonThreadPool::WaitForAllCurrentJobs();
    EXPECT_EQ(runs.load(), 100);
    FunctionJob fail([](void*) { throw 1; });
    TOVRSingletonThreadPool::Enqueue(&fail, nullptr);
    EXPECT_THROW(TOVRSingletonThreadPool::WaitForAllCurrentJobs(), TOVRAbortException);
    EXPECT_TRUE(TOVRUnrecoverableError::GetWithinThrow());
    TOVRSingletonThreadPool::WaitForAllCurrentJobs();
    TOVRSingletonThreadPool::Shutdown();
}

namespace {

// expected: whether the kernel pool is chosen
using ChoiceCase = tovrtest::EnvironmentCase<bool>;

class SingletonThreadPoolChoice : public SingletonThreadPool,
                                  public ::testing::WithParamInterface<ChoiceCase> {};

} // namespace

TEST_P(SingletonThreadPoolChoice, KernelIsShutDownForGoodByItsLastRelease) {
    // The shutdown lasts for the rest of the process.
    TOVR_RUN_IN_CHILD({{"TOVKVT_USE_TESK_THREADS", GetParam().value}});
    int const depth = tovtesk_test::thread_safe_region_depth();
    TOVRSingletonThreadPool::InitializeKernel();
    TOVRSingletonThreadPool::InitializeKernel();
    EXPECT_TRUE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    TOVRSingletonThreadPool::ShutdownKernel();
    EXPECT_TRUE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    TOVRSingletonThreadPool::ShutdownKernel();
    EXPECT_FALSE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), depth);
    EXPECT_THROW(TOVRSingletonThreadPool::InitializeKernel(), TOVRUnrecoverableError);
    EXPECT_TRUE(TOVRUnrecoverableError::GetWithinThrow());
    EXPECT_FALSE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    // While an unrecoverable error is in flight, the acquire goes on.
    TOVRSingletonThreadPool::InitializeKernel();
    EXPECT_TRUE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
    TOVRSingletonThreadPool::ShutdownKernel();
    EXPECT_FALSE(TOVRSingletonThreadPool::HasKernelBeenInitialized());
}

TEST_P(SingletonThreadPoolChoice, IsReadAtLoadAndDrivesThatPool) {
    TOVR_RUN_IN_CHILD({{"TOVKVT_USE_TESK_THREADS", GetParam().value}});
    bool const tesk = GetParam().expected;
    EXPECT_EQ(TOVRSingletonThreadPool::IsTeskThreadpoolBeingUsed(), tesk);
    TOVRSingletonThreadPool::CacheSessionValues(3e-6, -1.0);
    CountingHook hook;
    TOVRSingletonThreadPool::AddInitializerCallback(&hook);
    Initialize("4");
    int const workers = tesk ? 4 : 3;
    JobBarrier barrier(workers);
    Gathered<int> ids;
    Gathered<double> resolutions;
    FunctionJob job([&](void*) {
        barrier.ArriveAndWait();
        ids.Add(TOVRSingletonThreadPool::GetCurrentThreadID());
        resolutions.Add(TOVresabs);
    });
    for (int i = 0; i < workers; ++i)
        TOVRSingletonThreadPool::Enqueue(&job, nullptr);
    TOVRSingletonThreadPool::WaitForAllCurrentJobs();
    std::vector<int> const seen = ids.Values();
    std::set<int> expected;
    for (int id = 1; id <= workers; ++id)
        expected.insert(id);
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()), expected);
    EXPECT_EQ(resolutions.Values(), std::vector<double>(static_cast<std::size_t>(workers), 3e-6));
    EXPECT_EQ(TOVRSingletonThreadPool::GetCurrentThreadID(), 0);
    TOVRSingletonThreadPool::Shutdown();
    TOVRSingletonThreadPool::RemoveInitializerCallback(&hook);
    // Only the kernel pool runs hooks.
    EXPECT_EQ(hook.begins.load(), tesk ? 4 : 0);
    EXPECT_EQ(hook.ends.load(), tesk ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Values, SingletonThreadPoolChoice,
                         ::testing::Values(ChoiceCase{"Unset", std::nullopt, true},
                                           ChoiceCase{"Empty", std::string(), true},
                                           ChoiceCase{"Yes", std::string("yes"), true},
                                           ChoiceCase{"One", std::string("1"), true},
                                           ChoiceCase{"Junk", std::string("junk"), true},
                                           ChoiceCase{"Off", std::string("Off"), false},
                                           ChoiceCase{"Zero", std::string("0"), false},
                                           ChoiceCase{"False", std::string("false"), false},
                                           ChoiceCase{"No", std::string("NO"), false}),
                         tovrtest::EnvironmentCaseName());
