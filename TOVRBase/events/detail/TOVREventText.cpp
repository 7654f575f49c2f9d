/*
 * Turns formats and plain texts into the strings that events own, and writes one-line reports
 * through a formatter kept per thread. Usual-size formatting goes through a stack buffer first, so
 * the kept copy is no longer than its text. Acquiring and releasing the report formatter must pair
 * up on one thread: in between it is marked busy, and a nested report there gets null and has to
 * make its own.
 */
#include "TOVREventText.h"

#include "TOVMEvent.h"
#include "TOVMEventBus.h"
#include "TOVRStreamFormatter.h"
#include "TOVRString.h"

#include <cstdio>
#include <cstring>

namespace tovrevents {

std::size_t FormatInto(char* buffer, std::size_t size, char const* format, va_list arguments) {
    buffer[0] = '\0';
    if (format == nullptr) return 0;
    int const length = std::vsnprintf(buffer, size, format, arguments);
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the whole text would have needed, so a cut text must be
    // clamped: with size 1024, a 2000-character result counts as 1023.
    return static_cast<std::size_t>(length) < size ? static_cast<std::size_t>(length) : size - 1;
}

char* CopyText(char const* text, std::size_t length) {
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

char* CopyText(char const* text) {
    if (text == nullptr || text[0] == '\0') return nullptr;
    return CopyText(text, std::strlen(text));
}

char* ConvertedText(TOVRString const& text) {
    int const size = text.getConvertToMBCSSize(nullptr);
    if (size < 1) return nullptr;
    // Owned here until release, so that an exception from the conversion does not leak the buffer.
    std::unique_ptr<char[]> converted(new char[static_cast<std::size_t>(size)]);
    converted[0] = '\0';
    // A failed conversion gives an empty text, not null: null is kept for the case where no size
    // was found.
    if (!text.convertToMBCS(converted.get(), size, nullptr, true, '_').IsSuccess())
        converted[0] = '\0';
    return converted.release();
}

char* FormatText(char const* format, va_list arguments) {
    char buffer[kTextBufferSize];
    std::size_t const length = FormatInto(buffer, sizeof buffer, format, arguments);
    return length == 0 ? nullptr : CopyText(buffer, length);
}

namespace {

char* KeepText(char const* text, std::size_t length, char* inlineText, std::size_t inlineSize) {
    if (length == 0) return nullptr;
    // The terminator needs its byte too: with inlineSize 16, a text of 15 characters stays inline
    // and one of 16 goes to the heap.
    if (length >= inlineSize) return CopyText(text, length);
    std::memcpy(inlineText, text, length);
    inlineText[length] = '\0';
    return inlineText;
}

} // namespace

char* FormatText(char const* format, va_list arguments, char* inlineText, std::size_t inlineSize) {
    char buffer[kTextBufferSize];
    std::size_t const length = FormatInto(buffer, sizeof buffer, format, arguments);
    return KeepText(buffer, length, inlineText, inlineSize);
}

char* CopyText(char const* text, char* inlineText, std::size_t inlineSize) {
    if (text == nullptr) return nullptr;
    return KeepText(text, std::strlen(text), inlineText, inlineSize);
}

char* FormatTextSized(char const* format, va_list arguments, int length) {
    if (format == nullptr) return nullptr;
    // Widened before the 1 is added, so the largest int does not overflow. A length of 0 or less
    // gives one byte, which holds just the terminator.
    std::size_t const size = static_cast<std::size_t>(length > 0 ? length : 0) + 1;
    std::unique_ptr<char[]> const buffer(new char[size]);
    return CopyText(buffer.get(), FormatInto(buffer.get(), size, format, arguments));
}

namespace {

struct ReportFormatter {
    TOVRStreamFormatter formatter{nullptr};
    bool busy = false;
};

// Plain values, which stay readable after the thread's objects are destroyed; the reaper frees
// the formatter when the thread ends and marks it gone for reports written after that. Initial
// exec: the general model calls into the loader at every report.
struct ThreadReport {
    ReportFormatter* formatter;
    bool gone;
};
thread_local ThreadReport t_report __attribute__((tls_model("initial-exec"))) = {nullptr, false};

struct ReportFormatterReaper {
    ~ReportFormatterReaper() {
        delete t_report.formatter;
        t_report.formatter = nullptr;
        t_report.gone = true;
    }
};

ReportFormatter* ThreadReportFormatter() {
    ThreadReport& report = t_report;
    if (report.formatter == nullptr && !report.gone) {
        // Constructed when the thread first gets here, which is what schedules its destructor for
        // the thread's end; a thread without reports sets up nothing.
        thread_local ReportFormatterReaper reaper;
        (void)reaper;
        report.formatter = new ReportFormatter;
    }
    return report.formatter;
}

} // namespace

TOVRStreamFormatter* AcquireReportFormatter(TOVROutputStream* stream) {
    ReportFormatter* const shared = ThreadReportFormatter();
    if (shared == nullptr || shared->busy) return nullptr;
    shared->busy = true;
    shared->formatter.installOutputStream(stream);
    return &shared->formatter;
}

void ReleaseReportFormatter(TOVRStreamFormatter* formatter) {
    // The stream is detached and busy cleared before the flush, so a report raised from within the
    // flush can take the shared formatter again.
    TOVROutputStream* const stream = formatter->installOutputStream(nullptr);
    t_report.formatter->busy = false;
    if (stream == nullptr) return;
    // This runs in the destructor of a guard, possibly while an exception from the report is
    // unwinding; a second one escaping here would terminate the process.
    try {
        stream->flush();
    } catch (...) {
        // As a formatter's own destructor: the report is as complete as the stream allows.
    }
}

void WriteReportLine(TOVROutputStream* stream, char const* prefix, char const* text) {
    WriteFormattedReport(stream, [prefix, text](TOVRStreamFormatter& f) {
        if (prefix != nullptr) f << prefix;
        if (text != nullptr) f << text;
        f << f.endline;
    });
}

void RaiseEvent(std::unique_ptr<TOVMEvent> event) {
    TOVMEventBus::Fire(std::move(event));
}

} // namespace tovrevents
