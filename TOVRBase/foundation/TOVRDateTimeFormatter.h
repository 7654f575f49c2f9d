// TOVRDateTimeFormatter: writes times as text and reads them back in the conventions of a locale,
// over a date-time formatter of the unicode services; "C" formatters share one handle.
#ifndef TOVRDATETIMEFORMATTER_H
#define TOVRDATETIMEFORMATTER_H

#include "TOVRBaseExport.h"
#include "TOVRString.h"

// Times are seconds since 1970-01-01 00:00 UTC, written and read in UTC unless a time zone is
// given. A locale name the services refuse, or a pattern or style they refuse, leaves the
// formatter without a handle: its operations then throw TOVRException.
class TOVRBASE_EXPORT TOVRDateTimeFormatter {
public:
    // The unicode services' styles, value for value.
    enum DateTimeStyle : int {
        StyleNone = -1,
        StyleFull = 0,
        StyleLong = 1,
        StyleMedium = 2,
        StyleShort = 3,
        StyleFullRelative = 128,
        StyleLongRelative = 129,
        StyleMediumRelative = 130,
        StyleShortRelative = 131,
    };

    // A name whose first character is 'C' (or a null name) takes the shared "C" handle, which
    // writes "1970-01-01 00:00:00"; any other name the locale's medium date and time.
    explicit TOVRDateTimeFormatter(char const* locale);
    // An ICU date-time pattern ("dd.MM.yyyy HH:mm"), narrow text in the default code page; always
    // a handle of its own, for "C" too.
    TOVRDateTimeFormatter(char const* locale, char const* pattern);
    // The locale's styles in the time zone timeZone (an ID such as "Europe/Paris"; null or empty:
    // UTC); always a handle of its own.
    TOVRDateTimeFormatter(DateTimeStyle dateStyle, DateTimeStyle timeStyle, char const* locale,
                          char const* timeZone);
    TOVRDateTimeFormatter(TOVRDateTimeFormatter const& other);
    TOVRDateTimeFormatter& operator=(TOVRDateTimeFormatter const& other);
    ~TOVRDateTimeFormatter();

    // The text of the time; the empty text when the services cannot make one.
    TOVRString FormatDateTimeToString(long t) const;
    // The time the whole text spells, in seconds, truncated toward zero; 0 for a text that spells
    // none and for a text without a string object.
    long FormatStringToDateTime(TOVRString const& text) const;

private:
    void* ICUpImpl;
};

#endif
