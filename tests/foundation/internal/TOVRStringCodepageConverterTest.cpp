// The process's converter cache: one converter per name, names that fail are tried again.
#include "TOVRStringCodepageConverter.h"
#include "TOVRUnicodeCodepageConverter.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(TOVRStringCodepageConverter, SameNameGivesTheSameConverter) {
    TOVRStringCodepageConverter cache;
    void* first = cache.Open("ISO-8859-1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Open("ISO-8859-1"), first);
    EXPECT_EQ(cache.Count(), 1);
    // Another thread finds the same entry without its own memo of it.
    void* fromThread = nullptr;
    std::thread([&] { fromThread = cache.Open("ISO-8859-1"); }).join();
    EXPECT_EQ(fromThread, first);
}

TEST(TOVRStringCodepageConverter, NullEmptyAndCaseAreDifferentKeys) {
    TOVRStringCodepageConverter cache;
    void* byNull = cache.Open(nullptr);
    void* byEmpty = cache.Open("");
    void* upper = cache.Open("UTF-8");
    void* lower = cache.Open("utf-8");
    std::set<void*> const distinct = {byNull, byEmpty, upper, lower};
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(distinct.count(nullptr), 0u);
    EXPECT_EQ(cache.Count(), 4);
    EXPECT_STREQ(TOVRUnicodeCodepageConverter::getName(byNull), "UTF-8");
    EXPECT_EQ(cache.Open(nullptr), byNull);
    EXPECT_EQ(cache.Open("utf-8"), lower);
    EXPECT_EQ(cache.Open("UTF-8"), upper);
}

TEST(TOVRStringCodepageConverter, FailedNameIsNotRememberedAndFallsBackToTheDefault) {
    TOVRStringCodepageConverter cache;
    EXPECT_EQ(cache.Open("no-such-code-page"), nullptr);
    EXPECT_EQ(cache.Open("no-such-code-page"), nullptr);
    EXPECT_EQ(cache.Count(), 0);
    void* best = cache.GetBestCodepageConverter("no-such-code-page");
    EXPECT_EQ(best, cache.Open(nullptr));
    EXPECT_EQ(cache.Count(), 1);
    void* latin1 = cache.GetBestCodepageConverter("ISO-8859-1");
    EXPECT_EQ(latin1, cache.Open("ISO-8859-1"));
    EXPECT_NE(latin1, best);
}

TEST(TOVRStringCodepageConverter, CachesAreKeptApart) {
    TOVRStringCodepageConverter one;
    void* a = one.Open("Shift_JIS");
    {
        TOVRStringCodepageConverter two;
        void* b = two.Open("Shift_JIS");
        EXPECT_NE(a, b);
        EXPECT_EQ(one.Open("Shift_JIS"), a);
        EXPECT_EQ(two.Open("Shift_JIS"), b);
    }
    TOVRStringCodepageConverter three;
    EXPECT_NE(three.Open("Shift_JIS"), a);
    EXPECT_EQ(one.Open("Shift_JIS"), a);
}

TEST(TOVRStringCodepageConverter, ThreadsOpeningOneNameCacheItOnce) {
    TOVRStringCodepageConverter cache;
    std::vector<void*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                seen[t] = cache.Open(i % 2 == 0 ? "windows-1252" : "EUC-JP");
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(std::set<void*>(seen.begin(), seen.end()).size(), 1u);
}

TEST(TOVRStringCodepageConverter, InstanceIsOneForTheProcess) {
    EXPECT_EQ(&TOVRStringCodepageConverter::Instance(), &TOVRStringCodepageConverter::Instance());
    void* utf8 = TOVRStringCodepageConverter::Instance().Open("UTF-8");
    EXPECT_NE(utf8, nullptr);
    EXPECT_EQ(TOVRStringCodepageConverter::Instance().Open("UTF-8"), utf8);
}
