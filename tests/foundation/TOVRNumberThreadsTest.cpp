// The shared "C" formatter and parser used by eight threads at once: the shortcuts, ICU's
// formatter and ICU's guarded parser, the counted shared handles and copy on write together.
#include "TOVRException.h"
#include "TOVRNumFormatter.h"
#include "TOVRStrToNumFormatter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

bool SameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// One thread's round trips; returns the number of mismatches.
int RoundTrips(unsigned seed, TOVRNumFormatter const& sharedFormatter,
               TOVRStrToNumFormatter const& sharedParser) {
    int failures = 0;
    std::mt19937_64 rng(seed);
    // Texts that only ICU reads: fullwidth digits, NaN and the infinity sign.
    TOVRString const fullwidth("\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93", "UTF-8");
    for (int i = 0; i < 4000; ++i) {
        std::uint64_t const bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        long long const n = static_cast<long long>(rng());
        // A formatter and a parser per number, as the library's callers build them.
        TOVRNumFormatter const f("C");
        TOVRStrToNumFormatter const p("C");
        double back = 0;
        if (p.FormatStrToDouble(f.FormatDouble(d), back) != TOVR_S_SUCCESS || !SameDouble(back, d))
            ++failures;
        long long backInt = 0;
        if (p.FormatStrToInt64_t(sharedFormatter.FormatInt(n), backInt) != TOVR_S_SUCCESS ||
            backInt != n)
            ++failures;
        if (sharedParser.FormatStrToInt32_t(fullwidth) != 123) ++failures;
        if (i % 16 == 0) {
            // Through ICU's formatter (non-finite values) and a private copy with a setting.
            if (!std::isnan(sharedParser.FormatStrToDouble(sharedFormatter.FormatDouble(NAN))))
                ++failures;
            TOVRNumFormatter scientific(sharedFormatter);
            scientific.SetNotation(TOVRNumFormatter::NotationScientific);
            TOVRString const text = scientific.FormatDouble(1500.0);
            if (text.compareTo(TOVRString("1.5E3")) != 0) ++failures;
            try {
                sharedParser.FormatStrToDouble(TOVRString("1.5abc"));
                ++failures;
            } catch (TOVRException const&) {
            }
        }
    }
    return failures;
}

} // namespace

TEST(TOVRNumberThreads, EightThreadsFormatAndParseThroughTheSharedHandles) {
    TOVRNumFormatter const sharedFormatter("C");
    TOVRStrToNumFormatter const sharedParser("C");
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 8; ++t)
        threads.emplace_back(
            [&, t] { failures += RoundTrips(1000 + t, sharedFormatter, sharedParser); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    // No thread's setter reached the shared handle.
    EXPECT_EQ(TOVRNumFormatter("C").FormatDouble(1500.0).compareTo(TOVRString("1500")), 0);
}
