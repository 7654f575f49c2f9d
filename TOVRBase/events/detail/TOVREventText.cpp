#include "TOVREventText.h"

#include "TOVMEvent.h"
#include "TOVMEventBus.h"
#include "TOVRStreamFormatter.h"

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

char* FormatText(char const* format, va_list arguments) {
    char buffer[kTextBufferSize];
    std::size_t const length = FormatInto(buffer, sizeof buffer, format, arguments);
    return length == 0 ? nullptr : CopyText(buffer, length);
}

char* FormatTextSized(char const* format, va_list arguments, int length) {
    if (format == nullptr) return nullptr;
    std::size_t const size = static_cast<std::size_t>(length > 0 ? length : 0) + 1;
    std::unique_ptr<char[]> const buffer(new char[size]);
    return CopyText(buffer.get(), FormatInto(buffer.get(), size, format, arguments));
}

void WriteReportLine(TOVROutputStream* stream, char const* prefix, char const* text) {
    TOVRStreamFormatter f(stream);
    if (prefix != nullptr) f << prefix;
    if (text != nullptr) f << text;
    f << f.endline;
}

void RaiseEvent(std::unique_ptr<TOVMEvent> event) {
    TOVMEventBus::Fire(std::move(event));
}

} // namespace tovrevents
