// TOVRError: one error of a translation (a result code, an optional description and where it was
// raised), and the printf-style raiser of error events that the whole library reports through.
#ifndef TOVRERROR_H
#define TOVRERROR_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

class TOVROutputStream;

class TOVRBASE_EXPORT TOVRError {
public:
    // TOVR_E_FAILURE.
    TOVRError();
    explicit TOVRError(long code);
    TOVRError(long code, TOVRString const& description);
    TOVRError(TOVRError const& other) = default;
    TOVRError& operator=(TOVRError const& other) = default;
    virtual ~TOVRError();

    // Both give TOVR_S_SUCCESS.
    virtual TOVRResult SetDescription(TOVRString const& description);
    virtual TOVRResult GetDescription(TOVRString& description) const;
    // One line: nothing when the low 32 bits of the code are zero; else "Error " and the code as
    // a 32-bit signed number, or "Error Description : " and the description when there is one.
    virtual void GetFormattedDescription(TOVROutputStream* stream) const;

    long GetErrorType() const { return _code; }
    // The file is narrow text in the default code page (null gives the empty text).
    void SetSourceFileInfo(char const* file, int line);
    void GetSourceFileInfo(TOVRString& file, int& line) const;

    // Formats the text printf-style and raises it as an error event; a null format raises
    // nothing. The formatted text is never taken as a format again.
    static void Printf(char const* format, ...) __attribute__((format(printf, 1, 2)));

    // The generic failure that the text error events refer to.
    static TOVRError const FAIL_ERROR;

private:
    long _code;
    TOVRString _description;
    TOVRString _sourceFile;
    int _sourceLine;
};

#endif
