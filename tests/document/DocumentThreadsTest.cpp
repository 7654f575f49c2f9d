// The process-wide unit settings and the counters of the interface objects are used from the
// translators' pools: these run them from many threads at once, for the thread sanitizer.
#include "DocumentTestSupport.h"
#include "TOVQNameImpl.h"
#include "TOVQObjectImpl.h"
#include "TOVRUnit.h"
#include "TOVRUnitValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

using doctest::Narrow;

namespace {

constexpr int kThreads = 8;

class DocumentThreads : public doctest::UnitSettingsTest {};

TEST_F(DocumentThreads, UnitSettingsAreSetAndReadFromManyThreads) {
    // Each thread's variable lives through the whole test, and only its own thread writes it
    // (before setting it): a pointer setting reads it from every thread.
    static TOVRUnit variables[kThreads];
    std::atomic<int> badReads{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &badReads] {
            variables[t] = static_cast<TOVRUnit>(2 + t);
            for (int i = 0; i < 2000; ++i) {
                TOVRUnit const unit = static_cast<TOVRUnit>((t + i) % TOVRUnit_Count);
                if (i % 3 == 0) {
                    set_sending_system_unit(&variables[t]);
                } else {
                    set_sending_system_unit(unit);
                }
                set_receiving_system_unit(unit);
                set_internal_unit(i % 2 == 0);
                TOVRUnitValue::SetReadUnit(unit);
                TOVRUnitValue::SetApplicationUnit(unit);
                TOVRUnitValue::SetWriteUnit(unit);
                TOVRUnitValue::SetUnitWhenUnspecified(unit);
                TOVRUnit sending = TOVRUnit_Unknown;
                TOVRUnit receiving = TOVRUnit_Unknown;
                get_sending_system_unit(sending);
                get_receiving_system_unit(receiving);
                // Every value read is a unit that some thread set.
                if (sending < 0 || sending >= TOVRUnit_Count) ++badReads;
                if (receiving < 0 || receiving >= TOVRUnit_Count) ++badReads;
                TOVRUnit const read = TOVRUnitValue::GetReadUnit();
                if (read < 0 || read >= TOVRUnit_Count) ++badReads;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(badReads.load(), 0);
    // A last pointer setting still follows its variable.
    ASSERT_EQ(set_sending_system_unit(&variables[3]), TOVR_S_SUCCESS);
    variables[3] = TOVRUnit_Hectometer;
    TOVRUnit sending = TOVRUnit_Unknown;
    get_sending_system_unit(sending);
    EXPECT_EQ(sending, TOVRUnit_Hectometer);
}

TEST(DocumentThreadsCounters, NamedObjectsMadeOnManyThreadsHaveDistinctNumbers) {
    constexpr int kPerThread = 500;
    std::vector<std::vector<std::string>> names(kThreads);
    std::vector<std::thread> threads;
    TOVQObjectImpl shared("Shared");
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &names, &shared] {
            for (int i = 0; i < kPerThread; ++i) {
                TOVQNameImpl const object(TOVRString(L"n"));
                names[t].push_back(Narrow(object.GetName()));
                shared.Ref();
                shared.Unref();
                shared.Ref();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::string> distinct;
    for (auto const& list : names)
        distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kPerThread));
    // Every Ref and Unref counted: one net Ref per step.
    EXPECT_EQ(shared.Unref(), kThreads * kPerThread - 1);
}

} // namespace
