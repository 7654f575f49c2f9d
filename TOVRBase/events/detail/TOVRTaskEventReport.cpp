/*
 * Writes the dash-framed result block of a task report through the caller's formatter, and builds
 * a date text from the fields as given, with no normalizing and no shared buffer.
 */
#include "TOVRTaskEventReport.h"

#include "TOVRStreamFormatter.h"

#include <cstdio>

namespace tovrevents {

void WriteDashLine(TOVRStreamFormatter& f) {
    f << "--------------------------------------------------------------------------------"
      << f.endline;
}

void WriteTaskResultLines(TOVRStreamFormatter& f, char const* eventName, TOVRResult const& result) {
    WriteDashLine(f);
    if (eventName != nullptr) f << eventName;
    f << " Result : " << result.GetMessage() << f.endline;
    WriteDashLine(f);
}

namespace {

// The three letters of a name, or the number when it lies outside the table.
std::string Abbreviation(char const* const* names, int count, int index) {
    // The range check comes first because a caller's time may hold any index; 12 as a month would
    // read past the table.
    if (index >= 0 && index < count) return names[index];
    return std::to_string(index);
}

} // namespace

std::string AsctimeText(std::tm const& time) {
    static char const* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static char const* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string const day = Abbreviation(days, 7, time.tm_wday);
    std::string const month = Abbreviation(months, 12, time.tm_mon);
    // Enough for any field values: at their widest, signs included, they take 66 characters and
    // the terminator.
    char text[96];
    // The year is added as long long, so a huge tm_year cannot overflow; 124 prints as 2024.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %lld\n", day.c_str(),
                  month.c_str(), time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec,
                  1900LL + time.tm_year);
    return text;
}

} // namespace tovrevents
