// TOVRVerboseEvent: the event of verbose progress output (level 30).
#ifndef TOVRVERBOSEEVENT_H
#define TOVRVERBOSEEVENT_H

#include "TOVMEvent.h"
#include "TOVRBaseExport.h"

#include <cstdarg>

class TOVRBASE_EXPORT TOVRVerboseEvent : public TOVMEvent {
public:
    // The text is printf-formatted (cut at 1023 characters); an empty result keeps no text.
    explicit TOVRVerboseEvent(char const* format, ...) __attribute__((format(printf, 2, 3)));
    TOVRVerboseEvent(va_list arguments, char const* format);
    ~TOVRVerboseEvent() override;

    // The text alone.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    static void Fire(char const* format, ...) __attribute__((format(printf, 1, 2)));

private:
    char* _text;
};

#endif
