/*
 * Carries an error to the listeners either as ready text or as an error object, and the report
 * picks the text whenever there is one. The event owns its text and any copied error, but shares
 * the static generic error, so the error pointer is never null and the destructor must tell the
 * two cases apart.
 */
#include "TOVRErrorEvent.h"

#include "TOVRError.h"
#include "TOVREventText.h"
#include "TOVRString.h"

#include <memory>

namespace {

char const* const kName = "TOVRErrorEvent";

} // namespace

TOVRErrorEvent::TOVRErrorEvent(char const* format, ...)
    : TOVMEvent(kName, TOVREventLevel::Error), _text(nullptr), _error(&TOVRError::FAIL_ERROR) {
    va_list arguments;
    va_start(arguments, format);
    _text = tovrevents::FormatText(format, arguments);
    va_end(arguments);
}

// The argument list comes first so that a call is not taken for the variadic form, which starts
// with the format. The list stays the caller's to end with va_end.
TOVRErrorEvent::TOVRErrorEvent(va_list arguments, char const* format)
    : TOVMEvent(kName, TOVREventLevel::Error), _text(tovrevents::FormatText(format, arguments)),
      _error(&TOVRError::FAIL_ERROR) {}

TOVRErrorEvent::TOVRErrorEvent(TOVRString const& text)
    : TOVMEvent(kName, TOVREventLevel::Error), _text(tovrevents::ConvertedText(text)),
      _error(&TOVRError::FAIL_ERROR) {}

TOVRErrorEvent::TOVRErrorEvent(TOVRError const& error)
    : TOVMEvent(kName, TOVREventLevel::Error), _text(nullptr),
      _error(&error == &TOVRError::FAIL_ERROR ? &TOVRError::FAIL_ERROR : new TOVRError(error)) {}

TOVRErrorEvent::~TOVRErrorEvent() {
    delete[] _text;
    // Must mirror the constructors: only a copy made with new may be deleted, never the static
    // object.
    if (_error != &TOVRError::FAIL_ERROR) delete _error;
}

void TOVRErrorEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    if (_text != nullptr)
        tovrevents::WriteReportLine(stream, "Error : ", _text);
    else
        _error->GetFormattedDescription(stream);
}

TOVRError const& TOVRErrorEvent::GetError() const {
    return *_error;
}

void TOVRErrorEvent::Fire(char const* format, ...) {
    TOVR_RAISE_FORMATTED(TOVRErrorEvent, format);
}

void TOVRErrorEvent::Fire(TOVRString const& text) {
    tovrevents::RaiseEvent(std::make_unique<TOVRErrorEvent>(text));
}

TOVRResult TOVRErrorEvent::Fire(TOVRError& error, char const* sourceFile, int sourceLine) {
    // Comes before the raise because the event copies the error; set later, the file and line
    // would be absent from what listeners see.
    error.SetSourceFileInfo(sourceFile, sourceLine);
    tovrevents::RaiseEvent(std::make_unique<TOVRErrorEvent>(error));
    return TOVRResult(error.GetErrorType());
}
