// StepLexer: the tokens of an ISO 10303-21 exchange file, read one character at a time through
// a text parse buffer: keywords, instance names (#12), numbers, strings, enumerations (.T.),
// binaries, punctuation; white space and comments are passed over.
#ifndef STEPLEXER_H
#define STEPLEXER_H

#include "TOVRDefaultTxtBuffer.h"

#include <string>

enum class StepToken {
    End,
    Error,
    Keyword,
    InstanceName,
    Integer,
    Real,
    String,
    Enumeration,
    Binary,
    LeftParen,
    RightParen,
    Comma,
    Semicolon,
    Equals,
    Dollar,
    Star
};

// Nothing a file holds makes the lexer keep more than a bounded text: a keyword or a number
// longer than its limit is an error, and a string keeps its first kMaxStringText characters while
// the rest is passed over. An error (an unterminated string or comment, a byte that is no part
// of the exchange alphabet) gives an Error token whose message names the line.
class StepLexer {
public:
    static constexpr std::size_t kMaxKeyword = 256;
    static constexpr std::size_t kMaxNumber = 128;
    static constexpr std::size_t kMaxStringText = 1 << 16;

    // Reads from the buffer's offset 0; size is the number of bytes of the data.
    StepLexer(TOVRDefaultTxtBuffer& buffer, unsigned long long size);

    StepToken Next();
    // The keyword, the number, the string's characters (doubled apostrophes undone, escapes as
    // they stand) or the enumeration's name without its dots; the message of an Error token.
    std::string const& Text() const { return _text; }
    // The id of an instance name.
    int Id() const { return _id; }
    // Where the last token began: its offset and its line (from 1).
    unsigned long long TokenOffset() const { return _tokenOffset; }
    long long TokenLine() const { return _tokenLine; }
    // An Error token that leaves nothing sensible to read after it (an unterminated string or
    // comment runs to the end of the data).
    bool Fatal() const { return _fatal; }
    // Moves to an offset given by TokenOffset, with the line that TokenLine gave there.
    void Seek(unsigned long long offset, long long line);
    long long Line() const { return _line; }
    // Whether a number's text is kept in Text() (by default it is).
    void KeepNumbers(bool keep) { _keepNumbers = keep; }
    // The offset of the next byte to read.
    unsigned long long Position() const { return _pos; }

private:
    // The next byte, or -1 at the end of the data.
    int Get() {
        if (_pos >= _size) {
            ++_pos;
            _last = -1;
            return -1;
        }
        unsigned char c;
        _buffer.GetCharFromBuffer(c);
        ++_pos;
        if (c == '\n') ++_line;
        _last = c;
        return c;
    }
    // Gives back the byte that Get returned last.
    void Unget() {
        --_pos;
        if (_last < 0) return;
        _buffer.BackUpOneChar();
        if (_last == '\n') --_line;
    }

    StepToken Fail(char const* what, long long line, bool fatal);
    StepToken FailByte(int c);
    // After the opening character: false at the end of the data.
    bool SkipComment();
    StepToken ReadString();
    StepToken ReadNumber(int first);
    StepToken ReadKeyword(int first);
    StepToken ReadInstanceName();
    StepToken ReadEnumeration();
    StepToken ReadBinary();

    TOVRDefaultTxtBuffer& _buffer;
    unsigned long long _size;
    unsigned long long _pos;
    long long _line;
    int _last;
    std::string _text;
    int _id;
    unsigned long long _tokenOffset;
    long long _tokenLine;
    bool _fatal;
    bool _keepNumbers;
};

#endif
