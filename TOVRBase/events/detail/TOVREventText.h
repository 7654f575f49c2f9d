// The texts of the library's text events: bounded formatting into the event's own buffer, the
// owned copy that the event keeps, the one-line report, and the raising of a heap event.
#ifndef TOVREVENTTEXT_H
#define TOVREVENTTEXT_H

#include "TOVMEvent.h"
#include "TOVROutputStream.h"

#include <cstdarg>
#include <cstddef>
#include <memory>

namespace tovrevents {

// The size of the buffer every text event and printer formats into, terminator included.
constexpr std::size_t kTextBufferSize = 1024;

// Expands format with arguments into buffer (size bytes, at least 1), cut to size - 1
// characters; returns the length kept. A failed expansion keeps the empty text.
std::size_t FormatInto(char* buffer, std::size_t size, char const* format, va_list arguments);

// A new[] copy of the formatted text, null when it is empty (or the format is null).
char* FormatText(char const* format, va_list arguments);
// The caller-sized form: a buffer of length + 1 characters (a negative length counts as 0); the
// copy is kept even when empty, so the result is null only for a null format.
char* FormatTextSized(char const* format, va_list arguments, int length);
// A new[] copy of text taken as it is, null for a null or empty text.
char* CopyText(char const* text);
char* CopyText(char const* text, std::size_t length);

// One report line: prefix (may be null), the text (null writes nothing), the end of line.
void WriteReportLine(TOVROutputStream* stream, char const* prefix, char const* text);

// Raises the event on the process bus and deletes it unless the bus took it over.
void RaiseEvent(std::unique_ptr<TOVMEvent> event);

// Raises an event of class Event made by its va_list form.
template <class Event>
void RaiseFormatted(va_list arguments, char const* format) {
    RaiseEvent(std::unique_ptr<TOVMEvent>(new Event(arguments, format)));
}

} // namespace tovrevents

#endif
