// TOVRException: a failure explained for the user: what was attempted (request), what went wrong
// (diagnostic), what to do (advice), with the result code and a catalogue message id and name.
#ifndef TOVREXCEPTION_H
#define TOVREXCEPTION_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRUseCounted.h"

// Thrown by value, caught by reference. A copy starts with use count 0.
class TOVRBASE_EXPORT TOVRException : public TOVRUseCounted {
public:
    TOVRException();
    // The general texts around one message; result TOVR_E_FAILURE.
    explicit TOVRException(TOVRString const& message);
    // The texts of the result (see SetMessages), without a file or format name.
    explicit TOVRException(TOVRResult const& result);
    // The given result with the general texts around the message, not the result's texts.
    TOVRException(TOVRResult const& result, TOVRString const& message);
    TOVRException(TOVRResult const& result, TOVRString const& fileName,
                  TOVRString const& formatName);
    TOVRException(TOVRString const& request, TOVRString const& diagnostic, TOVRString const& advice,
                  TOVRResult const& result, TOVRString const& messageId,
                  TOVRString const& messageCatalog);
    TOVRException(TOVRException const& other) = default;
    TOVRException& operator=(TOVRException const& other) = default;
    ~TOVRException() override;

    // Request "Translation failed.", the message as diagnostic, and the general advice; the result,
    // the message id and the catalogue stay as they are.
    void SetMessages(TOVRString const& message);
    // Stores the result and takes request, diagnostic and advice from its table entry.
    void SetMessages(TOVRResult const& result, TOVRString const& fileName,
                     TOVRString const& formatName);
    // Narrow texts in the default code page; null gives the empty text.
    void SetBRXErrorContext(char const* messageId, char const* messageCatalog);

    TOVRResult GetTOVRResult() const { return _result; }
    TOVRString GetRequest() const { return _request; }
    TOVRString GetDiagnostic() const { return _diagnostic; }
    TOVRString GetAdvice() const { return _advice; }
    TOVRString GetBRXMessageID() const { return _messageId; }
    TOVRString GetBRXMessageCatalog() const { return _messageCatalog; }

private:
    TOVRString _request;
    TOVRString _diagnostic;
    TOVRString _advice;
    TOVRString _messageId;
    TOVRString _messageCatalog;
    TOVRResult _result;
};

#endif
