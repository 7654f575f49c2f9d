/*
 * Exercises the abort request and error raising of Gk_ErrMgr, then the two ways of comparing a
 * Gk_Marker. An abort is a pending request that setAbort makes and checkAbort consumes; the
 * within-throw flag of TOVRUnrecoverableError decides whether consuming it throws. IsAborted looks
 * at the same request but leaves it pending and asks the registered callback. All this state
 * outlives a single test, so the abort tests share a fixture that clears it before and after each
 * one.
 */
#include "Gk_ErrMgr.h"
#include "Gk_Exception.h"
#include "Gk_Marker.h"
#include "TOVRAbortException.h"
#include "TOVRCallbackShared.h"
#include "TOVREventRecorder.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Every test leaves the process-wide flags as it found them: clear.
class Abort : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        try {
            Gk_ErrMgr::checkAbort();
        } catch (TOVRAbortException const&) {
        }
        // Has to follow the check above: a pending request makes checkAbort throw, and that throw
        // sets this flag again.
        TOVRUnrecoverableError::SetWithinThrow(false);
        TOVRCallbackShared::_abortCallback = nullptr;
    }
};

TEST_F(Abort, CheckWithoutRequestDoesNothing) {
    EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
    EXPECT_FALSE(TOVRUnrecoverableError::GetWithinThrow());
}

TEST_F(Abort, OneRequestThrowsOnce) {
    Gk_ErrMgr::setAbort();
    EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
    EXPECT_THROW(Gk_ErrMgr::checkAbort(), TOVRAbortException);
    EXPECT_TRUE(TOVRUnrecoverableError::GetWithinThrow());
    EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
    // The throw leaves the flag set. Without this line the next check could not throw anyway and
    // would prove nothing about the request being gone.
    TOVRUnrecoverableError::SetWithinThrow(false);
    EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
}

TEST_F(Abort, RequestDuringThrowIsConsumedSilently) {
    TOVRUnrecoverableError::SetWithinThrow(true);
    Gk_ErrMgr::setAbort();
    EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
    EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
}

// Many workers reach their checking points at once: the request becomes exactly one exception.
TEST_F(Abort, ConcurrentChecksThrowExactlyOnce) {
    // Made before any worker starts, so 8 threads with 1000 checks each compete for a single
    // request.
    Gk_ErrMgr::setAbort();
    std::atomic<int> thrown{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
        workers.emplace_back([&thrown] {
            for (int i = 0; i < 1000; ++i) {
                try {
                    Gk_ErrMgr::checkAbort();
                } catch (TOVRAbortException const&) {
                    ++thrown;
                }
            }
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(thrown.load(), 1);
}

TEST_F(Abort, CallbackIsAskedOnlyWhileAbortPending) {
    // Static, so that the lambda can count without a capture; the assignment below starts a
    // repeated run from 0 again.
    static int asked;
    asked = 0;
    TOVRCallbackShared::_abortCallback = [] {
        ++asked;
        return true;
    };
    EXPECT_FALSE(TOVRCallbackShared::IsAborted());
    EXPECT_EQ(asked, 0);

    Gk_ErrMgr::setAbort();
    EXPECT_THROW(TOVRCallbackShared::IsAborted(), TOVRAbortException);
    // With the flag still set, the next call would return the callback's answer instead of
    // throwing.
    TOVRUnrecoverableError::SetWithinThrow(false);
    EXPECT_THROW(TOVRCallbackShared::IsAborted(), TOVRAbortException);
    EXPECT_TRUE(Gk_ErrMgr::shouldAbort()) << "IsAborted leaves the request pending";
    // While an error is in flight, the callback's answer comes back instead.
    EXPECT_TRUE(TOVRCallbackShared::IsAborted());
    // Two calls that threw and one that returned; the call made before the request added nothing.
    EXPECT_EQ(asked, 3);
}

TEST_F(Abort, NoCallbackMeansNotAborted) {
    Gk_ErrMgr::setAbort();
    EXPECT_FALSE(TOVRCallbackShared::IsAborted());
}

TEST(ErrMgr, RaiseReportsErrorAndThrowsCopy) {
    TOVREventRecorder recorder;
    try {
        Gk_ErrMgr::raise(Gk_Exception("Gk_IOException", 7));
        FAIL() << "raise returned";
    } catch (Gk_Exception const& e) {
        EXPECT_STREQ(e.name(), "Gk_IOException");
        EXPECT_EQ(e.value(), 7);
    }
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Level(0), TOVREventLevel::Error);
    EXPECT_EQ(recorder.Report(0), "Error : Gk_IOException\n");
}

// Used as a printf format, this name would make %s and %n reach for arguments that were never
// passed.
TEST(ErrMgr, RaiseReportsTheNameAsTextNeverAsAFormat) {
    TOVREventRecorder recorder;
    EXPECT_THROW(Gk_ErrMgr::raise(Gk_Exception("bad %s %n name", 0)), Gk_Exception);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Report(0), "Error : bad %s %n name\n");
}

TEST(ErrMgr, AssertionHooksDoNothing) {
    EXPECT_NO_THROW(Gk_ErrMgr::doAssert(__FILE__, __LINE__));
    EXPECT_NO_THROW(Gk_ErrMgr::trap());
}

struct MarkerCase {
    char const* a;
    char const* b;
    int compare;
};

class MarkerCompare : public testing::TestWithParam<MarkerCase> {};
TEST_P(MarkerCompare, LooseOrder) {
    EXPECT_EQ(Gk_Marker(GetParam().a).compare(Gk_Marker(GetParam().b)), GetParam().compare);
}
// Case is ignored, and a '#' met where the other name ends counts as equal, so "IGES#5.3" against
// "iges" gives 0. If both have the '#', comparing goes on behind it. A name that is the beginning
// of the other sorts after it: "abc" against "abcd" gives 1.
INSTANTIATE_TEST_SUITE_P(
    Names, MarkerCompare,
    testing::Values(MarkerCase{"Abc", "aBC", 0}, MarkerCase{"IGES#5.3", "iges", 0},
                    MarkerCase{"iges", "IGES#5.3", 0}, MarkerCase{"a#b", "a#", -1},
                    MarkerCase{"abc", "abcd", 1}, MarkerCase{"abcd", "abc", -1},
                    MarkerCase{"abc", "abd", -1}, MarkerCase{"b", "a", 1}, MarkerCase{"", "", 0},
                    MarkerCase{"#", "", 0}, MarkerCase{"STEP#", "step", 0}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.a, c.b); }));

TEST(Marker, EqualityIsExactAndIgnoresValue) {
    EXPECT_FALSE(Gk_Marker("Abc") == Gk_Marker("aBC"));
    EXPECT_TRUE(Gk_Marker("Abc", 1) == Gk_Marker("Abc", 2));
    // Unlike compare, the operators respect case: 'A' (65) lies below 'a' (97).
    EXPECT_TRUE(Gk_Marker("Abc") < Gk_Marker("abc"));
    EXPECT_FALSE(Gk_Marker("abc") < Gk_Marker("Abc"));
}

} // namespace
