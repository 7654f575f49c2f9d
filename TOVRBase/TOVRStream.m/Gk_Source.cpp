#include "Gk_Source.h"

#include "Gk_StringParser.h"
#include "TOVRInputStream.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Characters are gathered in blocks and joined, so that a token of any length costs one growth
// of its text per block.
constexpr int kBlockSize = 1023;

} // namespace

// --- whitespace sets ----------------------------------------------------------------------------

Gk_Source::WhiteSpace::WhiteSpace(char const* characters) : _mask(0), _table{0, 0, 0, 0} {
    if (characters == nullptr) return;
    int const n = static_cast<int>(std::strlen(characters));
    if (n > 0) _characters = Gk_String(characters, n);
    for (int i = 0; i < n; ++i) {
        char const c = characters[i];
        _mask |= static_cast<int>(static_cast<signed char>(c));
        auto const u = static_cast<unsigned char>(c);
        _table[u >> 6] |= std::uint64_t(1) << (u & 63);
    }
}

// --- source -------------------------------------------------------------------------------------

Gk_Source::Gk_Source(TOVRInputStream* stream, bool emptyFields)
    : _stream(stream), _emptyFields(emptyFields) {}

Gk_Source::WhiteSpace Gk_Source::setWhiteSpace(WhiteSpace const& set) {
    WhiteSpace previous = _whiteSpace;
    _whiteSpace = set;
    return previous;
}

int Gk_Source::skipWhite() {
    if (_stream == nullptr) return -1;
    for (;;) {
        int const c = _stream->readChar();
        if (c < 0) return -1;
        if (!_whiteSpace.isSpace(static_cast<char>(c))) {
            _stream->add(static_cast<char>(c));
            return c;
        }
    }
}

bool Gk_Source::isEmpty() {
    skipWhite();
    return _stream == nullptr || _stream->available() < 1;
}

void Gk_Source::Collect(Gk_String& out, Leading leading, long long limit, Gk_String* record) {
    out.clear();
    if (_stream == nullptr || limit == 0) return;
    char block[kBlockSize + 1];
    int n = 0;
    long long taken = 0;
    bool begun = false;
    for (;;) {
        int const c = _stream->readChar();
        // An error of the stream ends the token like the end of the input.
        if (c < 0) break;
        char const ch = static_cast<char>(c);
        if (_whiteSpace.isSpace(ch)) {
            if (!begun) {
                if (record != nullptr) record->append(ch);
                // With empty fields a separator before the token begins it, so that the next
                // separator ends it.
                if (leading == Leading::EmptyFields) begun = true;
                continue;
            }
            _stream->add(ch);
            break;
        }
        if (taken == limit) {
            _stream->add(ch);
            break;
        }
        begun = true;
        if (record != nullptr) record->append(ch);
        block[n++] = ch;
        ++taken;
        if (n == kBlockSize) {
            out.append(n, block);
            n = 0;
        }
    }
    if (taken == 0) {
        out.clear();
        return;
    }
    // The text form's terminator goes in with the last block.
    block[n++] = '\0';
    out.append(n, block);
}

Gk_String Gk_Source::next() {
    Gk_String token;
    Collect(token, Leading::Skip, -1, nullptr);
    return token;
}

Gk_String Gk_Source::nextLine() {
    Collect(_token, Leading::Skip, -1, nullptr);
    return _token;
}

Gk_String Gk_Source::nextString() {
    Collect(_token, _emptyFields ? Leading::EmptyFields : Leading::Skip, -1, nullptr);
    return _token;
}

int Gk_Source::nextString(char* buffer, int size) {
    if (buffer == nullptr || size < 2) return -1;
    Collect(_token, _emptyFields ? Leading::EmptyFields : Leading::Skip, size - 1, nullptr);
    if (_token.len() == 0) return -1;
    std::memcpy(buffer, &_token[0], static_cast<std::size_t>(_token.len()));
    return _token.len() - 1;
}

Gk_String Gk_Source::peek() {
    Gk_String record;
    Collect(_token, Leading::Skip, -1, &record);
    // Collect gave the ending whitespace back already; the recorded characters follow it. The
    // streams give back every counted byte, so the record goes back as it is, also when its last
    // byte is a NUL of the token: a terminator added here would move the stream one byte too far.
    if (_stream != nullptr && record.len() > 0) _stream->add(record);
    return _token;
}

Gk_ROString Gk_Source::matchPattern(Gk_ROString const& pattern) {
    for (;;) {
        Gk_String const token = next();
        if (token.len() == 0) return Gk_ROString();
        Gk_ROString candidate(static_cast<char const*>(token));
        if (candidate.matchPathPattern(pattern)) return candidate;
    }
}

// --- extraction ---------------------------------------------------------------------------------

Gk_Source& operator>>(Gk_Source& source, char& c) {
    Gk_String const token = source.next();
    if (token.len() > 0) c = token[0];
    return source;
}

Gk_Source& operator>>(Gk_Source& source, char*& buffer) {
    Gk_String const token = source.nextString();
    if (token.len() > 0 && buffer != nullptr)
        std::memcpy(buffer, &token[0], static_cast<std::size_t>(token.len()));
    return source;
}

Gk_Source& operator>>(Gk_Source& source, Gk_Source::Bounded const& buffer) {
    source.nextString(buffer.buffer, buffer.size);
    return source;
}

namespace {

// The number of the next token, when there is one.
template <class T, class Read>
bool ReadNumber(Gk_Source& source, T& value, Read read) {
    Gk_String const token = source.next();
    if (token.len() == 0) return false;
    Gk_StringParser parser(token);
    value = read(parser);
    return true;
}

} // namespace

Gk_Source& operator>>(Gk_Source& source, int& value) {
    long number = 0;
    if (ReadNumber(source, number, [](Gk_StringParser& p) { return p.intValue(); }) &&
        number >= INT_MIN && number <= INT_MAX)
        value = static_cast<int>(number);
    return source;
}

Gk_Source& operator>>(Gk_Source& source, unsigned int& value) {
    unsigned long number = 0;
    if (ReadNumber(source, number, [](Gk_StringParser& p) { return p.uIntValue(); }) &&
        number <= UINT_MAX)
        value = static_cast<unsigned int>(number);
    return source;
}

Gk_Source& operator>>(Gk_Source& source, long& value) {
    ReadNumber(source, value, [](Gk_StringParser& p) { return p.intValue(); });
    return source;
}

Gk_Source& operator>>(Gk_Source& source, unsigned long& value) {
    ReadNumber(source, value, [](Gk_StringParser& p) { return p.uIntValue(); });
    return source;
}

Gk_Source& operator>>(Gk_Source& source, float& value) {
    double number = 0;
    // Infinities and NaN stay what they are; a finite double beyond the float range does not fit.
    if (ReadNumber(source, number, [](Gk_StringParser& p) { return p.realValue(); }) &&
        !(std::isfinite(number) && std::fabs(number) > FLT_MAX))
        value = static_cast<float>(number);
    return source;
}

Gk_Source& operator>>(Gk_Source& source, double& value) {
    ReadNumber(source, value, [](Gk_StringParser& p) { return p.realValue(); });
    return source;
}
