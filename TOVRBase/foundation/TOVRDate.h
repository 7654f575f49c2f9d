// TOVRDate: fixed English texts of times in UTC (the dates that headers and reports print), the
// three-letter month abbreviations, and a date joined from its three parts.
#ifndef TOVRDATE_H
#define TOVRDATE_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <cstdint>

#if !defined(_WIN32)
// A count of 100-nanosecond intervals since 1601-01-01 00:00 UTC, in two halves, low half first.
struct TOVRBASE_EXPORT FILETIME {
    std::uint32_t dwLowDateTime;
    std::uint32_t dwHighDateTime;
};
#endif

// The texts are those of the "C" conventions whatever the process's locale, which is neither
// read nor changed, so any thread may format at any time.
class TOVRBASE_EXPORT TOVRDate {
public:
    // The time t, seconds since 1970-01-01 00:00 UTC: numeric "12/26/2026" (month/day/year), or
    // long "Saturday, December 26, 2026 05 10 27" (hours, minutes and seconds apart); utc equal to
    // 1 appends " UTC". TOVR_E_FAILURE, out unchanged, for a time that cannot be broken down or
    // whose date does not split into year, month and day (a year before 0).
    static TOVRResult FormatDate(long t, TOVRString& out, int utc, bool numeric);
    // The same for the time of a file time.
    static TOVRResult FormatDate(FILETIME const& fileTime, TOVRString& out, int utc, bool numeric);
    // "JAN" to "DEC" for 1 to 12; TOVR_E_FAILURE, out unchanged, for any other month.
    static TOVRResult GetMonthStr(int month, TOVRString& out);
    // b + " " + a + " " + c ('26', 'DEC', '2026' give "DEC 26 2026"); TOVR_E_FAILURE, out
    // unchanged, when any part is empty.
    static TOVRResult FormatDate(TOVRString const& a, TOVRString const& b, TOVRString const& c,
                                 TOVRString& out);
};

#endif
