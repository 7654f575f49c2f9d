/*
 * Breaks a time down in UTC, formats it with strftime_l in the "C" locale and, for the numeric
 * form, takes the result apart and puts it together in another order. File times are first turned
 * into seconds and then follow the same path. Each function writes out only once its checks have
 * passed, so a failure leaves the caller's string alone.
 */
#include "TOVRDate.h"

#include "TOVRCLocale.h"
#include "TOVRStringTokenizer.h"

#include <ctime>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

namespace {

bool IsEmpty(TOVRString const& text) {
    return text.getImpl() == nullptr || text.length() == 0;
}

} // namespace

TOVRResult TOVRDate::FormatDate(long t, TOVRString& out, int utc, bool numeric) {
    TOVRResult result = TOVR_E_FAILURE;
    std::time_t const time = static_cast<std::time_t>(t);
    std::tm parts{};
    // Never freed: formatting at exit still finds it.
    locale_t const c = TOVRCLocale();
    if (gmtime_r(&time, &parts) == nullptr) return result;
    char buffer[256];
    TOVRString text;
    if (numeric) {
        // "%F" gives "2026-12-26", whose three tokens are rejoined as "12/26/2026". A return of 0
        // means the buffer holds no usable text.
        if (strftime_l(buffer, sizeof buffer, "%F", &parts, c) == 0) return result;
        TOVRStringTokenizer const tokens(TOVRString(buffer, nullptr), L'-');
        TOVRString year, month, day;
        if (tokens.GetTokenCount() != 3 || tokens.GetToken(0, year) != TOVR_S_SUCCESS ||
            tokens.GetToken(1, month) != TOVR_S_SUCCESS ||
            tokens.GetToken(2, day) != TOVR_S_SUCCESS)
            return result;
        TOVRString const slash(L"/");
        text = month + slash + day + slash + year;
    } else {
        if (strftime_l(buffer, sizeof buffer, "%A, %B %d, %Y %H %M %S", &parts, c) == 0)
            return result;
        text = TOVRString(buffer, nullptr);
    }
    // This only adds the label; the time is in UTC with or without it. Values other than 1 add
    // nothing.
    if (utc == 1) text += TOVRString(L" UTC");
    out = text;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRDate::FormatDate(FILETIME const& fileTime, TOVRString& out, int utc, bool numeric) {
    // The halves are joined by shifting: a high half of 1 and a low half of 0 make 4294967296
    // ticks.
    std::uint64_t const ticks =
        (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    // Unsigned throughout: a file time before 1970 wraps to the negative seconds it stands for.
    std::uint64_t const seconds = ticks / 10000000u - 11644473600u;
    // 116444736010000000 ticks are 11644473601 seconds since 1601, which leaves 1 here. Parts of a
    // second are dropped.
    return FormatDate(static_cast<long>(seconds), out, utc, numeric);
}

TOVRResult TOVRDate::GetMonthStr(int month, TOVRString& out) {
    static wchar_t const* const names[] = {L"JAN", L"FEB", L"MAR", L"APR", L"MAY", L"JUN",
                                           L"JUL", L"AUG", L"SEP", L"OCT", L"NOV", L"DEC"};
    TOVRResult result = TOVR_E_FAILURE;
    if (month < 1 || month > 12) return result;
    out = TOVRString(names[month - 1]);
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRDate::FormatDate(TOVRString const& a, TOVRString const& b, TOVRString const& c,
                                TOVRString& out) {
    TOVRResult result = TOVR_E_FAILURE;
    if (IsEmpty(a) || IsEmpty(b) || IsEmpty(c)) return result;
    TOVRString const space(L" ");
    out = b + space + a + space + c;
    result = TOVR_S_SUCCESS;
    return result;
}
