// The stand-in kernel's per-thread values: each thread's copy starts at the initial value.
#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

TEST(SafeValue, EveryThreadStartsFromTheInitialValue) {
    safe_integer_type value(5);
    *value.address() = 9;
    int seen = 0;
    std::thread other([&] {
        seen = value;
        value = 11;
    });
    other.join();
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(value, 9);
}

TEST(SafeValue, ResolutionsArePerThread) {
    double const position = TOVresabs;
    double const fitting = TOVresfit;
    double const normal = TOVresnor;
    EXPECT_GT(position, 0.0);
    EXPECT_GT(fitting, 0.0);
    EXPECT_GT(normal, 0.0);
    TOVresabs = 2e-6;
    double otherPosition = 0;
    std::thread other([&] { otherPosition = TOVresabs; });
    other.join();
    EXPECT_EQ(otherPosition, position);
    EXPECT_EQ(*TOVresabs.address(), 2e-6);
    TOVresabs = position;
}

TEST(SafeValue, AddressesStayValidWhileMoreValuesAreRegistered) {
    safe_pointer_type<int> first(nullptr);
    int target = 0;
    first = &target;
    int** firstAddress = first.address();
    // Enough values to need more room in this thread.
    std::vector<std::unique_ptr<safe_floating_type>> more;
    for (int i = 0; i < 300; ++i) {
        more.push_back(std::make_unique<safe_floating_type>(i * 0.5));
        EXPECT_EQ(*more.back(), i * 0.5);
    }
    EXPECT_EQ(first.address(), firstAddress);
    EXPECT_EQ(*firstAddress, &target);
    EXPECT_EQ(*more[123], 61.5);
}

TEST(SafeValue, ThreadsKeepTheirOwnCopies) {
    safe_integer_type counter(0);
    std::vector<std::thread> threads;
    std::vector<int> results(8, -1);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000 + t; ++i)
                ++*counter.address();
            results[t] = counter;
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(results[t], 1000 + t);
    EXPECT_EQ(counter, 0);
}

TEST(SafeValue, CurveRefreshesAreCountedPerThread) {
    tovtesk_test::curve_init_counts const before = tovtesk_test::curve_inits();
    bs2_curve_init();
    bs3_curve_init();
    bs3_curve_init();
    bs3_surface_init();
    tovtesk_test::curve_init_counts const after = tovtesk_test::curve_inits();
    EXPECT_EQ(after.bs2_curve - before.bs2_curve, 1);
    EXPECT_EQ(after.bs3_curve - before.bs3_curve, 2);
    EXPECT_EQ(after.bs3_surface - before.bs3_surface, 1);
    tovtesk_test::curve_init_counts other;
    std::thread([&] { other = tovtesk_test::curve_inits(); }).join();
    EXPECT_EQ(other.bs2_curve + other.bs3_curve + other.bs3_surface, 0);
}
