// TOVRDebugEvent: the event of debug output (level 10).
#ifndef TOVRDEBUGEVENT_H
#define TOVRDEBUGEVENT_H

#include "TOVMEvent.h"
#include "TOVRBaseExport.h"

#include <cstdarg>

class TOVRBASE_EXPORT TOVRDebugEvent : public TOVMEvent {
public:
    // The text is printf-formatted (cut at 1023 characters); an empty result keeps no text.
    explicit TOVRDebugEvent(char const* format, ...) __attribute__((format(printf, 2, 3)));
    TOVRDebugEvent(va_list arguments, char const* format);
    ~TOVRDebugEvent() override;

    // The text alone.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    static void Fire(char const* format, ...) __attribute__((format(printf, 1, 2)));

private:
    char* _text;
};

#endif
