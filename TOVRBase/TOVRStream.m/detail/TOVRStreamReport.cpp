#include "TOVRStreamReport.h"

#include "TOVMEvent.h"
#include "TOVMEventBus.h"
#include "TOVRReport.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace {

constexpr int kTextSize = 4096;

} // namespace

// The formatted text of the calling function's arguments, bounded.
#define TOVR_FORMAT_REPORT(text, format)                                                           \
    char text[kTextSize];                                                                          \
    do {                                                                                           \
        va_list args;                                                                              \
        va_start(args, format);                                                                    \
        if (std::vsnprintf(text, sizeof text, format, args) < 0) text[0] = '\0';                   \
        va_end(args);                                                                              \
    } while (false)

// Errors and messages take the foundation's reports; the foundation has no warning report, so a
// warning goes out the same way, as a bare event of the warning's name and level.
void TOVRStreamReport::Warning(char const* format, ...) {
    TOVR_FORMAT_REPORT(text, format);
    (void)text;
    TOVMEventBus::Fire(std::make_unique<TOVMEvent>("TOVRWarningEvent", TOVREventLevel::Warning));
}

void TOVRStreamReport::Info(char const* format, ...) {
    TOVR_FORMAT_REPORT(text, format);
    TOVRReport::Message(text);
}

void TOVRStreamReport::Error(char const* format, ...) {
    TOVR_FORMAT_REPORT(text, format);
    TOVRReport::Error(text);
}
