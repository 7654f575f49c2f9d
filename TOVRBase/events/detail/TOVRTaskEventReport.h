// The pieces of the task events' reports: the dash line, the result block that ends a stage of a
// log, and the finish time in the layout of the C library's asctime.
#ifndef TOVRTASKEVENTREPORT_H
#define TOVRTASKEVENTREPORT_H

#include "TOVRResult.h"
#include "TOVRStreamFormatter.h"

#include <ctime>
#include <string>

namespace tovrevents {

// 80 '-' and the end of line.
void WriteDashLine(TOVRStreamFormatter& f);
// A dash line, eventName + " Result : " + the result's message, a dash line.
void WriteTaskResultLines(TOVRStreamFormatter& f, char const* eventName, TOVRResult const& result);
// "Www Mmm dd hh:mm:ss yyyy\n", as asctime writes it, made here for every time, an all-zero one
// included ("Sun Jan  0 00:00:00 1900\n"): asctime's own buffer is shared by every thread, and
// a date it cannot hold is undefined for it. Fields outside their ranges are written as numbers.
std::string AsctimeText(std::tm const& time);

} // namespace tovrevents

#endif
