// The texts of the library's text events: bounded formatting into the event's own buffer, the
// owned copy that the event keeps, the one-line report, and the raising of a heap event.
#ifndef TOVREVENTTEXT_H
#define TOVREVENTTEXT_H

#include "TOVMEvent.h"
#include "TOVROutputStream.h"
#include "TOVRStreamFormatter.h"
#include "TOVRString.h"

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
// A new[] copy of text in the default narrow code page, '_' for what it cannot hold; null when no
// converted size can be found (below 1).
char* ConvertedText(TOVRString const& text);

// The same two for an event that keeps short texts in a buffer of its own (inlineSize bytes,
// terminator included): the result is inlineText, a new[] copy or null. FreeText gives back
// what they made.
char* FormatText(char const* format, va_list arguments, char* inlineText, std::size_t inlineSize);
char* CopyText(char const* text, char* inlineText, std::size_t inlineSize);
inline void FreeText(char const* text, char const* inlineText) {
    if (text != inlineText) delete[] text;
}

// Writes one report on stream: write(formatter) puts the pieces through a stream formatter on
// the stream, and the stream is flushed when the report is done. Each thread keeps one such
// formatter for its reports (making one per report was a large part of a report's cost); a
// report written while the thread's formatter is busy, or after it is gone, gets one of its own.
template <class Write>
void WriteFormattedReport(TOVROutputStream* stream, Write const& write);

// One report line: prefix (may be null), the text (null writes nothing), the end of line.
void WriteReportLine(TOVROutputStream* stream, char const* prefix, char const* text);

// Raises the event on the process bus and deletes it unless the bus took it over.
void RaiseEvent(std::unique_ptr<TOVMEvent> event);

// Raises an event of class Event made by its va_list form.
template <class Event>
void RaiseFormatted(va_list arguments, char const* format) {
    RaiseEvent(std::unique_ptr<TOVMEvent>(new Event(arguments, format)));
}

// The body of a variadic raiser: an Event made from the arguments that follow format.
#define TOVR_RAISE_FORMATTED(Event, format)                                                        \
    do {                                                                                           \
        va_list arguments;                                                                         \
        va_start(arguments, format);                                                               \
        tovrevents::RaiseFormatted<Event>(arguments, format);                                      \
        va_end(arguments);                                                                         \
    } while (false)

// The thread's report formatter with the stream installed, or null when a report needs a
// formatter of its own; ReleaseReportFormatter flushes the stream and frees the formatter.
TOVRStreamFormatter* AcquireReportFormatter(TOVROutputStream* stream);
void ReleaseReportFormatter(TOVRStreamFormatter* formatter);

template <class Write>
void WriteFormattedReport(TOVROutputStream* stream, Write const& write) {
    TOVRStreamFormatter* const shared = AcquireReportFormatter(stream);
    if (shared == nullptr) {
        TOVRStreamFormatter own(stream);
        write(own);
        return;
    }
    struct Release {
        TOVRStreamFormatter* formatter;
        ~Release() { ReleaseReportFormatter(formatter); }
    } const release{shared};
    write(*shared);
}

} // namespace tovrevents

#endif
