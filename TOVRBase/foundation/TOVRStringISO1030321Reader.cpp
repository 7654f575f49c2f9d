#include "TOVRStringISO1030321Reader.h"

#include "TOVRStep21Escapes.h"
#include "TOVRStringCodepageConverter.h"
#include "TOVRUnicodeCodepageConverter.h"

#include <algorithm>
#include <cstring>
#include <new>

using tovrstep21::AsciiOf;
using tovrstep21::Units;

namespace {

inline unsigned short ValueOf(char c) {
    return static_cast<unsigned char>(c);
}
inline unsigned short ValueOf(unsigned short unit) {
    return unit;
}

// The string as the escapes see it: its bytes, when each decodes as itself, or else the units of
// its decoded text.
template <class Unit>
class Source {
public:
    Source(Unit const* units, std::size_t size) : _units(units), _size(size) {}

    std::size_t size() const { return _size; }
    Unit const* at(std::size_t i) const { return _units + i; }
    unsigned short operator[](std::size_t i) const { return ValueOf(_units[i]); }

    bool Matches(std::size_t i, char const* pattern) const {
        for (; *pattern != '\0'; ++pattern, ++i)
            if (i >= _size || ValueOf(_units[i]) != static_cast<unsigned char>(*pattern))
                return false;
        return true;
    }
    // The first backslash at or after i, or size().
    std::size_t NextBackslash(std::size_t i) const {
        if (i >= _size) return _size;
        if constexpr (sizeof(Unit) == 1) {
            void const* found = std::memchr(_units + i, '\\', _size - i);
            return found == nullptr
                       ? _size
                       : static_cast<std::size_t>(static_cast<Unit const*>(found) - _units);
        } else {
            return static_cast<std::size_t>(std::find(_units + i, _units + _size, '\\') - _units);
        }
    }

private:
    Unit const* _units;
    std::size_t _size;
};

// Gathers the decoded units and appends them to the text a block at a time: a long string is
// decoded into its text directly, with no buffer of its whole size beside it. Buffers of many
// megabytes are fresh memory at every call (the allocator maps them anew), and filling them cost
// more than the decoding.
class Sink {
public:
    explicit Sink(TOVRString& text) : _text(text) {}
    Sink(Sink const&) = delete;
    Sink& operator=(Sink const&) = delete;

    void Put(unsigned short unit) {
        if (_count == kBlock) Flush();
        _block[_count++] = unit;
    }
    template <class Unit>
    void Put(Unit const* units, std::size_t n) {
        while (n != 0) {
            if (_count == kBlock) Flush();
            std::size_t const k = std::min(n, kBlock - _count);
            for (std::size_t j = 0; j < k; ++j)
                _block[_count + j] = ValueOf(units[j]);
            _count += k;
            units += k;
            n -= k;
        }
    }
    // Appends what is left; throws std::bad_alloc when the text could not take every unit.
    void Finish() {
        Flush();
        if (static_cast<std::size_t>(_text.length()) != _appended) throw std::bad_alloc();
    }

private:
    // No decoded unit is 0, so the block ends at the terminator put after it.
    void Flush() {
        if (_count == 0) return;
        _block[_count] = 0;
        _text += TOVRString(_block);
        _appended += _count;
        _count = 0;
    }

    static constexpr std::size_t kBlock = 8192;
    TOVRString& _text;
    std::size_t _count = 0;
    std::size_t _appended = 0;
    unsigned short _block[kBlock + 1];
};

// One escape at position i: its value put into out and the position after it, or false, nothing
// put, when it cannot be decoded. A position beyond the end means the end.
template <class Unit>
bool DecodeEscape(Source<Unit> const& u, std::size_t i, bool lineBreaks, Sink& out,
                  std::size_t& next) {
    if (u.Matches(i, "\\S\\")) {
        if (i + 3 >= u.size() || u[i + 3] >= 0x80) return false;
        out.Put(static_cast<unsigned short>(u[i + 3] ^ 0x80));
        next = i + 4;
        return true;
    }
    if (u.Matches(i, "\\X2\\")) {
        // The segment ends at the first "\X0\" from here; its delimiters may overlap. It holds
        // whole quadruplets, at least one, or it is not decoded.
        std::size_t end = u.NextBackslash(i + 3);
        while (end < u.size() && !u.Matches(end, "\\X0\\"))
            end = u.NextBackslash(end + 1);
        if (end >= u.size()) return false;
        std::size_t const length = end + 4 - i;
        if (length < 9 || length % 4 != 0) return false;
        for (std::size_t q = i + 4; q < end; q += 4) {
            char const four[4] = {AsciiOf(u[q]), AsciiOf(u[q + 1]), AsciiOf(u[q + 2]),
                                  AsciiOf(u[q + 3])};
            unsigned short const unit = tovrstep21::ScanQuadruplet(four);
            if (unit != 0) out.Put(unit);
        }
        next = end + 4;
        return true;
    }
    // "\X\": the two characters after it, as far as the text goes.
    char const digits[2] = {i + 3 < u.size() ? AsciiOf(u[i + 3]) : '\0',
                            i + 4 < u.size() ? AsciiOf(u[i + 4]) : '\0'};
    unsigned long const code = tovrstep21::ScanPair(digits);
    next = i + 5;
    if (!lineBreaks && (code == 0x0D || code == 0x0A)) {
        out.Put(u.at(i), std::min(next, u.size()) - i);
        return true;
    }
    // As a code point: 0 adds nothing, and a value that is none (a negative number read by
    // strtoul) becomes U+FFFD.
    int const codePoint = static_cast<int>(code);
    if (codePoint > 0 && codePoint < 0x100)
        out.Put(static_cast<unsigned short>(codePoint));
    else if (codePoint != 0)
        out.Put(0xFFFD);
    return true;
}

// One pass from left to right: each escape is decoded where it stands, and the text between
// escapes is copied as it is.
template <class Unit>
void Decode(Source<Unit> const& u, bool lineBreaks, Sink& out) {
    std::size_t i = 0;
    while (i < u.size()) {
        std::size_t const backslash = u.NextBackslash(i);
        out.Put(u.at(i), backslash - i);
        i = backslash;
        if (i == u.size()) break;
        if (!u.Matches(i, "\\S\\") && !u.Matches(i, "\\X\\") && !u.Matches(i, "\\X2\\")) {
            out.Put(u[i++]);
            continue;
        }
        std::size_t next = i;
        if (!DecodeEscape(u, i, lineBreaks, out, next)) {
            out.Put(u.at(i), u.size() - i);
            break;
        }
        i = next;
    }
}

bool IsSevenBit(char const* text, std::size_t n) {
    unsigned char bits = 0;
    for (std::size_t i = 0; i < n; ++i)
        bits |= static_cast<unsigned char>(text[i]);
    return bits < 0x80;
}

// Whether the default code page decodes every 7-bit byte as the character of that code, with no
// state: then 7-bit input is its own decoded text, and is read without decoding it first.
bool DefaultKeepsSevenBit() {
    void* const converter = TOVRStringCodepageConverter::Instance().Open(nullptr);
    if (converter == nullptr) return false;
    char const* const name = TOVRUnicodeCodepageConverter::getName(converter);
    return std::strcmp(name, "UTF-8") == 0 || std::strcmp(name, "US-ASCII") == 0 ||
           std::strcmp(name, "ISO-8859-1") == 0;
}

} // namespace

TOVRResult TOVRStringISO1030321Reader::ConvertFromASCII(char const* input, TOVRString& output,
                                                        bool lineBreaks) {
    TOVRResult const result = TOVR_S_SUCCESS;
    if (input == nullptr) {
        ReleaseUSAsciiString();
        output = TOVRString(input, nullptr);
        return result;
    }
    // The owned string becomes a copy of the input. A copy that fits in the array of the last
    // one and fills at least half of it goes there: a reader that converts strings of one size
    // again and again makes no new array each time (an array of many megabytes is fresh memory
    // at every call, and filling it costs more than the copy). The input may lie in that array.
    std::size_t const n = std::strlen(input);
    std::size_t const kept = usAsciiString != nullptr ? std::strlen(usAsciiString) : 0;
    if (usAsciiString != nullptr && n <= kept && kept / 2 <= n) {
        std::memmove(usAsciiString, input, n + 1);
    } else {
        char* const copy = new char[n + 1];
        std::memcpy(copy, input, n + 1);
        delete[] usAsciiString;
        usAsciiString = copy;
    }
    // Read from the owned copy, which nothing the caller holds can overlap.
    char const* const text = usAsciiString;
    if (IsSevenBit(text, n) && DefaultKeepsSevenBit()) {
        output = TOVRString();
        Sink sink(output);
        Decode(Source<char>(text, n), lineBreaks, sink);
        sink.Finish();
        return result;
    }
    Units const u = tovrstep21::UnitsOf(TOVRString(text, nullptr));
    output = TOVRString();
    Sink sink(output);
    Decode(Source<unsigned short>(u.data(), u.size()), lineBreaks, sink);
    sink.Finish();
    return result;
}
