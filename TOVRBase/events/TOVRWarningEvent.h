// TOVRWarningEvent: the event of a warning (level 70).
#ifndef TOVRWARNINGEVENT_H
#define TOVRWARNINGEVENT_H

#include "TOVMEvent.h"
#include "TOVRBaseExport.h"

#include <cstdarg>

class TOVRBASE_EXPORT TOVRWarningEvent : public TOVMEvent {
public:
    // The text is printf-formatted (cut at 1023 characters); an empty result keeps no text.
    explicit TOVRWarningEvent(char const* format, ...) __attribute__((format(printf, 2, 3)));
    TOVRWarningEvent(va_list arguments, char const* format);
    // For texts beyond the usual buffer: formatted into length + 1 characters (a negative length
    // counts as 0) and kept even when empty.
    TOVRWarningEvent(va_list arguments, char const* format, int length);
    ~TOVRWarningEvent() override;

    // "Warning : " and the text.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    // A null format raises nothing.
    static void Fire(char const* format, ...) __attribute__((format(printf, 1, 2)));
    // Through the caller-sized form, length being its length.
    static void Fire(int length, char const* format, ...) __attribute__((format(printf, 2, 3)));

private:
    char* _text;
};

#endif
