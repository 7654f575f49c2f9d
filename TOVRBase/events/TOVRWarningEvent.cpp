#include "TOVRWarningEvent.h"

#include "TOVREventText.h"

#include <memory>

namespace {

char const* const kName = "TOVRWarningEvent";

} // namespace

TOVRWarningEvent::TOVRWarningEvent(char const* format, ...)
    : TOVMEvent(kName, TOVREventLevel::Warning), _text(nullptr) {
    va_list arguments;
    va_start(arguments, format);
    _text = tovrevents::FormatText(format, arguments);
    va_end(arguments);
}

TOVRWarningEvent::TOVRWarningEvent(va_list arguments, char const* format)
    : TOVMEvent(kName, TOVREventLevel::Warning), _text(tovrevents::FormatText(format, arguments)) {}

TOVRWarningEvent::TOVRWarningEvent(va_list arguments, char const* format, int length)
    : TOVMEvent(kName, TOVREventLevel::Warning),
      _text(tovrevents::FormatTextSized(format, arguments, length)) {}

TOVRWarningEvent::~TOVRWarningEvent() {
    delete[] _text;
}

void TOVRWarningEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    tovrevents::WriteReportLine(stream, "Warning : ", _text);
}

void TOVRWarningEvent::Fire(char const* format, ...) {
    if (format == nullptr) return;
    TOVR_RAISE_FORMATTED(TOVRWarningEvent, format);
}

void TOVRWarningEvent::Fire(int length, char const* format, ...) {
    if (format == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    std::unique_ptr<TOVMEvent> event(new TOVRWarningEvent(arguments, format, length));
    va_end(arguments);
    tovrevents::RaiseEvent(std::move(event));
}
