#include "StepLexer.h"

#include <climits>
#include <cstdio>

namespace {

bool IsUpper(int c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLetter(int c) {
    return IsUpper(c) || (c >= 'a' && c <= 'z');
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsKeywordPart(int c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '-';
}
bool IsHex(int c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

StepLexer::StepLexer(TOVRDefaultTxtBuffer& buffer, unsigned long long size)
    : _buffer(buffer), _size(size), _pos(0), _line(1), _last(-1), _id(0), _tokenOffset(0),
      _tokenLine(1), _fatal(false), _keepNumbers(true) {
    _buffer.SetOffsetExplicit(0);
    // A byte-order mark before the first keyword is no part of the exchange structure.
    if (Get() == 0xEF && Get() == 0xBB && Get() == 0xBF) return;
    Seek(0, 1);
}

void StepLexer::Seek(unsigned long long offset, long long line) {
    // The cursor alone: a move of the window to the very end of the data would be refused.
    _buffer.SetOffsetExplicit(offset);
    _pos = offset;
    _line = line;
    _last = -1;
}

StepToken StepLexer::Fail(char const* what, long long line, bool fatal) {
    char message[160];
    std::snprintf(message, sizeof message, "%s at line %lld", what, line);
    _text = message;
    _fatal = _fatal || fatal;
    return StepToken::Error;
}

StepToken StepLexer::FailByte(int c) {
    char what[64];
    std::snprintf(what, sizeof what, "Unexpected byte 0x%02X", static_cast<unsigned>(c));
    return Fail(what, _tokenLine, false);
}

StepToken StepLexer::Next() {
    for (;;) {
        _tokenOffset = _pos;
        _tokenLine = _line;
        int const c = Get();
        switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            continue;
        case -1:
            return StepToken::End;
        case '(':
            return StepToken::LeftParen;
        case ')':
            return StepToken::RightParen;
        case ',':
            return StepToken::Comma;
        case ';':
            return StepToken::Semicolon;
        case '=':
            return StepToken::Equals;
        case '$':
            return StepToken::Dollar;
        case '*':
            return StepToken::Star;
        case '\'':
            return ReadString();
        case '#':
            return ReadInstanceName();
        case '.':
            return ReadEnumeration();
        case '"':
            return ReadBinary();
        case '/': {
            if (Get() != '*') return Fail("'/' that begins no comment", _tokenLine, false);
            if (!SkipComment()) return Fail("Unterminated comment", _tokenLine, true);
            continue;
        }
        default:
            if (IsDigit(c) || c == '+' || c == '-') return ReadNumber(c);
            if (IsLetter(c) || c == '_' || c == '!') return ReadKeyword(c);
            return FailByte(c);
        }
    }
}

bool StepLexer::SkipComment() {
    int previous = 0;
    for (;;) {
        int const c = Get();
        if (c < 0) return false;
        if (previous == '*' && c == '/') return true;
        previous = c;
    }
}

StepToken StepLexer::ReadString() {
    _text.clear();
    for (;;) {
        int const c = Get();
        if (c < 0) return Fail("Unterminated string", _tokenLine, true);
        if (c == '\'') {
            // A doubled apostrophe is one apostrophe of the text.
            if (Get() != '\'') {
                Unget();
                return StepToken::String;
            }
        } else if (c < ' ' && c != '\t' && c != '\r' && c != '\n') {
            return Fail("Control character in a string", _line, false);
        }
        if (_text.size() < kMaxStringText) _text += static_cast<char>(c);
    }
}

StepToken StepLexer::ReadNumber(int first) {
    // Most numbers are read only to be passed over: their text is kept when asked for.
    _text.clear();
    if (_keepNumbers) _text += static_cast<char>(first);
    std::size_t length = 1;
    bool real = false;
    int c = Get();
    if (!IsDigit(first) && !IsDigit(c)) return Fail("Sign without a number", _tokenLine, false);
    for (;; c = Get()) {
        if (IsDigit(c)) {
        } else if (c == '.' && !real) {
            real = true;
        } else if ((c == 'E' || c == 'e') && real) {
            if (_keepNumbers) _text += static_cast<char>(c);
            ++length;
            c = Get();
            if (c != '+' && c != '-' && !IsDigit(c)) break;
        } else {
            break;
        }
        if (++length > kMaxNumber) return Fail("Number too long", _tokenLine, false);
        if (_keepNumbers) _text += static_cast<char>(c);
    }
    Unget();
    return real ? StepToken::Real : StepToken::Integer;
}

StepToken StepLexer::ReadKeyword(int first) {
    _text.assign(1, static_cast<char>(first));
    for (int c = Get();; c = Get()) {
        if (!IsKeywordPart(c)) {
            Unget();
            return StepToken::Keyword;
        }
        if (_text.size() >= kMaxKeyword) return Fail("Keyword too long", _tokenLine, false);
        _text += static_cast<char>(c);
    }
}

StepToken StepLexer::ReadInstanceName() {
    long long id = 0;
    int c = Get();
    if (!IsDigit(c)) {
        Unget();
        return Fail("'#' without an instance number", _tokenLine, false);
    }
    for (; IsDigit(c); c = Get()) {
        id = id * 10 + (c - '0');
        if (id > INT_MAX) return Fail("Instance number too large", _tokenLine, false);
    }
    Unget();
    _id = static_cast<int>(id);
    return StepToken::InstanceName;
}

StepToken StepLexer::ReadEnumeration() {
    _text.clear();
    for (int c = Get();; c = Get()) {
        if (c == '.') {
            if (_text.empty()) return Fail("Empty enumeration", _tokenLine, false);
            return StepToken::Enumeration;
        }
        if (!IsKeywordPart(c) || c == '-') {
            Unget();
            return Fail("Unterminated enumeration", _tokenLine, false);
        }
        if (_text.size() >= kMaxKeyword) return Fail("Enumeration too long", _tokenLine, false);
        _text += static_cast<char>(c);
    }
}

StepToken StepLexer::ReadBinary() {
    _text.clear();
    for (int c = Get();; c = Get()) {
        if (c == '"') return StepToken::Binary;
        if (!IsHex(c)) {
            Unget();
            return Fail("Unterminated binary", _tokenLine, false);
        }
        if (_text.size() < kMaxStringText) _text += static_cast<char>(c);
    }
}
