// TOVRDateTimeFormatter: the shared "C" texts and who gets them, locales, patterns, styles and
// time zones, parsing back with truncation, refusals and the missing-handle exception, copies and
// threads.
#include "TOVRDateTimeFormatter.h"
#include "TOVRException.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::string Utf8(TOVRString const& text) {
    std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToUTF8Size()));
    text.convertToUTF8(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

TOVRString U8(char const* text) {
    return TOVRString(text, "UTF-8");
}

} // namespace

TEST(TOVRDateTimeFormatter, CFormattersWriteAndReadTheCText) {
    // Only the first character counts: all of these are the shared "C" formatter.
    for (char const* name : {"C", "C.UTF-8", "Canada", static_cast<char const*>(nullptr)}) {
        TOVRDateTimeFormatter const f(name);
        EXPECT_EQ(Utf8(f.FormatDateTimeToString(0)), "1970-01-01 00:00:00");
        EXPECT_EQ(Utf8(f.FormatDateTimeToString(1798261827)), "2026-12-26 05:10:27");
        EXPECT_EQ(f.FormatStringToDateTime(U8("2026-12-26 05:10:27")), 1798261827);
        EXPECT_EQ(f.FormatStringToDateTime(U8("1969-12-31 23:59:59")), -1);
    }
}

TEST(TOVRDateTimeFormatter, LocalesPatternsStylesAndZones) {
    TOVRDateTimeFormatter const us("en_US");
    std::string const text = Utf8(us.FormatDateTimeToString(86399));
    EXPECT_NE(text.find("Jan 1, 1970"), std::string::npos) << text;
    EXPECT_NE(text.find("11:59:59"), std::string::npos) << text;
    EXPECT_EQ(us.FormatStringToDateTime(us.FormatDateTimeToString(86399)), 86399);

    EXPECT_EQ(Utf8(TOVRDateTimeFormatter("C", "dd.MM.yyyy HH:mm").FormatDateTimeToString(86399)),
              "01.01.1970 23:59");
    EXPECT_EQ(Utf8(TOVRDateTimeFormatter("de_DE", "EEEE").FormatDateTimeToString(0)), "Donnerstag");

    using F = TOVRDateTimeFormatter;
    EXPECT_EQ(Utf8(F(F::StyleShort, F::StyleNone, "en_US", nullptr).FormatDateTimeToString(84600)),
              "1/1/70");
    EXPECT_EQ(
        Utf8(F(F::StyleShort, F::StyleNone, "en_US", "Europe/Paris").FormatDateTimeToString(84600)),
        "1/2/70");
    EXPECT_EQ(Utf8(F(F::StyleNone, F::StyleShort, "de_DE", "GMT+02:00").FormatDateTimeToString(0)),
              "02:00");
}

TEST(TOVRDateTimeFormatter, ParsesTheWholeTextInThousandthsTruncated) {
    TOVRDateTimeFormatter const millis("C", "yyyy-MM-dd HH:mm:ss.SSS");
    // The services answer -1500: a second and a half before 1970 is -1.
    EXPECT_EQ(millis.FormatStringToDateTime(U8("1969-12-31 23:59:58.500")), -1);
    EXPECT_EQ(millis.FormatStringToDateTime(U8("1970-01-01 00:00:01.999")), 1);
    TOVRDateTimeFormatter const c("C");
    for (char const* bad : {"", "garbage", "1970-01-01 00:00:00xyz", "1970-13-01 00:00:00"})
        EXPECT_EQ(c.FormatStringToDateTime(U8(bad)), 0) << bad;
    EXPECT_EQ(c.FormatStringToDateTime(TOVRString(static_cast<void*>(nullptr))), 0);
}

TEST(TOVRDateTimeFormatter, RefusedSettingsLeaveNoHandle) {
    using F = TOVRDateTimeFormatter;
    std::vector<F> refused;
    refused.emplace_back("!!");
    refused.emplace_back("C", "jjj");
    refused.emplace_back(F::StyleNone, F::StyleNone, "en_US", nullptr);
    refused.emplace_back(F::StyleShort, F::StyleShort, "en_US", "Mars/Olympus_Mons");
    refused.emplace_back(static_cast<F::DateTimeStyle>(7), F::StyleShort, "en_US", nullptr);
    for (F const& f : refused) {
        try {
            f.FormatDateTimeToString(0);
            ADD_FAILURE() << "no exception";
        } catch (TOVRException const& e) {
            EXPECT_EQ(Utf8(e.GetRequest()), "TOVRDateTimeFormatter::FormatDateTimeToString");
            EXPECT_EQ(Utf8(e.GetDiagnostic()), "TOVRDateTimeFormatter ICUpImpl is null. This "
                                               "internally-maintained pointer must never be null.");
            EXPECT_EQ(Utf8(e.GetAdvice()), "Contact Customer Support.");
            EXPECT_EQ(e.GetTOVRResult(), TOVR_E_FAILURE);
        }
        try {
            f.FormatStringToDateTime(U8("x"));
            ADD_FAILURE() << "no exception";
        } catch (TOVRException const& e) {
            EXPECT_EQ(Utf8(e.GetRequest()), "TOVRDateTimeFormatter::FormatStringToDateTime");
        }
    }
}

TEST(TOVRDateTimeFormatter, CopiesFormatAlike) {
    TOVRDateTimeFormatter const pattern("C", "HH:mm");
    TOVRDateTimeFormatter copy(pattern);
    TOVRDateTimeFormatter assigned("C");
    assigned = pattern;
    assigned = assigned;
    EXPECT_EQ(Utf8(copy.FormatDateTimeToString(3600)), "01:00");
    EXPECT_EQ(Utf8(assigned.FormatDateTimeToString(3600)), "01:00");
    TOVRDateTimeFormatter const c("C");
    TOVRDateTimeFormatter const sharedCopy(c);
    EXPECT_EQ(Utf8(sharedCopy.FormatDateTimeToString(0)), "1970-01-01 00:00:00");
    copy = TOVRDateTimeFormatter("!!");
    EXPECT_THROW(copy.FormatDateTimeToString(0), TOVRException);
}

TEST(TOVRDateTimeFormatter, TheSharedHandleServesThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&wrong, i] {
            for (long t = i; t < 200000; t += 997) {
                TOVRDateTimeFormatter const f("C");
                if (f.FormatStringToDateTime(f.FormatDateTimeToString(t)) != t) ++wrong[i];
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}
