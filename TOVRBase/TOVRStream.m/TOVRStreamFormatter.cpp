#include "TOVRStreamFormatter.h"

#include "Gk_ROString.h"
#include "Gk_String.h"
#include "TOVRError.h"
#include "TOVRNeverDestroyed.h"
#include "TOVROutputStream.h"
#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRValue.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

char const* const kDefaultDoubleFormat = "%#.15G";
char const* const kDefaultIntFormat = "%d";
char const* const kDefaultUIntFormat = "%u";
char const* const kDefaultULongFormat = "%lu";
char const* const kDefaultLongFormat = "%ld";

constexpr int kFormatTextSize = 512;
constexpr int kMaxFieldSize = 127;

// unsigned long long is printed with the unsigned long format.
static_assert(sizeof(unsigned long) == sizeof(unsigned long long),
              "unsigned long long shares the unsigned long format");

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Moves p over a width or precision; false when it exceeds what the 128-byte buffer can show
// (a larger one can only be cut, and makes printf pad for as long as it says).
bool SkipSmallNumber(char const*& p) {
    int value = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > kMaxFieldSize) return false;
    }
    return true;
}

// The conversion letter of fmt when it holds exactly one conversion that takes an argument of
// the kind's type, else 0. "%%" is literal text. A '*' would read a second argument, and the
// conversions that write to memory or read strings are no number conversions: all are refused.
char NumberConversion(char const* fmt, bool isDouble, bool isLong) {
    if (fmt == nullptr) return 0;
    char found = 0;
    for (char const* p = fmt; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        if (found != 0) return 0;
        while (*p != '\0' && std::strchr("-+ #0'", *p) != nullptr)
            ++p;
        if (!SkipSmallNumber(p)) return 0;
        if (*p == '.') {
            ++p;
            if (!SkipSmallNumber(p)) return 0;
        }
        bool const hasL = *p == 'l';
        if (hasL) ++p;
        char const conversion = *p;
        if (conversion == '\0') return 0;
        bool accepted;
        if (isDouble)
            accepted = std::strchr("fFeEgGaA", conversion) != nullptr;
        else
            accepted = hasL == isLong && std::strchr("diouxX", conversion) != nullptr;
        if (!accepted) return 0;
        found = conversion;
    }
    return found;
}

// The HTML entity of a character that cannot stand as itself in a page's text or attribute.
char const* Entity(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return nullptr;
    }
}

char DecimalPoint() {
    lconv const* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr) return '\0';
    return conventions->decimal_point[0];
}

// Where the exponent of a printed double begins (length when it has none): the first 'e' or
// 'E' ('p' or 'P' for the hexadecimal conversions) right after a digit or the point. A
// fixed-point conversion has none, so literal text of the format is never taken for one.
std::size_t ExponentStart(char const* text, std::size_t length, char conversion, char point) {
    bool const hex = conversion == 'a' || conversion == 'A';
    if (conversion == 'f' || conversion == 'F') return length;
    for (std::size_t i = 1; i < length; ++i) {
        char const c = text[i];
        bool const marker = hex ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E');
        char const before = text[i - 1];
        if (marker && (before == point || (hex ? IsHexDigit(before) : IsDigit(before)))) return i;
    }
    return length;
}

// The length of base without the trailing zeros of its fraction, keeping the first digit after
// the point; the whole length when it has no point or nothing after it to drop.
std::size_t TrimmedLength(char const* base, std::size_t n, char point) {
    char const* const found = static_cast<char const*>(std::memchr(base, point, n));
    if (found == nullptr) return n;
    std::size_t const d = static_cast<std::size_t>(found - base);
    while (n - 1 > d + 1 && base[n - 1] == '0')
        --n;
    return n;
}

// An item that owns its text: what format() hands out shows the text it was made with, whatever
// is formatted later.
class TOVRStreamFormatterOwnedText : public TOVRStreamFormatter::TOVRStreamFormatterObject {
public:
    explicit TOVRStreamFormatterOwnedText(char const* text) : _own(text) { _text = _own.c_str(); }
    TOVRStreamFormatterOwnedText(TOVRStreamFormatterOwnedText const&) = delete;
    TOVRStreamFormatterOwnedText& operator=(TOVRStreamFormatterOwnedText const&) = delete;

private:
    std::string _own;
};

// The plain space, end-of-line and empty items write the same text for every formatter and
// change nothing: one of each serves all, so that the formatter made for every event report
// allocates only its margin. They live as long as the process and keep no count: the handles'
// atomic count changes were most of the cost of making and dropping a formatter.
template <class Item>
class ProcessItem final : public Item {
public:
    long RaiseReference() override { return 2; }
    long LowerReference() override { return 1; }
};

template <class Item>
Item* SharedItem() {
    static TOVRNeverDestroyed<ProcessItem<Item>> item;
    return item.get();
}

} // namespace

// --- items ----------------------------------------------------------------------------------

void TOVRStreamFormatter::TOVRStreamFormatterObject::dump(TOVRStreamFormatter& f) const {
    f.dump(_text);
}

void TOVRStreamFormatter::TOVRStreamFormatterMargin::dump(TOVRStreamFormatter& f) const {
    for (long long level = _level.Load(); level > 0; --level)
        f.dump("    ");
}

void TOVRStreamFormatter::TOVRStreamFormatterMargin::incr() {
    _level.AtomicIncrement();
}

void TOVRStreamFormatter::TOVRStreamFormatterMargin::decr() {
    _level.AtomicDecrement();
}

void TOVRStreamFormatterSpace::dump(TOVRStreamFormatter& f) const {
    f.dump(" ");
}

void TOVRStreamFormatterEndline::dump(TOVRStreamFormatter& f) const {
    f.dump("\n");
}

void TOVRStreamFormatterPtr::dump(TOVRStreamFormatter& f) const {
    f << _pointer;
}

void TOVRStreamFormatterLong::dump(TOVRStreamFormatter& f) const {
    f.dump(_value);
}

// --- formatter ------------------------------------------------------------------------------

TOVRStreamFormatter::TOVRStreamFormatter(TOVROutputStream* stream)
    : margin(new TOVRStreamFormatterMargin(this)), space(SharedItem<TOVRStreamFormatterSpace>()),
      endline(SharedItem<TOVRStreamFormatterEndline>()),
      empty(SharedItem<TOVRStreamFormatterObject>()), _stream(stream),
      _doubleFormat(kDefaultDoubleFormat), _intFormat(kDefaultIntFormat),
      _uintFormat(kDefaultUIntFormat), _ulongFormat(kDefaultULongFormat),
      _longFormat(kDefaultLongFormat), _doubleConversion('G'), _escapeMarkup(false),
      _trailingZerosMode(1) {
    // Not the whole buffer: a formatter is made for every event report, and clearing 128 bytes
    // was a third of its making.
    _buffer[0] = '\0';
}

TOVRStreamFormatter::~TOVRStreamFormatter() {
    if (_stream != nullptr) {
        try {
            _stream->flush();
        } catch (...) {
            // A destructor lets nothing escape; the report is as complete as the stream allows.
        }
    }
    // A margin handle kept beyond the formatter must not write through it.
    if (margin != nullptr) margin->_formatter = nullptr;
    _stream = nullptr;
}

TOVROutputStream* TOVRStreamFormatter::installOutputStream(TOVROutputStream* stream) {
    TOVROutputStream* const previous = _stream;
    _stream = stream;
    return previous;
}

void TOVRStreamFormatter::InitializeFormats() {
    _doubleFormat = kDefaultDoubleFormat;
    _intFormat = kDefaultIntFormat;
    _uintFormat = kDefaultUIntFormat;
    _ulongFormat = kDefaultULongFormat;
    _longFormat = kDefaultLongFormat;
    _doubleConversion = 'G';
    _trailingZerosMode = 1;
}

char const* TOVRStreamFormatter::InstallFormat(char const*& slot, char const* fmt,
                                               NumberKind kind) {
    bool const isLong = kind == NumberKind::Long || kind == NumberKind::ULong;
    char const conversion = NumberConversion(fmt, kind == NumberKind::Double, isLong);
    if (conversion == 0) {
        TOVRError::Printf("%s", "TOVRStreamFormatter: a number format that does not hold exactly "
                                "one conversion of its type was refused");
        return slot;
    }
    if (kind == NumberKind::Double) _doubleConversion = conversion;
    char const* const previous = slot;
    slot = fmt;
    return previous;
}

char const* TOVRStreamFormatter::setIntFormat(char const* fmt) {
    return InstallFormat(_intFormat, fmt, NumberKind::Int);
}

char const* TOVRStreamFormatter::setUIntFormat(char const* fmt) {
    return InstallFormat(_uintFormat, fmt, NumberKind::UInt);
}

char const* TOVRStreamFormatter::setLongFormat(char const* fmt) {
    return InstallFormat(_longFormat, fmt, NumberKind::Long);
}

char const* TOVRStreamFormatter::setULongFormat(char const* fmt) {
    return InstallFormat(_ulongFormat, fmt, NumberKind::ULong);
}

char const* TOVRStreamFormatter::setDoubleFormat(char const* fmt) {
    return InstallFormat(_doubleFormat, fmt, NumberKind::Double);
}

// --- output ---------------------------------------------------------------------------------

void TOVRStreamFormatter::WriteRaw(char const* s, std::size_t n) {
    while (n > 0) {
        int const chunk = static_cast<int>(std::min<std::size_t>(n, INT_MAX));
        _stream->write(s, chunk);
        s += chunk;
        n -= static_cast<std::size_t>(chunk);
    }
}

void TOVRStreamFormatter::dumpMarkup(char const* s) {
    if (_stream != nullptr && s != nullptr) WriteRaw(s, std::strlen(s));
}

void TOVRStreamFormatter::dumpText(char const* s, std::size_t n) {
    if (_stream == nullptr || s == nullptr) return;
    if (!_escapeMarkup) {
        WriteRaw(s, n);
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char const* const entity = Entity(s[i]);
        if (entity == nullptr) continue;
        WriteRaw(s + start, i - start);
        WriteRaw(entity, std::strlen(entity));
        start = i + 1;
    }
    WriteRaw(s + start, n - start);
}

void TOVRStreamFormatter::WriteBuffer(int length) {
    if (length < 0) {
        // The platform refused the format (a width beyond its limits): nothing to write.
        _buffer[0] = '\0';
        return;
    }
    dumpText(_buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof _buffer - 1));
}

void TOVRStreamFormatter::dump(char c) {
    if (_stream == nullptr) return;
    char const* const entity = _escapeMarkup ? Entity(c) : nullptr;
    if (entity != nullptr)
        WriteRaw(entity, std::strlen(entity));
    else
        _stream->writeChar(c);
}

void TOVRStreamFormatter::dump(char const* s) {
    if (s != nullptr) dumpText(s, std::strlen(s));
}

// The installed formats were checked when installed: each takes exactly this argument. The
// default formats are plain decimal conversions, which to_chars writes without reading a format.
template <class T>
void TOVRStreamFormatter::DumpNumber(char const* fmt, char const* defaultFormat, T v) {
    if (_stream == nullptr) return;
    if (fmt == defaultFormat) {
        std::to_chars_result const end = std::to_chars(_buffer, _buffer + sizeof _buffer - 1, v);
        *end.ptr = '\0';
        WriteBuffer(static_cast<int>(end.ptr - _buffer));
        return;
    }
    WriteBuffer(std::snprintf(_buffer, sizeof _buffer, fmt, v));
}

void TOVRStreamFormatter::dump(int v) {
    DumpNumber(_intFormat, kDefaultIntFormat, v);
}

void TOVRStreamFormatter::dump(unsigned int v) {
    DumpNumber(_uintFormat, kDefaultUIntFormat, v);
}

void TOVRStreamFormatter::dump(long v) {
    DumpNumber(_longFormat, kDefaultLongFormat, v);
}

void TOVRStreamFormatter::dump(unsigned long v) {
    DumpNumber(_ulongFormat, kDefaultULongFormat, v);
}

void TOVRStreamFormatter::dump(unsigned long long v) {
    dump(static_cast<unsigned long>(v));
}

void TOVRStreamFormatter::dump(double v) {
    if (_stream == nullptr) return;
    if (std::snprintf(_buffer, sizeof _buffer, _doubleFormat, v) < 0) {
        _buffer[0] = '\0';
        return;
    }
    RemoveTrailingZeros();
    WriteBuffer(static_cast<int>(std::strlen(_buffer)));
}

void TOVRStreamFormatter::dump(void const* p) {
    if (_stream == nullptr) return;
    // Spelled out rather than "%p", whose text for null differs between platforms.
    char text[2 + 2 * sizeof(std::uintptr_t) + 1];
    int const length =
        std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(p));
    if (length > 0)
        dumpText(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
}

void TOVRStreamFormatter::dump(TOVRStreamFormatterObject const* item) {
    if (item != nullptr) item->dump(*this);
}

void TOVRStreamFormatter::dump(TOVRString const& s) {
    if (_stream == nullptr || s.length() <= 0) return;
    TOVRStringAsciiCharUtil const ascii(s, false, '_');
    char const* const text = ascii;
    if (text != nullptr && text[0] != '\0') dump(text);
}

void TOVRStreamFormatter::dump(TOVRValue const& v) {
    if (_stream != nullptr) v.Dump(*this);
}

// --- items made on demand -------------------------------------------------------------------

TOVRStreamFormatter::TOVRStreamFormatterObjectHandle TOVRStreamFormatter::define(void const* p) {
    return TOVRStreamFormatterObjectHandle(new TOVRStreamFormatterPtr(p));
}

TOVRStreamFormatter::TOVRStreamFormatterObjectHandle TOVRStreamFormatter::refer(void const* p) {
    return TOVRStreamFormatterObjectHandle(new TOVRStreamFormatterPtr(p));
}

TOVRStreamFormatter::TOVRStreamFormatterObjectHandle TOVRStreamFormatter::define(long v) {
    return TOVRStreamFormatterObjectHandle(new TOVRStreamFormatterLong(v));
}

TOVRStreamFormatter::TOVRStreamFormatterObjectHandle TOVRStreamFormatter::refer(long v) {
    return TOVRStreamFormatterObjectHandle(new TOVRStreamFormatterLong(v));
}

TOVRStreamFormatter::TOVRStreamFormatterObjectHandle TOVRStreamFormatter::format(char const* fmt,
                                                                                 ...) {
    char text[kFormatTextSize];
    text[0] = '\0';
    if (fmt != nullptr) {
        va_list arguments;
        va_start(arguments, fmt);
        if (std::vsnprintf(text, sizeof text, fmt, arguments) < 0) text[0] = '\0';
        va_end(arguments);
    }
    return TOVRStreamFormatterObjectHandle(new TOVRStreamFormatterOwnedText(text));
}

// --- the trim -------------------------------------------------------------------------------

void TOVRStreamFormatter::RemoveTrailingZeros() {
    if (_trailingZerosMode == 1) KeepDecimalAndOneZeroForTrailingZeros();
}

bool TOVRStreamFormatter::SeparateBaseAndExpPart(char* base, char* exponent) {
    if (base == nullptr || exponent == nullptr) return false;
    std::size_t const length = strnlen(_buffer, sizeof _buffer - 1);
    std::size_t const split = ExponentStart(_buffer, length, _doubleConversion, DecimalPoint());
    std::memcpy(base, _buffer, split);
    base[split] = '\0';
    std::memcpy(exponent, _buffer + split, length - split);
    exponent[length - split] = '\0';
    return split < length;
}

TOVRResult TOVRStreamFormatter::TruncateTrailingZeroesKeepingDecimalAndOneZero(char* in,
                                                                               char* out) {
    if (in == nullptr || out == nullptr) return TOVR_E_INVALID_ARGUMENT;
    TOVRResult result = TOVR_E_FAILURE;
    std::size_t const n = std::strlen(in);
    std::memmove(out, in, n + 1);
    char const point = DecimalPoint();
    if (point == '\0') return result;
    out[TrimmedLength(out, n, point)] = '\0';
    result = TOVR_S_SUCCESS;
    return result;
}

void TOVRStreamFormatter::KeepDecimalAndOneZeroForTrailingZeros() {
    char const point = DecimalPoint();
    std::size_t const length = strnlen(_buffer, sizeof _buffer - 1);
    if (point == '\0' || length == 0) return;
    // The trim only drops bytes, so it works in place: the exponent moves up to the kept base.
    std::size_t const split = ExponentStart(_buffer, length, _doubleConversion, point);
    std::size_t const kept = TrimmedLength(_buffer, split, point);
    char trimmed[sizeof _buffer];
    std::memcpy(trimmed, _buffer, kept);
    std::memcpy(trimmed + kept, _buffer + split, length - split + 1);
    std::size_t const trimmedLength = kept + length - split;
    bool ascii = true;
    for (std::size_t i = 0; i < trimmedLength && ascii; ++i)
        ascii = static_cast<unsigned char>(trimmed[i]) < 0x80;
    if (ascii) {
        // Through the text type and back, US-ASCII text comes out as it went in: skip the trip.
        std::memcpy(_buffer, trimmed, trimmedLength + 1);
        return;
    }
    // A locale's decimal point or a caller's literal text beyond US-ASCII: the printed text is
    // read in the default code page and written as US-ASCII, as every text of the formatter.
    TOVRStringAsciiCharUtil const converted(TOVRString(trimmed), false, '_');
    char const* const text = converted;
    if (text == nullptr) return;
    std::size_t const convertedLength = std::strlen(text);
    if (convertedLength >= 1 && convertedLength <= sizeof _buffer - 1)
        std::memcpy(_buffer, text, convertedLength + 1);
}

// --- operator<< -----------------------------------------------------------------------------

namespace {

template <class T>
TOVRStreamFormatter& Dumped(TOVRStreamFormatter& f, T const& value) {
    f.dump(value);
    return f;
}

} // namespace

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, char c) {
    return Dumped(f, c);
}
TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, int v) {
    return Dumped(f, v);
}
TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, unsigned int v) {
    return Dumped(f, v);
}
TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, long v) {
    return Dumped(f, v);
}
TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, unsigned long v) {
    return Dumped(f, v);
}
TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, unsigned long long v) {
    return Dumped(f, v);
}
TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, double v) {
    return Dumped(f, v);
}
TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, char const* s) {
    return Dumped(f, s);
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, void const* p) {
    if (p != nullptr)
        f.dump(p);
    else
        f.dump("NULL");
    return f;
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f,
                                TOVRStreamFormatter::TOVRStreamFormatterObject const* item) {
    return Dumped(f, item);
}
TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRString const& s) {
    return Dumped(f, s);
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRValue const& v) {
    return Dumped(f, v);
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRResult const& result) {
    return Dumped(f, static_cast<long>(result));
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, Gk_String const& s) {
    char const* const data = s;
    if (data == nullptr) return f;
    // A byte-form string has no terminator of its own: never read past its length.
    auto const length = static_cast<std::size_t>(s.len());
    if (std::memchr(data, '\0', length) != nullptr)
        f.dump(data);
    else
        f.dumpText(data, length);
    return f;
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, Gk_ROString const& s) {
    f.dump(static_cast<char const*>(s));
    return f;
}
