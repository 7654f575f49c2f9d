#include "TOVRMessageEvent.h"

#include "TOVREventText.h"

#include <memory>

namespace {

char const* const kName = "TOVRMessageEvent";

} // namespace

TOVRMessageEvent::TOVRMessageEvent(char const* format, ...)
    : TOVMEvent(kName, TOVREventLevel::Message), _text(nullptr), _header(true) {
    va_list arguments;
    va_start(arguments, format);
    _text = tovrevents::FormatText(format, arguments);
    va_end(arguments);
}

TOVRMessageEvent::TOVRMessageEvent(va_list arguments, char const* format)
    : TOVMEvent(kName, TOVREventLevel::Message), _text(tovrevents::FormatText(format, arguments)),
      _header(true) {}

TOVRMessageEvent::TOVRMessageEvent(char const* format, bool header, ...)
    : TOVMEvent(kName, TOVREventLevel::Message), _text(nullptr), _header(header) {
    va_list arguments;
    va_start(arguments, header);
    _text = tovrevents::FormatText(format, arguments);
    va_end(arguments);
}

TOVRMessageEvent::TOVRMessageEvent(Formatted, bool header, char const* format, ...)
    : TOVMEvent(kName, TOVREventLevel::Message), _text(nullptr), _header(header) {
    va_list arguments;
    va_start(arguments, format);
    _text = tovrevents::FormatText(format, arguments);
    va_end(arguments);
}

TOVRMessageEvent::TOVRMessageEvent(char const* text, bool header, bool)
    : TOVMEvent(kName, TOVREventLevel::Message), _text(tovrevents::CopyText(text)),
      _header(header) {}

TOVRMessageEvent::~TOVRMessageEvent() {
    delete[] _text;
}

void TOVRMessageEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    tovrevents::WriteReportLine(stream, _header ? "Message : " : nullptr, _text);
}

void TOVRMessageEvent::Fire(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    tovrevents::RaiseFormatted<TOVRMessageEvent>(arguments, format);
    va_end(arguments);
}
