// TOVRTrace: a printer switched on by category: a trace made for a category named in
// "TOVRLoggers" raises its texts, any other stays silent.
#ifndef TOVRTRACE_H
#define TOVRTRACE_H

#include "TOVRBaseExport.h"

// The event a trace text becomes; any other value raises nothing.
enum TOVRTraceLevel : int { TOVRTraceDebug = 1, TOVRTraceMessage = 2, TOVRTraceError = 3 };

class TOVRBASE_EXPORT TOVRTrace {
public:
    // Enabled when "TOVRLoggers" holds the category's text anywhere (so the empty category
    // whenever the variable holds any text); the variable is read only here.
    explicit TOVRTrace(char const* category);
    virtual ~TOVRTrace();
    TOVRTrace(TOVRTrace const&) = default;
    TOVRTrace& operator=(TOVRTrace const&) = default;

    // Formats the text (cut at the 1024-byte buffer, never indented) and raises a debug event,
    // a message event with its header or an error event. Nothing while disabled or for a null
    // format.
    void Printf(TOVRTraceLevel level, char const* format, ...)
        __attribute__((format(printf, 3, 4)));

    bool IsEnabled() const { return enabled; }

private:
    bool enabled;
};

#endif
