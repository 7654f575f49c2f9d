// TOVRAssertEvent: the event of a failed assertion (level 90).
#ifndef TOVRASSERTEVENT_H
#define TOVRASSERTEVENT_H

#include "TOVMEvent.h"
#include "TOVRBaseExport.h"

#include <cstdarg>

class TOVRBASE_EXPORT TOVRAssertEvent : public TOVMEvent {
public:
    // The text is printf-formatted (cut at 1023 characters); an empty result keeps no text.
    explicit TOVRAssertEvent(char const* format, ...) __attribute__((format(printf, 2, 3)));
    TOVRAssertEvent(va_list arguments, char const* format);
    ~TOVRAssertEvent() override;

    // "Assert : " and the text.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    static void Fire(char const* format, ...) __attribute__((format(printf, 1, 2)));

private:
    char* _text;
};

#endif
