/*
 * Holds one text in _text and answers two kinds of question: whether the characters from a
 * position form a number, and what number the text stands for. The syntax tests rest on Scan,
 * which measures a run of digits; the conversions go through Convert, which hands a terminated
 * text to a library routine and starts at the first byte, not at a position. Both leave their
 * stopping point in _spill, a pointer into _text, so every change of the text ends in Reset.
 */
#include "Gk_StringParser.h"

#include "Gk_ErrMgr.h"
#include "TOVRCLocale.h"
#include "TOVRFloatUtil.h"
#include "TOVRScratchBuffer.h"
#include "TOVRStringAsciiCharUtil.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The assertion names the original source file and line; kept as the library reports them.
char const* const kAssertSource = "TOVRBase/TOVRUtilities.m/src/TOVRStringParser";
constexpr int kAssertLine = 121;

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

} // namespace

Gk_StringParser::Gk_StringParser() : _spill(nullptr), _tested(false) {}

Gk_StringParser::Gk_StringParser(Gk_String const& text) : Gk_StringParser() {
    initialize(text);
}

Gk_StringParser::Gk_StringParser(char const* text, int count) : Gk_StringParser() {
    initialize(text, count);
}

Gk_StringParser::Gk_StringParser(TOVRString const& text) : Gk_StringParser() {
    initialize(text);
}

void Gk_StringParser::Reset() {
    _spill = nullptr;
    _tested = false;
}

void Gk_StringParser::clear() {
    _text.clear();
    Reset();
}

void Gk_StringParser::initialize(Gk_String const& text) {
    _text.clear();
    _text.append(text);
    Reset();
}

// With "12" and a count of 3 the text is "12"; with a count of 2 the '2' gives way to the
// terminator and the text is "1". Null becomes a count of 0 before the negative test, so strlen
// never sees it.
void Gk_StringParser::initialize(char const* text, int count) {
    _text.clear();
    if (text == nullptr) count = 0;
    if (count < 0) {
        std::size_t const length = std::strlen(text) + 1;
        // Beyond the 32-bit counts of the text: as long as the library allows, and no longer.
        count = length > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
    }
    _text.append(count, text);
    if (count >= 2) _text[count - 1] = '\0';
    Reset();
}

void Gk_StringParser::initialize(TOVRString const& text) {
    TOVRStringAsciiCharUtil const ascii(text, false, '_');
    _text.clear();
    _text.append(static_cast<char const*>(ascii) != nullptr ? static_cast<char const*>(ascii) : "");
    Reset();
}

// Callers rule out a negative position. One at or beyond the end comes back unchanged and leaves
// the spill of an earlier scan in place.
int Gk_StringParser::Scan(int position, bool hex) {
    int const length = _text.len();
    int end = position;
    while (end < length && (hex ? IsHexDigit(_text[end]) : IsDecimalDigit(_text[end])))
        ++end;
    if (end < length) _spill = &_text[end];
    return end;
}

int Gk_StringParser::countDigits(int position) {
    if (position < 0 || position >= _text.len()) return 0;
    return Scan(position, false) - position;
}

int Gk_StringParser::countHexDigits(int position) {
    if (position < 0 || position >= _text.len()) return 0;
    return Scan(position, true) - position;
}

bool Gk_StringParser::isUnsignedInteger(int position) {
    int const length = _text.len();
    if (position < 0 || position >= length) return false;
    int start = position;
    bool hex = false;
    if (_text[position] == '0') {
        hex = position + 1 < length && _text[position + 1] == 'x';
        start = position + (hex ? 2 : 1);
    }
    // The run must stop on the last counted byte. "0x1F" counts 5 bytes: the scan starts at 2 and
    // stops at 4, which is 5 - 1. "12a" counts 4 and stops at 2, so it fails.
    return Scan(start, hex) == length - 1;
}

bool Gk_StringParser::isInteger(int position) {
    if (position >= 0 && position < _text.len() && IsSign(_text[position])) ++position;
    return isUnsignedInteger(position);
}

bool Gk_StringParser::isReal(int position) {
    int const length = _text.len();
    if (length < 1 || position < 0 || position >= length) return false;
    if (IsSign(_text[position])) ++position;
    int end = Scan(position, false);
    int digits = end - position;
    if (end < length && _text[end] == '.') {
        int const fractionStart = end + 1;
        end = Scan(fractionStart, false);
        digits += end - fractionStart;
    }
    // Digits on both sides of the point are summed, so "5." and ".5" pass with one each, while a
    // lone sign fails.
    if (digits == 0) return false;
    if (end >= length) return true;
    char const next = _text[end];
    if (next == 'e' || next == 'E') {
        int exponent = end + 1;
        if (exponent < length && IsSign(_text[exponent])) ++exponent;
        return isUnsignedInteger(exponent);
    }
    return next == '\0' && end == length - 1;
}

// Runs a conversion on a terminated text: the parser's own when its last byte is the terminator,
// else a terminated copy, so that the standard library never reads beyond the counted bytes.
template <class T, class F>
T Gk_StringParser::Convert(F convert) {
    int const length = _text.len();
    // An empty text returns before a new spill is set, so the old one must go first or testSpill
    // would report it.
    _spill = nullptr;
    if (length == 0) {
        testSpill();
        return T();
    }
    char* const data = &_text[0];
    TOVRScratchBuffer<char, 64> copy;
    char const* base = data;
    if (data[length - 1] != '\0') {
        std::size_t const n = static_cast<std::size_t>(length);
        copy.Reserve(n + 1);
        std::memcpy(copy.data(), data, n);
        copy.data()[n] = '\0';
        base = copy.data();
    }
    char const* end = base;
    T const value = convert(base, end);
    // The offset is the same in the copy and in the text, so the stop is carried over to _text,
    // which outlives the copy. "12ab" stops at offset 2 and the spill points at the 'a'.
    std::size_t const offset = static_cast<std::size_t>(end - base);
    // A copy read to its very end leaves no byte of the text to point at: nothing is left over.
    _spill = offset < static_cast<std::size_t>(length) ? data + offset : nullptr;
    testSpill();
    return value;
}

unsigned long Gk_StringParser::uIntValue() {
    return Convert<unsigned long>([](char const* text, char const*& end) {
        char* stop = nullptr;
        // The prefix chooses the radix: "0x1F" gives 31, "010" gives 8 and "10" gives 10.
        unsigned long const value = strtoul_l(text, &stop, 0, TOVRCLocale());
        end = stop;
        return value;
    });
}

long Gk_StringParser::intValue() {
    return Convert<long>([](char const* text, char const*& end) {
        char* stop = nullptr;
        long const value = strtol_l(text, &stop, 0, TOVRCLocale());
        end = stop;
        return value;
    });
}

double Gk_StringParser::realValue() {
    return Convert<double>([](char const* text, char const*& end) {
        char* stop = nullptr;
        double value = TOVRFloatUtil::tovrstrtod(text, &stop);
        if (*stop == '.') value += TOVRFloatUtil::tovrstrtod(stop, &stop);
        end = stop;
        return value;
    });
}

// _tested turns true only on the way out, so it stays false if the abort check or the assertion
// leaves by an exception.
void Gk_StringParser::testSpill() {
    _tested = false;
    if (_spill != nullptr && *_spill != '\0') {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kAssertSource, kAssertLine);
    }
    _tested = true;
}

bool Gk_StringParser::isString(char const* s) const {
    if (s == nullptr) return false;
    int const length = _text.len();
    std::string_view text;
    if (length > 0) {
        char const* const data = &_text[0];
        // The comparison ends at the first NUL, or after the last counted byte when there is none.
        // An empty text equals "".
        auto const* nul = static_cast<char const*>(std::memchr(data, '\0', length));
        text = std::string_view(data, nul != nullptr ? static_cast<std::size_t>(nul - data)
                                                     : static_cast<std::size_t>(length));
    }
    return text == s;
}
