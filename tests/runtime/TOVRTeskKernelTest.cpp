// The kernel binding for the main thread: counted starts and stops, the application's own start,
// the product stamp, the kernel option and the failures that are reported or kept.
#include "TOVRTeskKernel.h"
#include "TOVREventRecorder.h"

#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class TeskKernel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TOVRTeskKernel::_pInstance, nullptr);
        ASSERT_FALSE(TOVRTeskKernel::IsReadyForUse());
        ASSERT_EQ(tovtesk_test::modeller_start_count(), 0);
        ASSERT_EQ(tovtesk_test::base_references(), 0);
    }
    // Whatever a test left started, the next one starts from nothing.
    void TearDown() override {
        TOVRTeskKernel::Destroy();
        tovtesk_test::clear();
        while (tovtesk_test::modeller_start_count() > 0)
            api_stop_modeller();
        while (terminate_base()) {
        }
    }

    static std::string StoredProductId() {
        FileInfo info;
        api_get_file_info(info);
        return info.product_id();
    }

    static double StoredUnits() {
        FileInfo info;
        api_get_file_info(info);
        return info.units();
    }
};

struct StampCase {
    char const* name;
    int major, minor, point;
    char const* stamp;
};

void PrintTo(StampCase const& c, std::ostream* os) {
    *os << c.name;
}

class TeskKernelStamp : public TeskKernel, public ::testing::WithParamInterface<StampCase> {};

} // namespace

TEST_P(TeskKernelStamp, FirstStartStampsTheFileInformation) {
    StampCase const& c = GetParam();
    tovtesk_test::set_versions(c.major, c.minor, c.point);
    EXPECT_EQ(TOVRTeskKernel::StartMainThread(), TOVR_S_SUCCESS);
    EXPECT_EQ(StoredProductId(), c.stamp);
    EXPECT_EQ(StoredUnits(), 1.0);
    TOVRTeskKernel::StopMainThread();
}

INSTANTIATE_TEST_SUITE_P(
    Versions, TeskKernelStamp,
    ::testing::Values(StampCase{"ThreeNumbers", 12, 0, 3, "MORLANE - QUORBIT Version - 12.0.3"},
                      StampCase{"PointOne", 7, 4, 1, "MORLANE - QUORBIT Version - 7.4.1"},
                      StampCase{"PointZero", 12, 0, 0, "MORLANE - QUORBIT Version - 12.0"},
                      StampCase{"PointNegative", 12, 0, -1, "MORLANE - QUORBIT Version - 12.0"},
                      StampCase{"LargeNumbers", 2147483647, -2147483647 - 1, 2147483647,
                                "MORLANE - QUORBIT Version - 2147483647.-2147483648.2147483647"}),
    [](::testing::TestParamInfo<StampCase> const& info) { return std::string(info.param.name); });

TEST_F(TeskKernel, StartsAreCountedAndTheLastStopStopsTheModeller) {
    tovtesk_test::call_counts const before = tovtesk_test::calls();
    TOVRTeskKernel::StartMainThread();
    TOVRTeskKernel::StartMainThread();
    TOVRTeskKernel::StopMainThread();
    EXPECT_TRUE(TOVRTeskKernel::IsReadyForUse());
    EXPECT_NE(TOVRTeskKernel::_pInstance, nullptr);
    EXPECT_EQ(is_modeler_started(), 1);
    EXPECT_FALSE(TOVRTeskKernel::IsStartedByApplication());
    TOVRTeskKernel::StopMainThread();
    EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
    EXPECT_EQ(TOVRTeskKernel::_pInstance, nullptr);
    EXPECT_EQ(is_modeler_started(), 0);
    tovtesk_test::call_counts const once = tovtesk_test::calls();
    EXPECT_EQ(once.start_modeller - before.start_modeller, 1);
    EXPECT_EQ(once.stop_modeller - before.stop_modeller, 1);
    EXPECT_EQ(once.set_file_info - before.set_file_info, 1);
    EXPECT_EQ(once.collapse_free_lists - before.collapse_free_lists, 1);
    // A new record: the kernel is started and stamped again.
    TOVRTeskKernel::StartMainThread();
    EXPECT_EQ(tovtesk_test::calls().set_file_info - before.set_file_info, 2);
    EXPECT_EQ(tovtesk_test::calls().start_modeller - before.start_modeller, 2);
    TOVRTeskKernel::StopMainThread();
    EXPECT_EQ(TOVRTeskKernel::_pInstance, nullptr);
}

TEST_F(TeskKernel, ApplicationsStartWithBaseSurvivesTheLastStop) {
    ASSERT_TRUE(api_start_modeller(0).ok());
    ASSERT_TRUE(initialize_base());
    TOVRTeskKernel::StartMainThread();
    EXPECT_TRUE(TOVRTeskKernel::IsStartedByApplication());
    EXPECT_EQ(tovtesk_test::base_references(), 2);
    EXPECT_EQ(tovtesk_test::modeller_start_count(), 2);
    TOVRTeskKernel::StopMainThread();
    // Exactly the library's own reference and start are given back.
    EXPECT_EQ(tovtesk_test::base_references(), 1);
    EXPECT_EQ(is_modeler_started(), 1);
    EXPECT_EQ(tovtesk_test::modeller_start_count(), 1);
}

TEST_F(TeskKernel, ApplicationsStartWithoutBaseAddsNoReference) {
    ASSERT_TRUE(api_start_modeller(0).ok());
    TOVRTeskKernel::StartMainThread();
    EXPECT_TRUE(TOVRTeskKernel::IsStartedByApplication());
    EXPECT_EQ(tovtesk_test::base_references(), 0);
    TOVRTeskKernel::StopMainThread();
    EXPECT_EQ(tovtesk_test::base_references(), 0);
    EXPECT_EQ(tovtesk_test::modeller_start_count(), 1);
}

TEST_F(TeskKernel, AskingMakesTheRecord) {
    EXPECT_FALSE(TOVRTeskKernel::IsStartedByApplication());
    EXPECT_NE(TOVRTeskKernel::_pInstance, nullptr);
    EXPECT_EQ(TOVRTeskKernel::Get(), TOVRTeskKernel::_pInstance);
    EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
    // Never started: destroyed without stopping anything.
    long long const stops = tovtesk_test::calls().stop_modeller;
    TOVRTeskKernel::Destroy();
    EXPECT_EQ(TOVRTeskKernel::_pInstance, nullptr);
    EXPECT_EQ(tovtesk_test::calls().stop_modeller, stops);
    TOVRTeskKernel::Destroy();
}

// Kept as designed: a stop without a record leaves a record with the count -1, so the next start
// only brings the count back to 0 and starts nothing; the start after it starts the kernel.
TEST_F(TeskKernel, StopWithoutRecordSwallowsTheNextStart) {
    long long const starts = tovtesk_test::calls().start_modeller;
    TOVRTeskKernel::StopMainThread();
    ASSERT_NE(TOVRTeskKernel::_pInstance, nullptr);
    EXPECT_EQ(TOVRTeskKernel::StartMainThread(), TOVR_S_SUCCESS);
    EXPECT_EQ(tovtesk_test::calls().start_modeller, starts);
    EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
    TOVRTeskKernel::StartMainThread();
    EXPECT_EQ(tovtesk_test::calls().start_modeller, starts + 1);
    EXPECT_TRUE(TOVRTeskKernel::IsReadyForUse());
    TOVRTeskKernel::StopMainThread();
    EXPECT_EQ(TOVRTeskKernel::_pInstance, nullptr);
    EXPECT_EQ(is_modeler_started(), 0);
}

// The failed start is reported; kept as designed: it still counts, and the kernel reads as ready
// until the matching stop, which deletes the record.
TEST_F(TeskKernel, FailedFirstStartIsReportedAndStillCounts) {
    tovtesk_test::fail_next_start(55);
    TOVREventRecorder events;
    EXPECT_EQ(TOVRTeskKernel::StartMainThread(), TOVR_E_FAILURE);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Name(0), "TOVRErrorEvent");
    EXPECT_EQ(events.Report(0),
              "Error : TOVRTeskKernel::StartMainThread: the modelling kernel did not start.\n");
    EXPECT_TRUE(TOVRTeskKernel::IsReadyForUse());
    EXPECT_EQ(is_modeler_started(), 0);
    EXPECT_EQ(StoredProductId().rfind("MORLANE - QUORBIT Version - ", 0), 0u);
    // A nested start reports nothing new.
    EXPECT_EQ(TOVRTeskKernel::StartMainThread(), TOVR_S_SUCCESS);
    TOVRTeskKernel::StopMainThread();
    TOVRTeskKernel::StopMainThread();
    EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
    EXPECT_EQ(TOVRTeskKernel::_pInstance, nullptr);
    EXPECT_EQ(events.Count(), 1u);
}

TEST_F(TeskKernel, FailedLastStopKeepsTheBaseReference) {
    ASSERT_TRUE(api_start_modeller(0).ok());
    ASSERT_TRUE(initialize_base());
    TOVRTeskKernel::StartMainThread();
    tovtesk_test::fail_next_stop(9);
    TOVRTeskKernel::StopMainThread();
    EXPECT_EQ(tovtesk_test::base_references(), 2);
    EXPECT_EQ(TOVRTeskKernel::_pInstance, nullptr);
    EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
}

TEST_F(TeskKernel, DestroyOfAStartedRecordLeavesTheModeller) {
    TOVRTeskKernel::StartMainThread();
    TOVRTeskKernel::Destroy();
    EXPECT_EQ(TOVRTeskKernel::_pInstance, nullptr);
    EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
    EXPECT_EQ(is_modeler_started(), 1);
}

TEST_F(TeskKernel, FirstStartSetsTheKernelOptionWhenTheKernelHasIt) {
    TOVRTeskKernel::StartMainThread();
    ASSERT_NE(find_option("r14_checks"), nullptr);
    EXPECT_EQ(find_option("r14_checks")->count(), 1);
    TOVRTeskKernel::StopMainThread();
    tovtesk_test::clear();
    tovtesk_test::set_option_known("r14_checks", false);
    EXPECT_EQ(TOVRTeskKernel::StartMainThread(), TOVR_S_SUCCESS);
    TOVRTeskKernel::StopMainThread();
    tovtesk_test::set_option_known("r14_checks", true);
    EXPECT_EQ(find_option("r14_checks")->count(), 0);
    TOVRTeskKernel::ResetKernelOptions();
}

TEST_F(TeskKernel, EveryStartRecomputesTheDynamicRangeOfTheCallingThread) {
    double const position = TOVresabs;
    double const normal = TOVresnor;
    TOVresabs = 2e-6;
    TOVresnor = 1e-10;
    TOVRTeskKernel::StartMainThread();
    EXPECT_DOUBLE_EQ(TOVRTeskKernel::_dynamicRangeHigh, 2e4);
    TOVresabs = 5e-6;
    TOVRTeskKernel::StartMainThread();
    EXPECT_DOUBLE_EQ(TOVRTeskKernel::_dynamicRangeHigh, 5e4);
    TOVRTeskKernel::StopMainThread();
    TOVRTeskKernel::StopMainThread();
    TOVresabs = position;
    TOVresnor = normal;
}

TEST_F(TeskKernel, StartAndStopKernelReportTheKernelsOutcome) {
    EXPECT_TRUE(TOVRTeskKernel::StartKernel());
    EXPECT_TRUE(TOVRTeskKernel::StopKernel());
    EXPECT_FALSE(TOVRTeskKernel::StopKernel());
    tovtesk_test::fail_next_start(3);
    EXPECT_FALSE(TOVRTeskKernel::StartKernel());
}
