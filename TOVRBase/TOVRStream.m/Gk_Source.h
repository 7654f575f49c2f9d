// Gk_Source: cuts the bytes of a TOVRInputStream into tokens separated by a replaceable set of
// whitespace characters, with typed extraction, look-ahead, line reading and a pattern search.
// The property-text reader of the options reads its lines through it.
#ifndef GK_SOURCE_H
#define GK_SOURCE_H

#include "Gk_ROString.h"
#include "Gk_String.h"
#include "TOVRBaseExport.h"

#include <cstdint>

class TOVRInputStream;

// The source reads one character at a time and gives the character that ends a token back to
// the stream (add(char)), so that the stream stands on it and the next call sees it again; the
// stream must support add. A token is returned either empty (length 0, no buffer) when nothing was
// collected, or in text form (its characters and a counted NUL). Tokens may be of any length the
// text type allows. The end of the input is no error: tokens come back empty.
class TOVRBASE_EXPORT Gk_Source {
public:
    // A set of whitespace characters. The NUL character is never whitespace.
    class TOVRBASE_EXPORT WhiteSpace {
    public:
        // The characters of the zero-terminated text; null or empty gives the empty set.
        WhiteSpace(char const* characters = nullptr);

        bool isSpace(char c) const {
            // The mask rules most characters out at once; the table answers the others.
            if ((c & _mask) == 0) return false;
            auto const u = static_cast<unsigned char>(c);
            return ((_table[u >> 6] >> (u & 63)) & 1) != 0;
        }
        Gk_String const& getCharacters() const { return _characters; }
        int getMask() const { return _mask; }

    private:
        Gk_String _characters; // byte form
        int _mask;             // the OR of the characters, each taken as a signed char
        std::uint64_t _table[4];
    };

    // A caller's buffer for the bounded string extraction (operator>>): at most size - 1
    // characters and the terminator are stored.
    struct Bounded {
        Bounded(char* buffer, int size) : buffer(buffer), size(size) {}
        char* buffer;
        int size;
    };

    // A new source has the empty whitespace set: until a set is installed, a token runs to the
    // end of the input. emptyFields changes how nextString treats whitespace before a token.
    explicit Gk_Source(TOVRInputStream* stream = nullptr, bool emptyFields = false);

    // Replaces the input; the source never owns it.
    void install(TOVRInputStream* stream) { _stream = stream; }
    TOVRInputStream* getStream() const { return _stream; }
    // Installs a copy of the set and returns the set it replaces, so a caller can put it back.
    WhiteSpace setWhiteSpace(WhiteSpace const& set);
    WhiteSpace const& getWhiteSpace() const { return _whiteSpace; }

    // Reads whitespace until another character comes and gives that one back. Returns that
    // character, or -1 at the end of the input (nothing is given back then).
    int skipWhite();
    // skipWhite, then whether the stream has nothing available; true without a stream.
    bool isEmpty();

    // The next token: whitespace before it is skipped, the whitespace after it is left unread.
    Gk_String next();
    // The characters up to, and without, the next whitespace character; leading whitespace is
    // skipped first (with the set "\r\n": the next non-empty line). Empty at the end.
    Gk_String nextLine();
    // As next(); with emptyFields every single whitespace character separates two strings, so
    // two adjacent separators give an empty string ("a  b" gives a, "" and b).
    Gk_String nextString();
    // The next token, as next() would give it, without moving the stream.
    Gk_String peek();
    // Reads tokens until one matches the pattern (Gk_ROString::matchPathPattern, case-blind
    // glob) and returns it; the tokens before it are consumed. Empty when the input ends first.
    Gk_ROString matchPattern(Gk_ROString const& pattern);

    // nextString into a caller's buffer of size bytes: at most size - 1 characters, then the
    // terminator. A longer string is cut there and the rest is read by the next call. Returns
    // the number of characters stored, -1 (buffer untouched) when no string was left or the
    // buffer cannot hold a character and its terminator.
    int nextString(char* buffer, int size);

private:
    enum class Leading { Skip, EmptyFields };
    // Reads one token into out. limit: the most characters taken (-1 none); record: where every
    // character read is kept, skipped whitespace included.
    void Collect(Gk_String& out, Leading leading, long long limit, Gk_String* record);

    TOVRInputStream* _stream; // not owned
    WhiteSpace _whiteSpace;
    Gk_String _token; // scratch of nextLine, nextString and peek
    bool _emptyFields;
};

// Each reads one token and leaves its variable (or the caller's buffer) unchanged when the token
// is empty. Numbers are read by Gk_StringParser with base 0 ("0x" hexadecimal, a leading 0
// octal); an int, unsigned int or float whose value does not fit the variable leaves it
// unchanged too.
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, char& c);
// The string and its terminator are copied into the caller's buffer, which must hold them: the
// bounded form below is the one for buffers of a known size.
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, char*& buffer);
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, Gk_Source::Bounded const& buffer);
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, int& value);
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, unsigned int& value);
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, long& value);
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, unsigned long& value);
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, float& value);
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, double& value);

#endif
