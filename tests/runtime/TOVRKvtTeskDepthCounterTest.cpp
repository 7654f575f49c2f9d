// The kernel call depth of each thread, and the access-violation switch read at load.
#include "TOVRKvtTeskDepthCounter.h"
#include "TOVRChildProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

TEST(KvtTeskDepthCounter, CountsTheNestingOfTheCallingThreadOnly) {
    EXPECT_EQ(TOVRKvtTeskDepthCounter::GetCurrentDepthCount(), 0);
    {
        TOVRKvtTeskDepthCounter outer;
        TOVRKvtTeskDepthCounter inner;
        EXPECT_EQ(TOVRKvtTeskDepthCounter::GetCurrentDepthCount(), 2);
        int other = -1;
        std::thread([&] {
            other = TOVRKvtTeskDepthCounter::GetCurrentDepthCount();
            TOVRKvtTeskDepthCounter own;
        }).join();
        EXPECT_EQ(other, 0);
        EXPECT_EQ(TOVRKvtTeskDepthCounter::GetCurrentDepthCount(), 2);
    }
    EXPECT_EQ(TOVRKvtTeskDepthCounter::GetCurrentDepthCount(), 0);
}

namespace {

using SwitchCase = tovrtest::EnvironmentCase<bool>; // expected: whether to propagate

class AccessViolationSwitch : public ::testing::TestWithParam<SwitchCase> {};

} // namespace

TEST_P(AccessViolationSwitch, IsReadFromTheEnvironmentAtLoad) {
    TOVR_RUN_IN_CHILD({{"KVT_DO_NOT_PROPAGATE_ACCESS_VIOLATIONS", GetParam().value}});
    EXPECT_EQ(TOVRKvtTeskDepthCounter::ShouldPropagateAccessViolations(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, AccessViolationSwitch,
                         ::testing::Values(SwitchCase{"Unset", std::nullopt, true},
                                           SwitchCase{"Empty", std::string(), true},
                                           SwitchCase{"Zero", std::string("0"), true},
                                           SwitchCase{"No", std::string("no"), true},
                                           SwitchCase{"False", std::string("false"), true},
                                           SwitchCase{"LeadingSpace", std::string(" 1"), true},
                                           SwitchCase{"UpperT", std::string("T"), false},
                                           SwitchCase{"LowerT", std::string("t"), false},
                                           SwitchCase{"UpperY", std::string("Y"), false},
                                           SwitchCase{"LowerYes", std::string("yes"), false},
                                           SwitchCase{"One", std::string("1"), false},
                                           SwitchCase{"FirstCharacterOnly", std::string("1x"),
                                                      false}),
                         tovrtest::EnvironmentCaseName());
