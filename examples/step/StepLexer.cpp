#include "StepLexer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

enum : unsigned char {
    kBlank = 1,
    kDigit = 2,
    kKeywordPart = 4, // letters, digits, '_' and '-'
    kHex = 8,
    kKeywordStart = 16, // letters, '_' and '!'
    kControl = 32       // a control byte that no string may hold
};

struct ByteClasses {
    unsigned char of[256];
    constexpr ByteClasses() : of{} {
        for (int c = 0; c < 256; ++c) {
            bool const upper = c >= 'A' && c <= 'Z';
            bool const letter = upper || (c >= 'a' && c <= 'z');
            bool const digit = c >= '0' && c <= '9';
            unsigned char k = 0;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') k |= kBlank;
            if (digit) k |= kDigit;
            if (letter || digit || c == '_' || c == '-') k |= kKeywordPart;
            if (digit || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) k |= kHex;
            if (letter || c == '_' || c == '!') k |= kKeywordStart;
            if (c < ' ' && c != '\t' && c != '\r' && c != '\n') k |= kControl;
            of[c] = k;
        }
    }
};
constexpr ByteClasses kClasses;

inline bool Is(unsigned char c, unsigned char kind) {
    return (kClasses.of[c] & kind) != 0;
}

// What a token that begins with a byte is.
enum : unsigned char {
    kStartOther,
    kStartBlank,
    kStartOneByte,
    kStartNumber,
    kStartKeyword,
    kStartString,
    kStartInstanceName,
    kStartEnumeration,
    kStartBinary,
    kStartSlash
};

struct TokenStarts {
    unsigned char of[256];
    constexpr TokenStarts() : of{} {
        for (int c = 0; c < 256; ++c) {
            unsigned char k = kStartOther;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') k = kStartBlank;
            if (c == '(' || c == ')' || c == ',' || c == ';' || c == '=' || c == '$' || c == '*')
                k = kStartOneByte;
            if ((c >= '0' && c <= '9') || c == '+' || c == '-') k = kStartNumber;
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '!')
                k = kStartKeyword;
            if (c == '\'') k = kStartString;
            if (c == '#') k = kStartInstanceName;
            if (c == '.') k = kStartEnumeration;
            if (c == '"') k = kStartBinary;
            if (c == '/') k = kStartSlash;
            of[c] = k;
        }
    }
};
constexpr TokenStarts kStarts;

// The bytes of a string's body from at on, up to end, an apostrophe or a byte below ' '. Most
// bodies are short: the first bytes are taken one by one, the rest of a long one in blocks that
// the compiler tests wide. Nothing past the stopping byte is looked at, so a long string of many
// lines costs its length, not its length for every line.
inline unsigned char const* BodyEnd(unsigned char const* at, unsigned char const* end) {
    unsigned char const* const near = end - at > 32 ? at + 32 : end;
    while (at != near && *at != '\'' && *at >= ' ')
        ++at;
    if (at != near) return at;
    constexpr std::ptrdiff_t kBlock = 64;
    while (end - at >= kBlock) {
        bool stops = false;
        for (std::ptrdiff_t i = 0; i < kBlock; ++i)
            stops |= (at[i] == '\'') | (at[i] < ' ');
        if (stops) break;
        at += kBlock;
    }
    while (at != end && *at != '\'' && *at >= ' ')
        ++at;
    return at;
}

// The digits from at on, up to end: eight bytes at a time while eight are left.
inline unsigned char const* DigitsEnd(unsigned char const* at, unsigned char const* end) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    while (end - at >= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        // A byte is a digit when its high half is 3 and its low half at most 9 (adding 6 to it
        // carries nothing into the high half): the other bytes leave bits set.
        std::uint64_t const other =
            ((word & 0xF0F0F0F0F0F0F0F0ull) ^ 0x3030303030303030ull) |
            (((word & 0x0F0F0F0F0F0F0F0Full) + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull);
        if (other != 0) return at + (__builtin_ctzll(other) >> 3);
        at += 8;
    }
#endif
    while (at != end && Is(*at, kDigit))
        ++at;
    return at;
}

} // namespace

constexpr StepLexer::OneByteTokens StepLexer::MakeOneByteTokens() {
    OneByteTokens table{};
    table.of[static_cast<unsigned char>('(')] = StepToken::LeftParen;
    table.of[static_cast<unsigned char>(')')] = StepToken::RightParen;
    table.of[static_cast<unsigned char>(',')] = StepToken::Comma;
    table.of[static_cast<unsigned char>(';')] = StepToken::Semicolon;
    table.of[static_cast<unsigned char>('=')] = StepToken::Equals;
    table.of[static_cast<unsigned char>('$')] = StepToken::Dollar;
    table.of[static_cast<unsigned char>('*')] = StepToken::Star;
    return table;
}

StepLexer::OneByteTokens const StepLexer::kOneByteTokens = MakeOneByteTokens();

StepLexer::StepLexer(TOVRDefaultTxtBuffer& buffer, unsigned long long size)
    : _buffer(buffer), _size(size), _sizeGiven(size) {
    Seek(0, 1, 1);
    // A byte-order mark before the first keyword is no part of the exchange structure, nor of
    // the first line's columns.
    static unsigned char const kMark[] = {0xEF, 0xBB, 0xBF};
    int matched = 0;
    while (matched < 3 && More() && *_p == kMark[matched]) {
        ++_p;
        ++matched;
    }
    if (matched == 3)
        _lineStart = 3;
    else
        Seek(0, 1, 1);
}

void StepLexer::Seek(unsigned long long offset, long long line, long long column) {
    // The cursor alone: a move of the window to the very end of the data would be refused.
    _buffer.SetOffsetExplicit(offset);
    _viewOffset = offset;
    _view = _p = _e = nullptr;
    _line = line;
    unsigned long long const before = static_cast<unsigned long long>(column > 1 ? column - 1 : 0);
    _lineStart = before <= offset ? offset - before : 0;
}

bool StepLexer::Fill() {
    unsigned long long const position = Position();
    _buffer.AdvanceCursor(position - _viewOffset);
    _viewOffset = position;
    _view = _p = _e = nullptr;
    if (position >= _size) return false;
    unsigned long long available = 0;
    unsigned char const* at = _buffer.PeekCursorWindow(available);
    if (at == nullptr) {
        // Outside the window: one fetch moves it, or finds the data gone.
        unsigned char c;
        if (!_buffer.GetCharFromBuffer(c)) {
            _buffer.BackUpOneChar();
            _size = position;
            _endedEarly = true;
            return false;
        }
        _buffer.BackUpOneChar();
        at = _buffer.PeekCursorWindow(available);
        if (at == nullptr) {
            _single = c;
            at = &_single;
            available = 1;
        }
    }
    _view = _p = at;
    _e = at + std::min(available, _size - position);
    return true;
}

void StepLexer::CountLines(unsigned char const* from, unsigned char const* to) {
    for (;;) {
        void const* const found = std::memchr(from, '\n', static_cast<std::size_t>(to - from));
        if (found == nullptr) return;
        from = static_cast<unsigned char const*>(found) + 1;
        ++_line;
        _lineStart = OffsetOf(from);
    }
}

StepToken StepLexer::Fail(char const* what, long long line, long long column, bool fatal) {
    _text = what;
    _errorLine = line;
    _errorColumn = column;
    _fatal = _fatal || fatal;
    return StepToken::Error;
}

StepToken StepLexer::FailByte(unsigned char c) {
    char what[64];
    std::snprintf(what, sizeof what, "Unexpected byte 0x%02X", static_cast<unsigned>(c));
    return FailHere(what);
}

StepToken StepLexer::FailAtEnd(char const* what) {
    if (_endedEarly && !_earlyEndTold) {
        _earlyEndTold = true;
        char message[160];
        std::snprintf(message, sizeof message,
                      "The file ends early: byte %llu of the %llu it had when opened could not "
                      "be read",
                      Position(), _sizeGiven);
        return Fail(message, _line, Column(), true);
    }
    return Fail(what != nullptr ? what : "Unexpected end of the data", _tokenLine, TokenColumn(),
                true);
}

StepToken StepLexer::NextToken() {
    for (;;) {
        if (_p == _e && !Fill()) {
            StartToken();
            if (_endedEarly && !_earlyEndTold) return FailAtEnd(nullptr);
            return StepToken::End;
        }
        unsigned char const c = *_p;
        switch (kStarts.of[c]) {
        case kStartBlank: {
            // The whole run of white space in the view.
            unsigned char const* p = _p;
            do {
                if (*p == '\n') {
                    ++_line;
                    _lineStart = OffsetOf(p) + 1;
                }
                ++p;
            } while (p != _e && Is(*p, kBlank));
            _p = p;
            continue;
        }
        case kStartOneByte:
            StartToken();
            ++_p;
            return kOneByteTokens.of[c];
        case kStartNumber:
            StartToken();
            return ReadNumber();
        case kStartKeyword:
            StartToken();
            return ReadKeyword();
        case kStartString:
            StartToken();
            return ReadString();
        case kStartInstanceName:
            StartToken();
            return ReadInstanceName();
        case kStartEnumeration:
            StartToken();
            return ReadEnumeration();
        case kStartBinary:
            StartToken();
            return ReadBinary();
        case kStartSlash:
            StartToken();
            ++_p;
            if (!More() || *_p != '*') {
                // The byte after the '/' is taken with it, as part of the fault.
                if (More()) {
                    if (*_p == '\n') {
                        ++_line;
                        _lineStart = OffsetOf(_p) + 1;
                    }
                    ++_p;
                }
                return FailHere("'/' that begins no comment");
            }
            ++_p;
            if (!SkipComment()) return FailAtEnd("Unterminated comment");
            continue;
        default:
            StartToken();
            ++_p;
            return FailByte(c);
        }
    }
}

bool StepLexer::SkipComment() {
    // After "/*": up to the next "*/", found from one '*' to the next.
    for (;;) {
        if (!More()) return false;
        auto const* const star = static_cast<unsigned char const*>(
            std::memchr(_p, '*', static_cast<std::size_t>(_e - _p)));
        unsigned char const* const stop = star != nullptr ? star : _e;
        CountLines(_p, stop);
        _p = stop;
        if (star == nullptr) continue;
        ++_p;
        if (More() && *_p == '/') {
            ++_p;
            return true;
        }
    }
}

StepToken StepLexer::ReadString() {
    ++_p;
    _text.clear();
    _stray = 0;
    _strayLine = 0;
    _strayColumn = 0;
    auto keep = [this](unsigned char const* from, std::size_t count) {
        std::size_t const room = kMaxStringText - std::min(kMaxStringText, _text.size());
        _text.append(reinterpret_cast<char const*>(from), std::min(room, count));
    };
    for (;;) {
        if (!More()) return FailAtEnd("Unterminated string");
        unsigned char const* const stop = BodyEnd(_p, _e);
        keep(_p, static_cast<std::size_t>(stop - _p));
        _p = stop;
        if (stop == _e) continue;
        unsigned char const c = *stop;
        if (c != '\'') {
            // A byte below ' ': a line end, a tab or a carriage return belong to the text.
            if (Is(c, kControl)) {
                long long const column = static_cast<long long>(OffsetOf(stop) - _lineStart) + 1;
                ++_p;
                return Fail("Control character in a string", _line, column, false);
            }
            if (c == '\n') {
                ++_line;
                _lineStart = OffsetOf(stop) + 1;
            }
            keep(stop, 1);
            ++_p;
            continue;
        }

        // An apostrophe: doubled, it is one apostrophe of the text; followed by ',' or ')' after
        // blanks, it ends the string; else it is a character of the text.
        long long const line = _line;
        long long const column = Column();
        ++_p;
        if (More() && *_p == '\'') {
            ++_p;
            if (_text.size() < kMaxStringText) _text.push_back('\'');
            continue;
        }
        std::size_t const kept = _text.size();
        _text.push_back('\'');
        // The blanks are the string's if the apostrophe is, and passed over if it ends it.
        while (More() && Is(*_p, kBlank)) {
            unsigned char const* const from = _p;
            while (_p != _e && Is(*_p, kBlank))
                ++_p;
            CountLines(from, _p);
            keep(from, static_cast<std::size_t>(_p - from));
        }
        if (More() && (*_p == ',' || *_p == ')')) {
            _text.resize(std::min(kept, _text.size()));
            return StepToken::String;
        }
        if (kept >= kMaxStringText) _text.resize(kMaxStringText);
        if (++_stray == 1) {
            _strayLine = line;
            _strayColumn = column;
        }
    }
}

StepToken StepLexer::ReadNumber() {
    // Most numbers are read only to be passed over: their text is kept when asked for.
    _text.clear();
    // The numbers writers write, [sign]digits[.digits[E[sign]digits]], wholly inside the view and
    // within the limit, in one pass; anything else takes the way below from the start.
    if (_e - _p > static_cast<std::ptrdiff_t>(kMaxNumber) + 8) {
        // A number that reaches limit is left to the way below, which knows the limit's rules.
        unsigned char const* const limit = _p + kMaxNumber;
        unsigned char const* p = _p;
        if (*p == '+' || *p == '-') ++p;
        unsigned char const* const digits = p;
        p = DigitsEnd(p, limit);
        bool real = false;
        if (p != digits && p != limit && *p == '.') {
            real = true;
            p = DigitsEnd(p + 1, limit);
            if (p != limit && (*p == 'E' || *p == 'e')) {
                ++p;
                if (p != limit && (*p == '+' || *p == '-' || Is(*p, kDigit)))
                    p = DigitsEnd(p + 1, limit);
            }
        }
        // A real's second exponent is read on below, as it always was.
        if (p != digits && p != limit && !(real && (*p == 'E' || *p == 'e'))) {
            if (_keepNumbers)
                _text.assign(reinterpret_cast<char const*>(_p), static_cast<std::size_t>(p - _p));
            _p = p;
            return real ? StepToken::Real : StepToken::Integer;
        }
    }
    return ReadNumberByteWise();
}

StepToken StepLexer::ReadNumberByteWise() {
    unsigned char const first = *_p++;
    if (_keepNumbers) _text.push_back(static_cast<char>(first));
    std::size_t length = 1;
    if (first == '+' || first == '-') {
        if (!More() || !Is(*_p, kDigit)) {
            // The byte after the sign is taken with it, as part of the fault.
            if (More()) {
                if (*_p == '\n') {
                    ++_line;
                    _lineStart = OffsetOf(_p) + 1;
                }
                ++_p;
            }
            return FailHere("Sign without a number");
        }
    }
    bool real = false;
    // Takes the byte at the cursor into the number: false when the number grows too long.
    auto take = [&]() {
        char const c = static_cast<char>(*_p++);
        if (++length > kMaxNumber) return false;
        if (_keepNumbers) _text.push_back(c);
        return true;
    };
    for (;;) {
        unsigned char const* const from = _p;
        _p = DigitsEnd(_p, _e);
        std::size_t const digits = static_cast<std::size_t>(_p - from);
        if (length + digits > kMaxNumber) {
            _p = from + (kMaxNumber - length) + 1;
            return FailHere("Number too long");
        }
        length += digits;
        if (_keepNumbers) _text.append(reinterpret_cast<char const*>(from), digits);
        if (!More()) break;
        unsigned char const c = *_p;
        if (Is(c, kDigit)) continue;
        if (c == '.' && !real) {
            real = true;
            if (!take()) return FailHere("Number too long");
        } else if ((c == 'E' || c == 'e') && real) {
            if (!take()) return FailHere("Number too long");
            if (!More() || (*_p != '+' && *_p != '-' && !Is(*_p, kDigit))) break;
            if (!take()) return FailHere("Number too long");
        } else {
            break;
        }
    }
    return real ? StepToken::Real : StepToken::Integer;
}

StepToken StepLexer::ReadKeyword() {
    // A keyword that ends inside the view, within the limit, is taken at once.
    unsigned char const* p = _p + 1;
    while (p != _e && Is(*p, kKeywordPart))
        ++p;
    if (p != _e && p - _p <= static_cast<std::ptrdiff_t>(kMaxKeyword)) {
        _text.assign(reinterpret_cast<char const*>(_p), static_cast<std::size_t>(p - _p));
        _p = p;
        return StepToken::Keyword;
    }
    _text.clear();
    _text.push_back(static_cast<char>(*_p++));
    for (;;) {
        unsigned char const* const from = _p;
        while (_p != _e && Is(*_p, kKeywordPart))
            ++_p;
        std::size_t const count = static_cast<std::size_t>(_p - from);
        if (_text.size() + count > kMaxKeyword) {
            _p = from + (kMaxKeyword - _text.size()) + 1;
            return FailHere("Keyword too long");
        }
        _text.append(reinterpret_cast<char const*>(from), count);
        if (_p != _e || !Fill()) return StepToken::Keyword;
    }
}

StepToken StepLexer::ReadInstanceName() {
    ++_p;
    // An id of up to nine digits with the byte after it inside the view, in one pass.
    if (_e - _p > 9) {
        unsigned char const* const end = DigitsEnd(_p, _p + 10);
        if (end != _p && end - _p <= 9) {
            int id = 0;
            for (; _p != end; ++_p)
                id = id * 10 + (*_p - '0');
            _id = id;
            return StepToken::InstanceName;
        }
    }
    return ReadInstanceNameByteWise();
}

StepToken StepLexer::ReadInstanceNameByteWise() {
    if (!More() || !Is(*_p, kDigit)) return FailHere("'#' without an instance number");
    long long id = 0;
    do {
        unsigned char const* const end = DigitsEnd(_p, _e);
        // Nine digits cannot pass INT_MAX: only a longer run is checked digit by digit.
        if (end - _p <= 9 && id == 0) {
            for (; _p != end; ++_p)
                id = id * 10 + (*_p - '0');
            continue;
        }
        while (_p != end) {
            id = id * 10 + (*_p++ - '0');
            if (id > INT_MAX) return FailHere("Instance number too large");
        }
    } while (_p == _e && Fill());
    _id = static_cast<int>(id);
    return StepToken::InstanceName;
}

StepToken StepLexer::ReadEnumeration() {
    ++_p;
    _text.clear();
    for (;;) {
        if (!More()) return FailHere("Unterminated enumeration");
        unsigned char const c = *_p;
        if (c == '.') {
            ++_p;
            if (_text.empty()) return FailHere("Empty enumeration");
            return StepToken::Enumeration;
        }
        if (!Is(c, kKeywordPart) || c == '-') return FailHere("Unterminated enumeration");
        ++_p;
        if (_text.size() >= kMaxKeyword) return FailHere("Enumeration too long");
        _text.push_back(static_cast<char>(c));
    }
}

StepToken StepLexer::ReadBinary() {
    ++_p;
    _text.clear();
    for (;;) {
        if (!More()) return FailHere("Unterminated binary");
        unsigned char const c = *_p;
        if (c == '"') {
            ++_p;
            return StepToken::Binary;
        }
        if (!Is(c, kHex)) return FailHere("Unterminated binary");
        ++_p;
        if (_text.size() < kMaxStringText) _text.push_back(static_cast<char>(c));
    }
}
