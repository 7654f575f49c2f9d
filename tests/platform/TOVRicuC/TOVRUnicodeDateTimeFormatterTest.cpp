// The date-time services against ICU's own formatters: the "C" text, the locales' styles in UTC or
// a given zone, patterns, parsing in milliseconds, copies and refusals.
#include "IcuTestSupport.h"
#include "TOVRUnicodeDateTimeFormatterFactory.h"
#include "TOVRUnicodeDateTimeFormatterServices.h"
#include "TOVRUnicodeStringServices.h"

#include <gtest/gtest.h>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <string>
#include <vector>

using Factory = TOVRUnicodeDateTimeFormatterFactory;
using Services = TOVRUnicodeDateTimeFormatterServices;

namespace {

// Takes over a finished handle, as the tests use several overloads of make as well as makeCopy.
// The handle may be null when make refuses, which destroy accepts.
struct Formatter {
    explicit Formatter(void* handle) : h(handle) {}
    ~Formatter() { Factory::destroy(h); }
    Formatter(Formatter const&) = delete;
    Formatter& operator=(Formatter const&) = delete;
    void* h;
};

// Takes seconds since 1970, while Parse below gives milliseconds. A failure becomes the text
// "<failed>", which no expected date equals, so it shows up in the comparison.
std::string Format(void* h, long seconds) {
    Str text(TOVRUnicodeStringFactory::make());
    if (!Services::FormatDateTimeToString(h, text.h, seconds)) return "<failed>";
    // The measured size leaves out the terminator, hence the extra byte; the returned string is
    // then built up to that zero.
    int const n = TOVRUnicodeStringServices::getAsUTF8size(text.h) + 1;
    std::vector<char> buffer(static_cast<std::size_t>(n));
    TOVRUnicodeStringServices::getAsUTF8(text.h, buffer.data(), n);
    return buffer.data();
}

// The result 0 stands for a refused text, but it is also the valid time 1970-01-01 00:00:00.
// Successful parses are therefore checked with other dates.
long Parse(void* h, char const* utf8) {
    Str text(TOVRUnicodeStringFactory::make(utf8, "UTF-8"));
    return Services::FormatStringToDateTime(h, text.h);
}

// Builds the expected text straight from ICU, so the tests need not spell out locale data that may
// differ between ICU releases.
std::string Icu(icu::DateFormat::EStyle date, icu::DateFormat::EStyle time, char const* locale,
                char16_t const* zone, double seconds) {
    std::unique_ptr<icu::DateFormat> f(
        icu::DateFormat::createDateTimeInstance(date, time, icu::Locale(locale)));
    // adoptTimeZone takes ownership of the new zone, so it must not be deleted here.
    f->adoptTimeZone(icu::TimeZone::createTimeZone(zone));
    icu::UnicodeString s;
    // ICU counts dates in milliseconds as a double, hence the factor 1000 on the seconds.
    f->format(seconds * 1000.0, s);
    std::string out;
    return s.toUTF8String(out);
}

} // namespace

TEST(TOVRUnicodeDateTimeFormatter, TheCFormatterWritesAndReadsIsoLikeTexts) {
    for (char const* name : {"C", "POSIX", "C.UTF-8"}) {
        Formatter c(Factory::make(name));
        ASSERT_NE(c.h, nullptr) << name;
        EXPECT_EQ(Format(c.h, 0), "1970-01-01 00:00:00");
        // One second before 1970 has to borrow through every field, which a division rounding
        // toward zero would get wrong.
        EXPECT_EQ(Format(c.h, -1), "1969-12-31 23:59:59");
        EXPECT_EQ(Parse(c.h, "2026-12-26 05:10:27"), 1798261827000L);
        // The whole text must be used up: a single trailing space is enough for a refusal.
        EXPECT_EQ(Parse(c.h, "2026-12-26 05:10:27 "), 0);
        // A lenient parser would roll 30 February over to 2 March; here it has to fail.
        EXPECT_EQ(Parse(c.h, "2026-02-30 05:10:27"), 0) << "strict";
    }
}

TEST(TOVRUnicodeDateTimeFormatter, LocalesAndStylesAreIcus) {
    Formatter us(Factory::make("en_US"));
    // With only a locale given, the formatter uses the medium styles for date and time, and GMT
    // rather than the machine's zone.
    EXPECT_EQ(Format(us.h, 1798261827),
              Icu(icu::DateFormat::kMedium, icu::DateFormat::kMedium, "en_US", u"GMT", 1798261827));
    Str paris(TOVRUnicodeStringFactory::make("Europe/Paris", "UTF-8"));
    Formatter full(Factory::make(Services::StyleFull, Services::StyleShort, "fr_FR", paris.h));
    EXPECT_EQ(Format(full.h, 1798261827), Icu(icu::DateFormat::kFull, icu::DateFormat::kShort,
                                              "fr_FR", u"Europe/Paris", 1798261827));
    // The copy must keep styles, locale and zone alike; losing the Paris zone would move the time
    // by an hour.
    Formatter copy(Factory::makeCopy(full.h));
    EXPECT_EQ(Format(copy.h, 1798261827), Format(full.h, 1798261827));
    Str pattern(TOVRUnicodeStringFactory::make("EEE d MMM yyyy", "UTF-8"));
    Formatter de(Factory::make("de_DE", pattern.h));
    EXPECT_EQ(Format(de.h, 0), "Do. 1 Jan. 1970");
    // The pattern has no time fields, so the parsed day starts at midnight GMT: one day after the
    // epoch is 24 * 3600 * 1000 = 86400000.
    EXPECT_EQ(Parse(de.h, "Fr. 2 Jan. 1970"), 86400000L);
}

TEST(TOVRUnicodeDateTimeFormatter, RefusesWhatCannotFormat) {
    // 'j' is a letter for ICU skeletons, not for date patterns, so this text cannot serve as a
    // pattern.
    Str bad(TOVRUnicodeStringFactory::make("jjj", "UTF-8"));
    Str mars(TOVRUnicodeStringFactory::make("Mars/Olympus_Mons", "UTF-8"));
    EXPECT_EQ(Factory::make(nullptr), nullptr);
    EXPECT_EQ(Factory::make("bad name!"), nullptr);
    EXPECT_EQ(Factory::make("C", bad.h), nullptr);
    EXPECT_EQ(Factory::make("C", nullptr), nullptr);
    // Without a date style and a time style there would be nothing to write, so no handle is made.
    EXPECT_EQ(Factory::make(Services::StyleNone, Services::StyleNone, "en_US", nullptr), nullptr);
    EXPECT_EQ(Factory::make(4, Services::StyleShort, "en_US", nullptr), nullptr);
    EXPECT_EQ(Factory::make(Services::StyleShort, Services::StyleShort, "en_US", mars.h), nullptr);
    EXPECT_EQ(Factory::makeCopy(nullptr), nullptr);
    Str text(TOVRUnicodeStringFactory::make());
    EXPECT_FALSE(Services::FormatDateTimeToString(nullptr, text.h, 0));
    EXPECT_EQ(Services::FormatStringToDateTime(nullptr, text.h), 0);
    // Destroying a null handle must be harmless, since Formatter does so whenever make has
    // refused.
    void* none = nullptr;
    Factory::destroy(none);
}
