// The definitions shared by the text events that hold nothing but their text: the format and
// va_list constructors, the destructor, the one-line report and the raiser. The class declares
// a field `char* _text`.
#ifndef TOVRTEXTEVENTDEFINITIONS_H
#define TOVRTEXTEVENTDEFINITIONS_H

#include "TOVREventText.h"

#include <cstdarg>
#include <memory>

// prefix is the report's text before the event's own text, or nullptr.
#define TOVR_TEXT_EVENT_DEFINITIONS(Class, eventName, level, prefix)                               \
    Class::Class(char const* format, ...) : TOVMEvent(eventName, level), _text(nullptr) {          \
        va_list arguments;                                                                         \
        va_start(arguments, format);                                                               \
        _text = tovrevents::FormatText(format, arguments);                                         \
        va_end(arguments);                                                                         \
    }                                                                                              \
    Class::Class(va_list arguments, char const* format)                                            \
        : TOVMEvent(eventName, level), _text(tovrevents::FormatText(format, arguments)) {}         \
    Class::~Class() {                                                                              \
        delete[] _text;                                                                            \
    }                                                                                              \
    void Class::GetFormattedDescription(TOVROutputStream* stream) const {                          \
        tovrevents::WriteReportLine(stream, prefix, _text);                                        \
    }                                                                                              \
    void Class::Fire(char const* format, ...) {                                                    \
        TOVR_RAISE_FORMATTED(Class, format);                                                       \
    }

#endif
