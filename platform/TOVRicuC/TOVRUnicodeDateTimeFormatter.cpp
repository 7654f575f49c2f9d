/*
 * Builds ICU date formatters into handles and uses them to write and read times. Each make
 * overload settles the locale, creates the ICU formatter and passes it to Wrap, which takes
 * ownership, sets UTC where asked, formats once as a test and returns the handle, or null. The two
 * Services methods then use the formatter under the handle's lock. Exceptions thrown on the way
 * become null, false or 0.
 */
#include "TOVRUnicodeDateTimeFormatterFactory.h"
#include "TOVRUnicodeDateTimeFormatterServices.h"

#include "TOVRicuCNumber.h"
#include "TOVRicuCString.h"

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>
#include <mutex>

using namespace tovricuc;
using Factory = TOVRUnicodeDateTimeFormatterFactory;
using Services = TOVRUnicodeDateTimeFormatterServices;

namespace {

// ICU's formatters keep a calendar that every format and parse changes: one thread at a time.
struct DateTimeFormat {
    // Mutable because handles are passed as const even though formatting has to lock them.
    mutable std::mutex lock;
    std::unique_ptr<icu::DateFormat> format;
};

DateTimeFormat const* AsFormat(void const* h) {
    return static_cast<DateTimeFormat const*>(h);
}

// Takes the formatter, in UTC unless it has a zone of its own; null when there is none or it
// cannot format (ICU takes any pattern, and refuses letters that are no fields only then).
void* Wrap(icu::DateFormat* made, bool utc) {
    // Owned from the first line, so the early returns, and an exception from the allocation below,
    // free the formatter.
    std::unique_ptr<icu::DateFormat> format(made);
    if (format == nullptr) return nullptr;
    // getGMT gives a zone that ICU owns, while adoptTimeZone takes ownership of its argument,
    // hence the clone.
    if (utc) format->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString probe;
    format->format(0.0, probe, nullptr, status);
    if (U_FAILURE(status)) return nullptr;
    // Strict: a text is a time only as the formatter would write it.
    format->setLenient(false);
    auto* h = new DateTimeFormat();
    h->format = std::move(format);
    return h;
}

bool IsStyle(int style) {
    // Values between the two ranges, such as 4 or 127, are refused, so the casts to EStyle in make
    // see only ICU's own styles.
    return style == Services::StyleNone ||
           (style >= Services::StyleFull && style <= Services::StyleShort) ||
           (style >= Services::StyleFullRelative && style <= Services::StyleShortRelative);
}

} // namespace

void* Factory::make(char const* locale) {
    LocaleKind const kind = ClassifyLocale(locale);
    if (kind == LocaleKind::Refused) return nullptr;
    try {
        if (kind == LocaleKind::C) {
            UErrorCode status = U_ZERO_ERROR;
            auto* format =
                new icu::SimpleDateFormat(u"yyyy-MM-dd HH:mm:ss", icu::Locale::getRoot(), status);
            if (U_FAILURE(status)) {
                delete format;
                return nullptr;
            }
            return Wrap(format, true);
        }
        icu::Locale const resolved = ResolveLocale(locale);
        if (resolved.isBogus()) return nullptr;
        return Wrap(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium,
                                                            icu::DateFormat::kMedium, resolved),
                    true);
    } catch (...) {
        return nullptr;
    }
}

void* Factory::make(char const* locale, void const* pattern) {
    LocaleKind const kind = ClassifyLocale(locale);
    if (kind == LocaleKind::Refused || pattern == nullptr) return nullptr;
    try {
        icu::Locale const resolved =
            kind == LocaleKind::C ? icu::Locale::getRoot() : ResolveLocale(locale);
        if (resolved.isBogus()) return nullptr;
        UErrorCode status = U_ZERO_ERROR;
        auto* format = new icu::SimpleDateFormat(View(*AsText(pattern)), resolved, status);
        if (U_FAILURE(status)) {
            delete format;
            return nullptr;
        }
        return Wrap(format, true);
    } catch (...) {
        return nullptr;
    }
}

void* Factory::make(int dateStyle, int timeStyle, char const* locale, void const* timeZone) {
    LocaleKind const kind = ClassifyLocale(locale);
    // With both styles StyleNone there would be neither a date nor a time to write.
    if (kind == LocaleKind::Refused || !IsStyle(dateStyle) || !IsStyle(timeStyle) ||
        (dateStyle == Services::StyleNone && timeStyle == Services::StyleNone))
        return nullptr;
    try {
        icu::Locale const resolved =
            kind == LocaleKind::C ? icu::Locale::getRoot() : ResolveLocale(locale);
        if (resolved.isBogus()) return nullptr;
        std::unique_ptr<icu::TimeZone> zone;
        Text const* zoneName = timeZone != nullptr ? AsText(timeZone) : nullptr;
        if (zoneName != nullptr && zoneName->length() > 0) {
            zone.reset(icu::TimeZone::createTimeZone(View(*zoneName)));
            // ICU answers an ID it does not know with its unknown zone, not with null, so the
            // comparison is what refuses a misspelt name.
            if (zone == nullptr || *zone == icu::TimeZone::getUnknown()) return nullptr;
        }
        icu::DateFormat* format = icu::DateFormat::createDateTimeInstance(
            static_cast<icu::DateFormat::EStyle>(dateStyle),
            static_cast<icu::DateFormat::EStyle>(timeStyle), resolved);
        // Released only when there is a formatter to adopt it; otherwise zone still frees it.
        if (format != nullptr && zone != nullptr) format->adoptTimeZone(zone.release());
        // Without a zone name Wrap must set UTC, or the formatter would keep the process's default
        // zone.
        return Wrap(format, zoneName == nullptr || zoneName->length() == 0);
    } catch (...) {
        return nullptr;
    }
}

void* Factory::makeCopy(void const* h) {
    if (h == nullptr) return nullptr;
    try {
        DateTimeFormat const* source = AsFormat(h);
        std::lock_guard<std::mutex> guard(source->lock);
        // Cloned under the lock, as another thread's format or parse may be changing the calendar;
        // false keeps the source's own zone instead of putting UTC over it.
        return Wrap(source->format->clone(), false);
    } catch (...) {
        return nullptr;
    }
}

void Factory::destroy(void*& h) {
    delete static_cast<DateTimeFormat*>(h);
    h = nullptr;
}

bool Services::FormatDateTimeToString(void const* h, void* text, long seconds) {
    if (h == nullptr || text == nullptr) return false;
    try {
        DateTimeFormat const* format = AsFormat(h);
        icu::UnicodeString s;
        UErrorCode status = U_ZERO_ERROR;
        {
            std::lock_guard<std::mutex> guard(format->lock);
            // UDate counts milliseconds: 86400 seconds become 86400000.0, which the "C" formatter
            // writes as 1970-01-02 00:00:00.
            format->format->format(static_cast<UDate>(seconds) * 1000.0, s, nullptr, status);
        }
        return U_SUCCESS(status) && !s.isBogus() && AsText(text)->Assign(s);
    } catch (...) {
        return false;
    }
}

long Services::FormatStringToDateTime(void const* h, void const* text) {
    if (h == nullptr || text == nullptr) return 0;
    try {
        DateTimeFormat const* format = AsFormat(h);
        Text const& t = *AsText(text);
        icu::ParsePosition position(0);
        UDate parsed = 0;
        {
            std::lock_guard<std::mutex> guard(format->lock);
            parsed = format->format->parse(View(t), position);
        }
        // The error index stays -1 on success, and the parse must end at the text's end:
        // "1970-01-01 00:00:01x" stops at 19 of 20 characters and gives 0. The magnitude limit
        // keeps the cast below within a 64-bit long.
        if (position.getErrorIndex() >= 0 || position.getIndex() != t.length() ||
            !std::isfinite(parsed) || std::fabs(parsed) > 9.2e18)
            return 0;
        return static_cast<long>(parsed);
    } catch (...) {
        return 0;
    }
}
