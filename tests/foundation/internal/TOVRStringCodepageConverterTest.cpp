// The process's converter cache: one converter per code page whatever its spelling, names that
// fail are tried again, a bounded number of names remembered, one lock.
#include "TOVRStringCodepageConverter.h"
#include "TOVRUnicodeCodepageConverter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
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

TEST(TOVRStringCodepageConverter, SpellingsOfOneCodePageShareItsConverter) {
    TOVRStringCodepageConverter cache;
    // The default code page is UTF-8 here: null and the empty name are two more of its names.
    std::vector<char const*> const spellings = {nullptr, "",        "UTF-8", "utf-8",
                                                "UTF_8", "U-T-F-8", "utf8"};
    std::vector<void*> converters;
    for (char const* name : spellings)
        converters.push_back(cache.Open(name));
    EXPECT_EQ(std::set<void*>(converters.begin(), converters.end()).size(), 1u);
    EXPECT_NE(converters[0], nullptr);
    EXPECT_STREQ(TOVRUnicodeCodepageConverter::getName(converters[0]), "UTF-8");
    // Each spelling is a name of its own, found again; the code page has one converter.
    EXPECT_EQ(cache.Count(), static_cast<int>(spellings.size()));
    EXPECT_EQ(cache.ConverterCount(), 1);
    for (std::size_t i = 0; i < spellings.size(); ++i)
        EXPECT_EQ(cache.Open(spellings[i]), converters[i]);
    // Another code page has another converter.
    void* latin1 = cache.Open("latin1");
    EXPECT_NE(latin1, converters[0]);
    EXPECT_EQ(cache.Open("ISO-8859-1"), latin1);
    EXPECT_EQ(cache.ConverterCount(), 2);
}

// The k-th of many spellings of UTF-8: ICU ignores letter case and the dashes and underscores
// between the letters.
std::string SpellingOfUtf8(int k) {
    static char const* const kGaps[] = {"",    "-",   "_",   "--",  "-_",  "_-",  "__", "---",
                                        "--_", "-_-", "-__", "_--", "_-_", "__-", "___"};
    std::string name;
    char const letters[] = {'u', 't', 'f', '8'};
    for (int i = 0; i < 4; ++i) {
        char c = letters[i];
        if (i < 3 && (k >> i) % 2 == 1) c = static_cast<char>(c - 'a' + 'A');
        name += c;
        if (i < 3) {
            int const gap = (k >> (3 + 4 * i)) % 16;
            name += kGaps[gap % 15];
        }
    }
    return name;
}

TEST(TOVRStringCodepageConverter, EndlessSpellingsStayWithinBounds) {
    TOVRStringCodepageConverter cache;
    void* utf8 = cache.Open("UTF-8");
    std::set<std::string> names;
    int k = 0;
    for (; static_cast<int>(names.size()) < TOVRStringCodepageConverter::kMaxNames + 100; ++k) {
        std::string const name = SpellingOfUtf8(k);
        if (!names.insert(name).second) continue;
        ASSERT_EQ(cache.Open(name.c_str()), utf8) << name;
    }
    EXPECT_EQ(cache.Count(), TOVRStringCodepageConverter::kMaxNames);
    EXPECT_EQ(cache.ConverterCount(), 1);
    // Names beyond the bound are still served, each time, without being remembered.
    std::string late = SpellingOfUtf8(k);
    while (names.count(late) != 0)
        late = SpellingOfUtf8(++k);
    EXPECT_EQ(cache.Open(late.c_str()), utf8);
    EXPECT_EQ(cache.Open(late.c_str()), utf8);
    EXPECT_EQ(cache.Count(), TOVRStringCodepageConverter::kMaxNames);
}

TEST(TOVRStringCodepageConverter, LookupsTakeTheCacheMutex) {
    std::mutex& mutex = GetCodePageConverterCacheMutex();
    EXPECT_EQ(&mutex, &GetCodePageConverterCacheMutex());
    TOVRStringCodepageConverter cache;
    std::atomic<bool> opened{false};
    std::thread opener;
    {
        std::lock_guard<std::mutex> const held(mutex);
        opener = std::thread([&] {
            cache.Open("windows-1250");
            opened = true;
        });
        // The new name cannot be looked up while the test holds the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(opened.load());
    }
    opener.join();
    EXPECT_TRUE(opened.load());
    EXPECT_EQ(cache.Count(), 1);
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
