// TOVRDefaultTxtBuffer: the parse buffer of the text model formats: numbers, '?' for a field
// without a value, 'T' and 'F', counted strings with backslash escapes and lines, all separated
// by blanks; it writes doubles and strings.
#ifndef TOVRDEFAULTTXTBUFFER_H
#define TOVRDEFAULTTXTBUFFER_H

#include "TOVRBaseExport.h"
#include "TOVRDefaultBuffer.h"
#include "TOVRReferenceHandle.h"

// The values that the readers leave in a field written as '?'.
class TOVRBASE_EXPORT TOVRDatConsts {
public:
    static constexpr double _unsetDouble = -31415800000000.0;
};

// Every character is fetched through GetCharFromBuffer, so the end of the data is a failed fetch
// that leaves '?' behind, never an exception. Inside a number or a character array a run of line
// breaks is passed over; a value ends at a blank or a tab (consumed) or at another character
// (left for the next read).
//
// Constructing a text buffer sets the whole process locale to "C" and destroying one has the
// runtime restore its locale (TOVRGen6System::RefreshLocale), uncounted, for every thread. The
// buffer's own numbers do not depend on it: they are read in a "C" locale object, so that another
// thread's buffer that restores the host's locale in the middle of a read changes nothing.
class TOVRBASE_EXPORT TOVRDefaultTxtBuffer : public TOVRDefaultBuffer {
public:
    static constexpr short SIZE_OF_DIGITS_IN_DOUBLE = 128;
    static constexpr short SIZE_OF_DIGITS_IN_INT = 128;
    static constexpr short SIZE_OF_DIGITS_IN_SHORT = 128;
    static constexpr short SIZE_OF_CHARS_IN_LINE = 82;
    static constexpr short SEQUENCE_OF_NINE_SPACES = 9;
    static constexpr char const* WHITE_SPACES = " \t\n\r";
    static constexpr char TAB_CHAR = '\t';
    static constexpr char SPACE_CHAR = ' ';
    static constexpr char LF_CHAR = '\n';
    static constexpr char CR_CHAR = '\r';
    static constexpr char TRUE_CHAR = 'T';
    static constexpr char FALSE_CHAR = 'F';
    // What a short or int read leaves in a field written as '?'.
    static constexpr int UNSET_INT = -32764;

    TOVRDefaultTxtBuffer(TOVRFileHandle const& file, bool write);
    TOVRDefaultTxtBuffer(unsigned char const* data, unsigned int size);
    TOVRDefaultTxtBuffer(TOVRDefaultTxtBuffer const& other);
    ~TOVRDefaultTxtBuffer() override;

    // An escaped character array decoded from the code page; a failed read gives what was read.
    TOVRResult ReadAsciiString(TOVRString& out, int count, char const* codePage) override;
    // An escaped character array into out, which holds count + 1 bytes.
    TOVRResult GetCharString(int count, char* out) override;
    // Exactly count bytes, nothing skipped or escaped, as US-ASCII.
    TOVRResult ReadLngString(TOVRString& out, unsigned int count) override;
    // One character after white space.
    TOVRResult ReadChar(char& out) override;
    TOVRResult ReadUChar(unsigned char& out) override;
    // A number within the 16-bit range: "\n Found short with value out of range.\n" otherwise.
    TOVRResult ReadShort(short& out) override;
    TOVRResult WriteShort(short& value) override;
    // A decimal number within the 32-bit range after white space.
    TOVRResult ReadInt(int& out) override;
    // A number read in the "C" conventions after white space.
    TOVRResult ReadDouble(double& out) override;
    // The "C" formatter's scientific text and one blank; success whatever the sink does.
    TOVRResult WriteDouble(double& value) override;
    // One line of at most 81 characters after white space; the rest of a longer line is left for
    // the next read.
    TOVRResult ReadLine(TOVRString& out) override;
    // A number with nothing skipped: a blank makes the field empty.
    TOVRResult ReadIntOrWhiteSpace(int& out) override;
    TOVRResult ReadIntOrShort(int width, int& out) override;
    TOVRResult ReadNodeIndex(int& out) override;
    // 'T' or 'F'; any other character fails with false.
    TOVRResult ReadBoolean(bool& out) override;
    TOVRResult ReadSingleByteAsInt(int& out) override;
    // The next character after white space is '?' (consumed; so is a failed read).
    bool IsNull() override;
    bool IsTxtBuffer() override;

    // A new array of the characters read, zero-terminated, which the caller frees with delete[];
    // at most count characters. A count of 0 leaves out untouched.
    virtual TOVRResult ReadCharArray(char*& out, unsigned long long count);
    // Characters up to a line break into the caller's array of count + 1 bytes.
    virtual TOVRResult ReadAsciiStringWithoutLineFeed(char*& out, int count);
    virtual TOVRResult WriteAsciiString(char*& text);
    virtual TOVRResult WriteSingleByteAsInt(int& value);
    // As ReadShort without a range check and without a preset.
    virtual TOVRResult ReadULngInt(unsigned int& out);

    // '\r' or '\n'; for one, the whole run of line breaks that follows is consumed too.
    bool IsLineFeed(unsigned char c);
    bool IsSingleSpace(unsigned char c) const { return c == TAB_CHAR || c == SPACE_CHAR; }
    // The next character is '?' (consumed); nothing is skipped.
    bool IsUnsetField();
    // The characters of one number field into out (size bytes, terminator included).
    TOVRResult ExtractNumberBuffer(int size, char* out);
    TOVRResult ExtractLineBuffer(int size, char* out);
    TOVRResult ReadIntegerValue(int& out);
    // The byte to the sink; the cursor is not advanced by writes.
    bool SetCharToBuffer(unsigned char& byte);
    TOVRResult FlushBuffer();

private:
    // Fetches the first character of a value: true with the cursor back on it, false for '?' or
    // the end of the data (both consumed).
    bool HasValue();
};

TOVR_DECLARE_HANDLE(TOVRDefaultTxtBuffer);

#endif
