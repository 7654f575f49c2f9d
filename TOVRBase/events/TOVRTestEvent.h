// TOVRTestEvent: the event of test output (level 20), which test runs compare.
#ifndef TOVRTESTEVENT_H
#define TOVRTESTEVENT_H

#include "TOVMEvent.h"
#include "TOVRBaseExport.h"

#include <cstdarg>

class TOVRBASE_EXPORT TOVRTestEvent : public TOVMEvent {
public:
    // The text is printf-formatted (cut at 1023 characters); an empty result keeps no text.
    explicit TOVRTestEvent(char const* format, ...) __attribute__((format(printf, 2, 3)));
    TOVRTestEvent(va_list arguments, char const* format);
    ~TOVRTestEvent() override;

    // The text alone.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    static void Fire(char const* format, ...) __attribute__((format(printf, 1, 2)));

private:
    char* _text;
};

#endif
