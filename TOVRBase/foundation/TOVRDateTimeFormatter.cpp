/*
 * Wraps a formatter handle, ICUpImpl, that the factory makes and the services use to turn times
 * into text and back. The constructor with only a locale may take the shared handle in
 * g_pCFormatter instead of making one. Copies and releases go through g_pCFormatter for every
 * handle, wherever it came from.
 */
#include "TOVRDateTimeFormatter.h"

#include "TOVRMissingImpl.h"
#include "TOVRSharedCHandle.h"
#include "TOVRUnicodeDateTimeFormatterFactory.h"
#include "TOVRUnicodeDateTimeFormatterServices.h"

#include <type_traits>
#include <utility>

using Factory = TOVRUnicodeDateTimeFormatterFactory;
using Services = TOVRUnicodeDateTimeFormatterServices;

// Stops the build, naming the style, when a style has different numbers in the two enumerations.
#define TOVR_SAME_STYLE(name)                                                                      \
    static_assert(                                                                                 \
        static_cast<int>(TOVRDateTimeFormatter::name) == static_cast<int>(Services::name), #name)
TOVR_SAME_STYLE(StyleNone);
TOVR_SAME_STYLE(StyleFull);
TOVR_SAME_STYLE(StyleLong);
TOVR_SAME_STYLE(StyleMedium);
TOVR_SAME_STYLE(StyleShort);
TOVR_SAME_STYLE(StyleFullRelative);
TOVR_SAME_STYLE(StyleLongRelative);
TOVR_SAME_STYLE(StyleMediumRelative);
TOVR_SAME_STYLE(StyleShortRelative);
#undef TOVR_SAME_STYLE

namespace {

// Constant-initialised: usable by any file's load-time objects, whatever runs first.
TOVRSharedCHandle<Factory> g_pCFormatter;
// With no destructor to run at exit, a formatter destroyed late can still call Give on it.
static_assert(std::is_trivially_destructible<TOVRSharedCHandle<Factory>>::value,
              "outlives every file's objects");

TOVRSharedCHandleKeeper<Factory> const g_cFormatterKeeper(g_pCFormatter);

} // namespace

TOVRDateTimeFormatter::TOVRDateTimeFormatter(char const* locale) : ICUpImpl(nullptr) {
    // Only the first character is looked at: "C", "C.UTF-8" and "Canada" all share the handle.
    if (locale == nullptr || locale[0] == 'C')
        ICUpImpl = g_pCFormatter.Take();
    else
        ICUpImpl = Factory::make(locale);
}

// Goes to the factory for every locale, "C" included, since the shared handle knows nothing of
// this pattern.
TOVRDateTimeFormatter::TOVRDateTimeFormatter(char const* locale, char const* pattern)
    : ICUpImpl(nullptr) {
    TOVRString const text(pattern, nullptr);
    ICUpImpl = Factory::make(locale, text.getImpl());
}

TOVRDateTimeFormatter::TOVRDateTimeFormatter(DateTimeStyle dateStyle, DateTimeStyle timeStyle,
                                             char const* locale, char const* timeZone)
    : ICUpImpl(nullptr) {
    TOVRString const text(timeZone, nullptr);
    ICUpImpl = Factory::make(dateStyle, timeStyle, locale, text.getImpl());
}

TOVRDateTimeFormatter::TOVRDateTimeFormatter(TOVRDateTimeFormatter const& other)
    : ICUpImpl(nullptr) {
    ICUpImpl = g_pCFormatter.Copy(other.ICUpImpl);
}

TOVRDateTimeFormatter& TOVRDateTimeFormatter::operator=(TOVRDateTimeFormatter const& other) {
    if (this != &other) {
        // The copy is made first, so if that throws this object keeps its handle. After the swap
        // the old handle belongs to copy, whose destructor gives it back.
        TOVRDateTimeFormatter copy(other);
        std::swap(ICUpImpl, copy.ICUpImpl);
    }
    return *this;
}

TOVRDateTimeFormatter::~TOVRDateTimeFormatter() {
    g_pCFormatter.Give(ICUpImpl);
}

TOVRString TOVRDateTimeFormatter::FormatDateTimeToString(long t) const {
    void* h = TOVRCheckedImpl(ICUpImpl, TOVRMissingImplClass::DateTimeFormatter,
                              L"TOVRDateTimeFormatter::FormatDateTimeToString");
    TOVRString result;
    // If the result string has no implementation to write into, it is returned as it is, without
    // formatting.
    if (result.getImpl() != nullptr) Services::FormatDateTimeToString(h, result.getImpl(), t);
    return result;
}

long TOVRDateTimeFormatter::FormatStringToDateTime(TOVRString const& text) const {
    void* h = TOVRCheckedImpl(ICUpImpl, TOVRMissingImplClass::DateTimeFormatter,
                              L"TOVRDateTimeFormatter::FormatStringToDateTime");
    if (text.getImpl() == nullptr) return 0;
    // The division by 1000 drops the fraction towards zero: 1999 gives 1. A return of 0 can thus
    // also come from a small value, not only from a text without an implementation.
    return Services::FormatStringToDateTime(h, text.getImpl()) / 1000;
}
