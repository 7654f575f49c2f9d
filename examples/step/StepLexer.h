// StepLexer: the tokens of an ISO 10303-21 exchange file: keywords, instance names (#12),
// numbers, strings, enumerations (.T.), binaries, punctuation; white space and comments are
// passed over. It scans the parse buffer's window in place, a run of bytes at a time (white
// space, digits, the body of a string or of a comment), and asks the buffer for a new window only
// when one is used up.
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
// the rest is passed over.
//
// An error (an unterminated string or comment, a byte that is no part of the exchange alphabet,
// data that ends before the size given) is an Error token: Text() is the bare message, and
// ErrorLine()/ErrorColumn() say where it lies, for the reader to name with its record.
//
// Lines count from 1 and columns from 1, in bytes from the start of the line.
//
// Strings are read as the writers in use write them: an apostrophe that is followed, after
// blanks and line breaks, by neither ',' nor ')' nor a second apostrophe is kept as a character
// of the string (a stray apostrophe) instead of ending it; StrayApostrophes() counts them. Such
// an apostrophe at the end of the data leaves the string unterminated.
class StepLexer {
public:
    static constexpr std::size_t kMaxKeyword = 256;
    static constexpr std::size_t kMaxNumber = 128;
    static constexpr std::size_t kMaxStringText = 1 << 16;

    // Reads from the buffer's offset 0; size is the number of bytes of the data. A fetch that
    // fails before size ends the data there (a file that shrank while it was read): the lexer
    // gives one fatal Error token for it, then End.
    StepLexer(TOVRDefaultTxtBuffer& buffer, unsigned long long size);

    StepToken Next() {
        // The one-byte tokens, most of a file's, without a call.
        if (_p != _e) {
            StepToken const single = kOneByteTokens.of[*_p];
            if (single != StepToken::End) {
                StartToken();
                ++_p;
                return single;
            }
        }
        return NextToken();
    }
    // The keyword, the number, the string's characters (doubled apostrophes undone, escapes as
    // they stand) or the enumeration's name without its dots; the bare message of an Error token.
    std::string const& Text() const { return _text; }
    // The id of an instance name.
    int Id() const { return _id; }
    // Where the last token began: its offset, its line and its column.
    unsigned long long TokenOffset() const { return _tokenOffset; }
    long long TokenLine() const { return _tokenLine; }
    long long TokenColumn() const {
        return static_cast<long long>(_tokenOffset - _tokenLineStart) + 1;
    }
    // Where the fault of the last Error token lies: the start of the token, or for a control
    // character inside a string that character.
    long long ErrorLine() const { return _errorLine; }
    long long ErrorColumn() const { return _errorColumn; }
    // An Error token that leaves nothing sensible to read after it (an unterminated string or
    // comment runs to the end of the data; the data ended early).
    bool Fatal() const { return _fatal; }
    // For the last String token: the number of stray apostrophes kept in it, and the line and
    // column of the first (0 when there is none).
    int StrayApostrophes() const { return _stray; }
    long long StrayLine() const { return _strayLine; }
    long long StrayColumn() const { return _strayColumn; }
    // Whether a fetch failed before the size given: the data ended early.
    bool EndedEarly() const { return _endedEarly; }
    // Moves to an offset given by TokenOffset or Position, with the line and column that
    // TokenLine/TokenColumn or Line/Column gave there (column 1 is right at a line's start).
    void Seek(unsigned long long offset, long long line, long long column = 1);
    // The offset, line and column of the next byte to read.
    unsigned long long Position() const {
        return _viewOffset + static_cast<std::size_t>(_p - _view);
    }
    long long Line() const { return _line; }
    long long Column() const { return static_cast<long long>(Position() - _lineStart) + 1; }
    // Whether a number's text is kept in Text() (by default it is).
    void KeepNumbers(bool keep) { _keepNumbers = keep; }

private:
    // The token of each byte that is a token by itself; End for the others.
    struct OneByteTokens {
        StepToken of[256];
    };
    static constexpr OneByteTokens MakeOneByteTokens();
    static OneByteTokens const kOneByteTokens;

    StepToken NextToken();
    void StartToken() {
        _tokenOffset = OffsetOf(_p);
        _tokenLine = _line;
        _tokenLineStart = _lineStart;
    }
    // Makes the view hold the next byte; false at the end of the data.
    bool More() { return _p != _e || Fill(); }
    bool Fill();
    // The offset of the byte at at, inside the view.
    unsigned long long OffsetOf(unsigned char const* at) const {
        return _viewOffset + static_cast<std::size_t>(at - _view);
    }
    // Counts the line ends of a run of the view that is passed over.
    void CountLines(unsigned char const* from, unsigned char const* to);

    StepToken Fail(char const* what, long long line, long long column, bool fatal);
    StepToken FailHere(char const* what) { return Fail(what, _tokenLine, TokenColumn(), false); }
    // Out of line: its message buffer would cost every token a stack frame.
    __attribute__((noinline)) StepToken FailByte(unsigned char c);
    // The end of the data inside a token that must be closed.
    StepToken FailAtEnd(char const* what);
    StepToken ReadString();
    StepToken ReadNumber();
    // The general ways, for what the one-pass ones leave: kept out of line so that those stay
    // small.
    __attribute__((noinline)) StepToken ReadNumberByteWise();
    __attribute__((noinline)) StepToken ReadInstanceNameByteWise();
    StepToken ReadKeyword();
    StepToken ReadInstanceName();
    StepToken ReadEnumeration();
    StepToken ReadBinary();
    // After "/*": false when no comment closes.
    bool SkipComment();

    TOVRDefaultTxtBuffer& _buffer;
    // The end of the data: the size given, or where a fetch failed before it.
    unsigned long long _size;
    unsigned long long _sizeGiven;
    // The part of the buffer's window being scanned: [_view, _e), the offset of _view, and the
    // next byte _p. The buffer's cursor stands at _viewOffset.
    unsigned char const* _view = nullptr;
    unsigned char const* _p = nullptr;
    unsigned char const* _e = nullptr;
    unsigned long long _viewOffset = 0;
    // A byte that a source handed out without a window to view.
    unsigned char _single = 0;
    long long _line = 1;
    unsigned long long _lineStart = 0;
    std::string _text;
    int _id = 0;
    unsigned long long _tokenOffset = 0;
    long long _tokenLine = 1;
    unsigned long long _tokenLineStart = 0;
    long long _errorLine = 0;
    long long _errorColumn = 0;
    int _stray = 0;
    long long _strayLine = 0;
    long long _strayColumn = 0;
    bool _fatal = false;
    bool _keepNumbers = true;
    bool _endedEarly = false;
    bool _earlyEndTold = false;
};

#endif
