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
    _text = tovrevents::FormatText(format, arguments, _inlineText, sizeof _inlineText);
    va_end(arguments);
}

TOVRMessageEvent::TOVRMessageEvent(va_list arguments, char const* format)
    : TOVMEvent(kName, TOVREventLevel::Message),
      _text(tovrevents::FormatText(format, arguments, _inlineText, sizeof _inlineText)),
      _header(true) {}

TOVRMessageEvent::TOVRMessageEvent(char const* format, bool header, ...)
    : TOVMEvent(kName, TOVREventLevel::Message), _text(nullptr), _header(header) {
    va_list arguments;
    va_start(arguments, header);
    _text = tovrevents::FormatText(format, arguments, _inlineText, sizeof _inlineText);
    va_end(arguments);
}

TOVRMessageEvent::TOVRMessageEvent(Formatted, bool header, char const* format, ...)
    : TOVMEvent(kName, TOVREventLevel::Message), _text(nullptr), _header(header) {
    va_list arguments;
    va_start(arguments, format);
    _text = tovrevents::FormatText(format, arguments, _inlineText, sizeof _inlineText);
    va_end(arguments);
}

TOVRMessageEvent::TOVRMessageEvent(char const* text, bool header, bool)
    : TOVMEvent(kName, TOVREventLevel::Message),
      _text(tovrevents::CopyText(text, _inlineText, sizeof _inlineText)), _header(header) {}

TOVRMessageEvent::~TOVRMessageEvent() {
    tovrevents::FreeText(_text, _inlineText);
}

void TOVRMessageEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    tovrevents::WriteReportLine(stream, _header ? "Message : " : nullptr, _text);
}

void TOVRMessageEvent::Fire(char const* format, ...) {
    TOVR_RAISE_FORMATTED(TOVRMessageEvent, format);
}
