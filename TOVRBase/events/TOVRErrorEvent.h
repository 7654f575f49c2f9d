// TOVRErrorEvent: the event of an error (level 80): a formatted text, or a TOVRError whose own
// report it writes.
#ifndef TOVRERROREVENT_H
#define TOVRERROREVENT_H

#include "TOVMEvent.h"
#include "TOVRBaseExport.h"
#include "TOVRResult.h"

#include <cstdarg>

class TOVRError;
class TOVRString;

class TOVRBASE_EXPORT TOVRErrorEvent : public TOVMEvent {
public:
    // The text is printf-formatted (cut at 1023 characters); an empty result keeps no text, and
    // the report is then that of TOVRError::FAIL_ERROR, which these forms refer to.
    explicit TOVRErrorEvent(char const* format, ...) __attribute__((format(printf, 2, 3)));
    TOVRErrorEvent(va_list arguments, char const* format);
    // The text in the default narrow code page, '_' for what it cannot hold.
    explicit TOVRErrorEvent(TOVRString const& text);
    // No text: the report is the error's own. The event keeps a copy of the error, so that it
    // can be delivered after the caller's error is gone (a subclass is copied as its TOVRError
    // part).
    explicit TOVRErrorEvent(TOVRError const& error);
    ~TOVRErrorEvent() override;

    // "Error : " and the text, or the error's report when there is no text.
    void GetFormattedDescription(TOVROutputStream* stream) const override;
    // FAIL_ERROR for the text forms; for the error form, the event's copy of the caller's error.
    virtual TOVRError const& GetError() const;

    static void Fire(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static void Fire(TOVRString const& text);
    // Stores the file and line in the caller's error, raises an event for it and returns its
    // code as a result.
    static TOVRResult Fire(TOVRError& error, char const* sourceFile, int sourceLine);

private:
    char* _text;
    TOVRError const* _error; // FAIL_ERROR, or the event's own copy
};

#endif
