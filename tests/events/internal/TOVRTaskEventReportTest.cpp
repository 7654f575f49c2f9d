/*
 * Compares the text AsctimeText builds from a std::tm with fixed strings and, for valid times,
 * with what asctime_r writes.
 */
#include "TOVRTaskEventReport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

namespace {

TEST(AsctimeText, AllZeroTimeInTheAsctimeLayout) {
    std::tm const zero{};
    EXPECT_EQ(tovrevents::AsctimeText(zero), "Sun Jan  0 00:00:00 1900\n");
}

TEST(AsctimeText, MatchesTheCLibraryForValidTimes) {
    for (std::time_t t : {std::time_t(0), std::time_t(119731017), std::time_t(1700000000),
                          std::time_t(4102444799)}) {
        std::tm local{};
        ASSERT_NE(gmtime_r(&t, &local), nullptr);
        char expected[64];
        ASSERT_NE(asctime_r(&local, expected), nullptr);
        EXPECT_EQ(tovrevents::AsctimeText(local), expected) << t;
    }
}

TEST(AsctimeText, FieldsOutOfRangeAreWrittenAsNumbers) {
    std::tm odd{};
    odd.tm_wday = 9;
    odd.tm_mon = -1;
    odd.tm_mday = 123;
    odd.tm_year = 2147483647;
    // Weekday 9 and month -1 have no name and appear as digits. The day is padded to three places,
    // so 123 follows -1 with no blank. The year is 2147483647 + 1900 = 2147485547, which a 32-bit
    // int cannot hold.
    EXPECT_EQ(tovrevents::AsctimeText(odd), "9 -1123 00:00:00 2147485547\n");
}

} // namespace
