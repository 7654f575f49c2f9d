// TOVRDate: the numeric and long forms, the UTC mark, file times, the process's time locale left
// alone (also while other threads read it), dates that cannot be split, months and joined parts.
#include "TOVRDate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <clocale>
#include <string>
#include <thread>
#include <vector>

namespace {

// The reported size has to leave room for the terminator, since the return reads the buffer as
// zero-terminated text.
std::string Utf8(TOVRString const& text) {
    std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToUTF8Size()));
    text.convertToUTF8(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

std::string Format(long t, int utc, bool numeric) {
    TOVRString out;
    EXPECT_EQ(TOVRDate::FormatDate(t, out, utc, numeric), TOVR_S_SUCCESS) << t;
    return Utf8(out);
}

// Sets LC_TIME for the test's scope, to a locale with other day names when there is one.
class TimeLocale {
public:
    // A null name only queries. The answer is copied into a string because later setlocale calls
    // may overwrite the returned text.
    TimeLocale() : _saved(std::setlocale(LC_TIME, nullptr)) {
        // Stops at the first locale the machine has; a failed call leaves the current one in
        // place, so the name is asked for again afterwards.
        for (char const* name : {"de_DE.UTF-8", "de_DE.utf8", "C.UTF-8", "C.utf8", "POSIX"})
            if (std::setlocale(LC_TIME, name) != nullptr) break;
        _name = std::setlocale(LC_TIME, nullptr);
    }
    ~TimeLocale() { std::setlocale(LC_TIME, _saved.c_str()); }
    std::string const& Name() const { return _name; }

private:
    std::string _saved;
    std::string _name;
};

} // namespace

TEST(TOVRDate, NumericAndLongForms) {
    struct Case {
        long t;
        int utc;
        bool numeric;
        char const* text;
    } const cases[] = {
        {0, 0, true, "01/01/1970"},
        {0, 1, true, "01/01/1970 UTC"},
        {0, 2, true, "01/01/1970"},
        {86399, 0, false, "Thursday, January 01, 1970 23 59 59"},
        {86399, 1, false, "Thursday, January 01, 1970 23 59 59 UTC"},
        {1798261827, 0, false, "Saturday, December 26, 2026 05 10 27"},
        {1798261827, 0, true, "12/26/2026"},
        {-1, 0, true, "12/31/1969"},
        {253402300800L, 0, true, "01/01/10000"},
    };
    // Only the value 1 adds the mark in these cases; 2 behaves like 0. The table also crosses the
    // edges: -1 is the last second of 1969, and 253402300800 the first of year 10000, whose year
    // takes five digits.
    for (Case const& c : cases)
        EXPECT_EQ(Format(c.t, c.utc, c.numeric), c.text);
}

TEST(TOVRDate, FileTimesCountFrom1601) {
    // Splits a 64-bit count of 100-nanosecond ticks into low and high halves. 116444736000000000
    // ticks lie between 1601 and 1970, and 864000000000 make one day.
    auto fileTime = [](std::uint64_t ticks) {
        return FILETIME{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    };
    TOVRString out;
    EXPECT_EQ(TOVRDate::FormatDate(fileTime(116444736000000000ULL), out, 0, false), TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "Thursday, January 01, 1970 00 00 00");
    EXPECT_EQ(TOVRDate::FormatDate(fileTime(116444736000000000ULL + 864000000000ULL), out, 1, true),
              TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "01/02/1970 UTC");
    EXPECT_EQ(TOVRDate::FormatDate(fileTime(0), out, 0, true), TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "01/01/1601");
}

TEST(TOVRDate, DatesThatCannotBeBrokenDownOrSplitFail) {
    // A year before 0 is written with a sign: no three parts. A time beyond every year fails in
    // the break-down.
    for (long t : {-62167219200L - 86400L * 400, LONG_MAX, LONG_MIN}) {
        // The earlier text must survive a failure, so nothing, not even the mark asked for here,
        // may be written before the date is known to be good.
        TOVRString out(L"kept");
        EXPECT_EQ(TOVRDate::FormatDate(t, out, 1, true), TOVR_E_FAILURE) << t;
        EXPECT_EQ(Utf8(out), "kept");
    }
}

TEST(TOVRDate, TheProcessTimeLocaleIsNeitherUsedNorChanged) {
    TimeLocale const locale;
    // English names are expected whatever locale was found above.
    EXPECT_EQ(Format(86399, 0, false), "Thursday, January 01, 1970 23 59 59");
    EXPECT_EQ(std::setlocale(LC_TIME, nullptr), locale.Name());
    // Another thread that reads the locale all the while never sees it switched.
    std::atomic<bool> done{false};
    std::atomic<int> switched{0};
    // Works on this function's locals by reference, so it must be joined before they go away, and
    // before the final count is read.
    std::thread watcher([&] {
        while (!done.load())
            if (locale.Name() != std::setlocale(LC_TIME, nullptr)) switched.fetch_add(1);
    });
    // Alternates both forms over 20000 consecutive days, since the long form needs the day and
    // month names a locale could supply.
    for (int i = 0; i < 20000; ++i)
        Format(i * 86400L, 1, i % 2 == 0);
    done = true;
    watcher.join();
    EXPECT_EQ(switched.load(), 0);
}

TEST(TOVRDate, MonthsAndJoinedParts) {
    TOVRString out(L"kept");
    // Months count from 1 to 12; the values just outside fail and leave the output alone.
    EXPECT_EQ(TOVRDate::GetMonthStr(0, out), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRDate::GetMonthStr(13, out), TOVR_E_FAILURE);
    EXPECT_EQ(Utf8(out), "kept");
    EXPECT_EQ(TOVRDate::GetMonthStr(5, out), TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "MAY");
    EXPECT_EQ(TOVRDate::GetMonthStr(12, out), TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "DEC");

    // Parts go in as day, month, year but come out with the month first.
    EXPECT_EQ(TOVRDate::FormatDate(TOVRString(L"26"), TOVRString(L"DEC"), TOVRString(L"2026"), out),
              TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "DEC 26 2026");
    for (int empty = 0; empty < 3; ++empty) {
        TOVRString parts[3] = {TOVRString(L"26"), TOVRString(L"DEC"), TOVRString(L"2026")};
        // Each round blanks a different part, so one missing part is enough to fail.
        parts[empty] = TOVRString();
        TOVRString kept(L"kept");
        EXPECT_EQ(TOVRDate::FormatDate(parts[0], parts[1], parts[2], kept), TOVR_E_FAILURE);
        EXPECT_EQ(Utf8(kept), "kept");
    }
}
