/*
 * Parses and writes the text form of the model data on top of the shared cursor. A typical number
 * read skips white space, tests for the '?' of an unset field, collects the field's characters
 * into a fixed local array with ExtractNumberBuffer and converts that array. Line breaks may fall
 * inside a number or a counted text and are swallowed by IsLineFeed, so a wrapped record reads as
 * one line. Helpers that look ahead consume what they recognise and step back otherwise, so their
 * order matters. Writing sends characters one by one to the sink.
 */
#include "TOVRDefaultTxtBuffer.h"

#include "TOVRCLocale.h"
#include "TOVRErrorEvent.h"
#include "TOVRGen6System.h"
#include "TOVRNumFormatter.h"
#include "TOVRStrToNumFormatter.h"
#include "TOVRString.h"
#include "TOVRWarningEvent.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsBreak(unsigned char c) {
    return c == '\r' || c == '\n';
}

// Lookup table, built at compile time, of the characters that can occur in a number. It checks no
// positions: "1-2" is collected as one field, and the conversion afterwards decides how much of it
// counts.
struct NumberChars {
    bool is[256] = {};
    constexpr NumberChars() {
        for (int c = '0'; c <= '9'; ++c)
            is[c] = true;
        for (unsigned char c : {'+', '-', '.', 'E', 'e'})
            is[c] = true;
    }
};
constexpr NumberChars kNumberChars;

bool IsNumberChar(unsigned char c) {
    return kNumberChars.is[c];
}

// The leading digits with an optional sign, as atoi takes them (0 when there are none), but
// refused beyond the 32-bit range instead of being undefined.
bool ParseLeadingInt(char const* text, int& value) {
    bool const negative = *text == '-';
    if (*text == '+' || *text == '-') ++text;
    long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        // Stopping here keeps the 64-bit magnitude from overflowing on long digit runs. 2147483648
        // itself passes because "-2147483648" is a valid int; without the minus sign the INT_MAX
        // test below refuses it.
        if (magnitude > 2147483648LL) return false;
    }
    long long const signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) return false;
    value = static_cast<int>(signedValue);
    return true;
}

// The field as a 32-bit integer of the "C" parser; a field it refuses is a failure.
bool ParseInt32(char const* field, int& value) {
    return TOVRStrToNumFormatter("C").FormatStrToInt32_t(TOVRString(field, "US-ASCII"), value) ==
           TOVR_S_SUCCESS;
}

} // namespace

TOVRDefaultTxtBuffer::TOVRDefaultTxtBuffer(TOVRFileHandle const& file, bool write)
    : TOVRDefaultBuffer(file, write) {
    // setlocale changes the locale of the whole process, not just of this object; the destructor
    // calls RefreshLocale when the buffer goes away.
    std::setlocale(LC_ALL, "C");
}

TOVRDefaultTxtBuffer::TOVRDefaultTxtBuffer(unsigned char const* data, unsigned int size)
    : TOVRDefaultBuffer(data, size) {
    std::setlocale(LC_ALL, "C");
}

TOVRDefaultTxtBuffer::TOVRDefaultTxtBuffer(TOVRDefaultTxtBuffer const& other)
    : TOVRDefaultBuffer(other) {
    std::setlocale(LC_ALL, "C");
}

TOVRDefaultTxtBuffer::~TOVRDefaultTxtBuffer() {
    TOVRGen6System::RefreshLocale();
}

// --- characters -----------------------------------------------------------------------------

bool TOVRDefaultTxtBuffer::IsLineFeed(unsigned char c) {
    if (!IsBreak(c)) return false;
    // A loop, not a call per break: a file of millions of line breaks must not exhaust the small
    // stack of a worker thread.
    for (;;) {
        unsigned long long const noted = _offset;
        unsigned char next;
        if (!GetCharFromBuffer(next)) return true;
        if (!IsBreak(next)) {
            SetOffset(noted);
            return true;
        }
    }
}

// A '?' is consumed and so is the attempt to read past the end, which counts as unset too. With
// another character the cursor does not move.
bool TOVRDefaultTxtBuffer::IsUnsetField() {
    unsigned char c;
    if (!GetCharFromBuffer(c) || c == UNSET_CHAR) return true;
    BackUpOneChar();
    return false;
}

// The opposite answer to IsUnsetField with the same effect on the cursor: after false the marker
// is already consumed, so callers return without skipping it.
bool TOVRDefaultTxtBuffer::HasValue() {
    unsigned char c;
    if (!GetCharFromBuffer(c) || c == UNSET_CHAR) return false;
    BackUpOneChar();
    return true;
}

bool TOVRDefaultTxtBuffer::IsNull() {
    if (GetByteSource() == nullptr) return false;
    char c = UNSET_CHAR;
    // ReadChar skips white space first, so a field that is set leaves the cursor on its first
    // significant character. A failed read also yields '?' and therefore counts as null.
    ReadChar(c);
    if (static_cast<unsigned char>(c) == UNSET_CHAR) return true;
    BackUpOneChar();
    return false;
}

bool TOVRDefaultTxtBuffer::IsTxtBuffer() {
    return true;
}

TOVRResult TOVRDefaultTxtBuffer::ReadChar(char& out) {
    out = static_cast<char>(UNSET_CHAR);
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    SkipChars(WHITE_SPACES);
    unsigned char c;
    bool const fetched = GetCharFromBuffer(c);
    out = static_cast<char>(c);
    return fetched ? TOVR_S_SUCCESS : TOVR_E_FAILURE;
}

TOVRResult TOVRDefaultTxtBuffer::ReadUChar(unsigned char& out) {
    char c = static_cast<char>(UNSET_CHAR);
    TOVRResult const result = ReadChar(c);
    out = static_cast<unsigned char>(c);
    return result;
}

TOVRResult TOVRDefaultTxtBuffer::ReadBoolean(bool& out) {
    out = false;
    char c = static_cast<char>(UNSET_CHAR);
    TOVRResult const result = ReadChar(c);
    if (c == FALSE_CHAR) return result;
    if (c == TRUE_CHAR) {
        out = true;
        return result;
    }
    // A character that is neither constant, '?' included, is an error and has been consumed; only
    // a missing source keeps its own code.
    return result == TOVR_E_NOT_INITIALIZED ? result : TOVRResult(TOVR_E_FAILURE);
}

// --- numbers ------------------------------------------------------------------------------

TOVRResult TOVRDefaultTxtBuffer::ExtractNumberBuffer(int size, char* out) {
    if (out == nullptr) return TOVR_E_INVALID_ARGUMENT;
    if (size >= 1) out[0] = '\0';
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    unsigned long long const start = _offset;
    unsigned char c;
    int collected = 0;
    bool tooLong = false;
    if (GetCharFromBuffer(c) && size >= 2) {
        // The last character collected is an exponent letter with nothing after it yet.
        bool bareExponent = false;
        for (;;) {
            if (IsSingleSpace(c)) break;
            if (IsNumberChar(c)) {
                if (collected == size - 1) {
                    tooLong = true;
                    break;
                }
                out[collected++] = static_cast<char>(c);
                // The rest of a run of number characters straight from the window, as the
                // fetches one by one would collect it.
                unsigned long long available = 0;
                unsigned char const* const run = GetByteSource()->PeekWindow(_offset, available);
                if (run != nullptr) {
                    // The room left in the array bounds the copy as well as the window does; a
                    // number character beyond it is met by the next fetch, which sets tooLong.
                    unsigned long long const room =
                        static_cast<unsigned long long>(size - 1 - collected);
                    unsigned long long const limit = available < room ? available : room;
                    unsigned long long k = 0;
                    for (; k < limit && IsNumberChar(run[k]); ++k)
                        out[collected++] = static_cast<char>(run[k]);
                    _offset += k;
                }
                unsigned char const last = static_cast<unsigned char>(out[collected - 1]);
                bareExponent = last == 'E' || last == 'e';
            } else if (IsBreak(c)) {
                IsLineFeed(c);
                // The exponent letter is no longer the byte just before the cursor, so stepping
                // back one more would land on a break instead of the letter.
                bareExponent = false;
            } else {
                BackUpOneChar();
                // That letter is read again by the next read, unless it began this field: a
                // read that succeeds must move on.
                if (bareExponent && _offset - 1 > start) BackUpOneChar();
                break;
            }
            if (!GetCharFromBuffer(c)) break;
        }
    }
    // With size 4 and "123456 7" the array holds "123", the rest up to and including the space is
    // dropped, and the next read starts at '7'. The call still fails.
    if (tooLong) {
        // The rest of the number goes with it: its tail would otherwise read as another number.
        while (GetCharFromBuffer(c)) {
            if (IsNumberChar(c)) continue;
            if (IsBreak(c)) {
                IsLineFeed(c);
                continue;
            }
            if (!IsSingleSpace(c)) BackUpOneChar();
            break;
        }
        out[collected] = '\0';
        TOVRErrorEvent::Fire(
            " Found number with digit length more than maximum possible length of %d.\n", size);
        return TOVR_E_FAILURE;
    }
    if (collected == 0) {
        TOVRWarningEvent::Fire(" Found number with invalid digit length.\n");
        return TOVR_E_FAILURE;
    }
    out[collected] = '\0';
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultTxtBuffer::ReadIntegerValue(int& out) {
    out = UNSET_INT;
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    // An unset field is a success that leaves UNSET_INT in out. The end of the data takes the same
    // path, so success alone does not prove that a number was present.
    if (!HasValue()) return TOVR_S_SUCCESS;
    char field[SIZE_OF_DIGITS_IN_INT];
    TOVRResult const result = ExtractNumberBuffer(SIZE_OF_DIGITS_IN_INT, field);
    if (!result.IsSuccess()) return result;
    int value = 0;
    // Only the leading digits count: "12.5" gives 12, and a field without any, such as "E5", gives
    // 0.
    if (!ParseLeadingInt(field, value)) {
        TOVRErrorEvent::Fire("\n Found integer with value out of range.\n");
        return TOVR_E_FAILURE;
    }
    out = value;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultTxtBuffer::ReadInt(int& out) {
    out = UNSET_INT;
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    SkipChars(WHITE_SPACES);
    return ReadIntegerValue(out);
}

// Unlike ReadInt, this skips no white space: a separating space at the cursor ends the field at
// once, is consumed, and the call fails with UNSET_INT in out.
TOVRResult TOVRDefaultTxtBuffer::ReadIntOrWhiteSpace(int& out) {
    out = UNSET_INT;
    return ReadIntegerValue(out);
}

// In text the value is an ordinary integer field, so it is not limited to the range of one byte.
TOVRResult TOVRDefaultTxtBuffer::ReadSingleByteAsInt(int& out) {
    return ReadInt(out);
}

TOVRResult TOVRDefaultTxtBuffer::ReadShort(short& out) {
    out = static_cast<short>(UNSET_INT);
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    SkipChars(WHITE_SPACES);
    if (!HasValue()) return TOVR_S_SUCCESS;
    char field[SIZE_OF_DIGITS_IN_SHORT];
    if (!ExtractNumberBuffer(SIZE_OF_DIGITS_IN_SHORT, field).IsSuccess()) return TOVR_E_FAILURE;
    int value = 0;
    if (!ParseInt32(field, value)) return TOVR_E_FAILURE;
    // The field is parsed as an int first so that the range can be tested before narrowing: 40000
    // is refused rather than wrapped to -25536, and out keeps its unset value.
    if (value < SHRT_MIN || value > SHRT_MAX) {
        TOVRErrorEvent::Fire("\n Found short with value out of range.\n");
        return TOVR_E_FAILURE;
    }
    out = static_cast<short>(value);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultTxtBuffer::ReadULngInt(unsigned int& out) {
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    SkipChars(WHITE_SPACES);
    // out is not preset here, so an unset field returns success with the caller's value unchanged;
    // callers must initialise it.
    if (!HasValue()) return TOVR_S_SUCCESS;
    char field[SIZE_OF_DIGITS_IN_INT];
    if (!ExtractNumberBuffer(SIZE_OF_DIGITS_IN_INT, field).IsSuccess()) return TOVR_E_FAILURE;
    int value = 0;
    if (!ParseInt32(field, value)) return TOVR_E_FAILURE;
    // The field goes through the signed parser, and a negative value wraps: -1 becomes 4294967295.
    out = static_cast<unsigned int>(value);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultTxtBuffer::ReadDouble(double& out) {
    out = TOVRDatConsts::_unsetDouble;
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    SkipChars(WHITE_SPACES);
    if (!HasValue()) return TOVR_S_SUCCESS;
    char field[SIZE_OF_DIGITS_IN_DOUBLE];
    if (!ExtractNumberBuffer(SIZE_OF_DIGITS_IN_DOUBLE, field).IsSuccess()) return TOVR_E_FAILURE;
    char* end = nullptr;
    // The locale is passed explicitly, so the decimal character does not depend on the process
    // locale at this moment. Trailing characters are tolerated: "1.5-2" gives 1.5.
    double const value = strtod_l(field, &end, TOVRCLocale());
    // A field of which the conversion takes nothing ("E5", "-") holds no number.
    if (end == field) return TOVR_E_FAILURE;
    out = value;
    return TOVR_S_SUCCESS;
}

// --- character arrays and lines --------------------------------------------------------------

TOVRResult TOVRDefaultTxtBuffer::ReadCharArray(char*& out, unsigned long long count) {
    if (count == 0) return TOVR_S_SUCCESS;
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    std::string text;
    // Room for what the data can hold, not for what its count claims.
    text.reserve(static_cast<std::size_t>(
        std::min<unsigned long long>(std::min(count, GetDataLeft()), 4096)));
    bool fetched = true;
    while (text.size() < count) {
        unsigned char c;
        if (!GetDataCharFromBuffer(c)) {
            fetched = false;
            break;
        }
        if (IsBreak(c)) {
            IsLineFeed(c);
            continue;
        }
        if (c != '\\') {
            text += static_cast<char>(c);
            continue;
        }
        unsigned char next;
        // A backslash pair stands for one backslash, "\9" for a run of spaces, and a backslash
        // before a break for nothing, joining the lines. Before another character the backslash is
        // kept and that character is read again as ordinary text.
        fetched = GetDataCharFromBuffer(next);
        if (fetched && next == '\\') {
            text += '\\';
        } else if (fetched && next == '9') {
            // Never past the count: the array holds count characters.
            unsigned long long const room = count - text.size();
            text.append(static_cast<std::size_t>(
                            std::min<unsigned long long>(SEQUENCE_OF_NINE_SPACES, room)),
                        ' ');
        } else if (fetched && IsBreak(next)) {
            IsLineFeed(next);
        } else {
            BackUpOneChar();
            text += '\\';
            if (!fetched) break;
        }
    }
    out = new char[text.size() + 1];
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return fetched ? TOVR_S_SUCCESS : TOVR_E_FAILURE;
}

TOVRResult TOVRDefaultTxtBuffer::ReadAsciiString(TOVRString& out, int count, char const* codePage) {
    out = TOVRString();
    // A negative count must stop here, since the cast below would turn it into a huge unsigned
    // one.
    if (count <= 0) return TOVR_S_SUCCESS;
    char* array = nullptr;
    TOVRResult const result = ReadCharArray(array, static_cast<unsigned long long>(count));
    // A short read still delivers an array, so out gets the partial text along with the failure
    // code.
    if (array != nullptr) {
        out = TOVRString(array, codePage);
        delete[] array;
    }
    return result;
}

// out must hold count + 1 bytes. The copy ends at the first zero byte of the data, and the
// terminator is written even when nothing could be read, except for a count of 0 or less, which
// leaves out alone.
TOVRResult TOVRDefaultTxtBuffer::GetCharString(int count, char* out) {
    if (count <= 0) return TOVR_S_SUCCESS;
    if (out == nullptr) return TOVR_E_INVALID_ARGUMENT;
    char* array = nullptr;
    TOVRResult const result = ReadCharArray(array, static_cast<unsigned long long>(count));
    std::size_t length = 0;
    if (array != nullptr) {
        length = strnlen(array, static_cast<std::size_t>(count));
        std::memcpy(out, array, length);
        delete[] array;
    }
    out[length] = '\0';
    return result;
}

// Takes the bytes as they stand: breaks and backslashes are kept and count towards count, unlike
// in ReadAsciiString. If the data ends early, the bytes read so far are returned with a failure.
TOVRResult TOVRDefaultTxtBuffer::ReadLngString(TOVRString& out, unsigned int count) {
    out = TOVRString();
    if (count == 0) return TOVR_S_SUCCESS;
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(
        std::min<unsigned long long>(std::min<unsigned long long>(count, GetDataLeft()), 4096)));
    TOVRResult result = TOVR_S_SUCCESS;
    for (unsigned int i = 0; i < count; ++i) {
        unsigned char c;
        if (!GetDataCharFromBuffer(c)) {
            result = TOVR_E_FAILURE;
            break;
        }
        bytes += static_cast<char>(c);
    }
    out = TOVRString(bytes.c_str(), "US-ASCII");
    return result;
}

// Fills the caller's own array, which needs count + 1 bytes. White space is skipped before count
// is checked, so even a count of 0 can move the cursor. A line break ends the text and is consumed
// with the breaks after it; if count is reached first, the rest of the line stays for the next
// read.
TOVRResult TOVRDefaultTxtBuffer::ReadAsciiStringWithoutLineFeed(char*& out, int count) {
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    SkipChars(WHITE_SPACES);
    if (count < 1) return TOVR_S_SUCCESS;
    if (out == nullptr) return TOVR_E_INVALID_ARGUMENT;
    int stored = 0;
    bool fetched = true;
    while (stored < count) {
        unsigned char c;
        fetched = GetCharFromBuffer(c);
        if (!fetched) break;
        if (IsBreak(c)) {
            IsLineFeed(c);
            break;
        }
        out[stored++] = static_cast<char>(c);
    }
    out[stored] = '\0';
    return fetched ? TOVR_S_SUCCESS : TOVR_E_FAILURE;
}

TOVRResult TOVRDefaultTxtBuffer::ExtractLineBuffer(int size, char* out) {
    if (out == nullptr || size < 2) return TOVR_E_INVALID_ARGUMENT;
    out[0] = '\0';
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    SkipChars(WHITE_SPACES);
    unsigned char c;
    if (!GetCharFromBuffer(c)) {
        TOVRErrorEvent::Fire("\n Found line with invalid length.\n");
        return TOVR_E_FAILURE;
    }
    int collected = 0;
    for (;;) {
        if (IsBreak(c)) {
            IsLineFeed(c);
            break;
        }
        out[collected++] = static_cast<char>(c);
        // A full array ends the piece without an error and the rest of the line remains: with size
        // 4, "abcdef" gives "abc" and the next call starts at 'd'. A last line without a break is
        // also a success.
        if (collected == size - 1 || !GetCharFromBuffer(c)) break;
    }
    out[collected] = '\0';
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultTxtBuffer::ReadLine(TOVRString& out) {
    out = TOVRString();
    char line[SIZE_OF_CHARS_IN_LINE];
    TOVRResult const result = ExtractLineBuffer(SIZE_OF_CHARS_IN_LINE, line);
    if (result.IsSuccess()) out = TOVRString(line, "US-ASCII");
    return result;
}

// --- writing ----------------------------------------------------------------------------------

bool TOVRDefaultTxtBuffer::SetCharToBuffer(unsigned char& byte) {
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return false;
    // SetByte takes no position, so where the byte lands is up to the sink; the cursor is merely
    // reset to 0 when the window does not hold it, and is not advanced.
    if (!source->IsPointerPositionValid(_offset)) _offset = 0;
    return source->SetByte(byte);
}

TOVRResult TOVRDefaultTxtBuffer::WriteAsciiString(char*& text) {
    if (text == nullptr) return TOVR_E_INVALID_ARGUMENT;
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    // The terminator is not written. A refused byte ends the loop, and the bytes before it stay in
    // the sink.
    for (char const* p = text; *p != '\0'; ++p) {
        unsigned char byte = static_cast<unsigned char>(*p);
        if (!SetCharToBuffer(byte)) return TOVR_E_FAILURE;
    }
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultTxtBuffer::WriteDouble(double& value) {
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    TOVRNumFormatter formatter("C");
    formatter.SetNotation(TOVRNumFormatter::NotationScientific);
    TOVRString const number = formatter.FormatDouble(value);
    // The array is zeroed because strncpy adds no terminator when it fills its limit. At most
    // SIZE_OF_DIGITS_IN_DOUBLE - 1 characters are copied, which leaves room for the space and the
    // final zero.
    char text[SIZE_OF_DIGITS_IN_DOUBLE + 1] = {};
    int const size = number.getConvertToUTF8Size();
    if (size > 0) {
        std::string utf8(static_cast<std::size_t>(size), '\0');
        if (number.convertToUTF8(&utf8[0], size).IsSuccess())
            strncpy(text, utf8.c_str(), SIZE_OF_DIGITS_IN_DOUBLE - 1);
    }
    std::size_t const length = std::strlen(text);
    // The space separates this number from the next one; without it, two numbers written in a row
    // would run together.
    text[length] = ' ';
    text[length + 1] = '\0';
    char* written = text;
    WriteAsciiString(written);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultTxtBuffer::FlushBuffer() {
    TOVRBufferManager* const source = GetByteSource();
    if (source != nullptr) source->FlushBuffer();
    return TOVR_S_SUCCESS;
}

// The text form offers no short or single-byte writes: both fail without touching the sink.
TOVRResult TOVRDefaultTxtBuffer::WriteShort(short&) {
    return TOVR_E_FAILURE;
}

TOVRResult TOVRDefaultTxtBuffer::WriteSingleByteAsInt(int&) {
    return TOVR_E_FAILURE;
}

// Nothing is read although the result is success: the cursor and the caller's variable stay as
// they were. ReadIntOrShort behaves the same way.
TOVRResult TOVRDefaultTxtBuffer::ReadNodeIndex(int&) {
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultTxtBuffer::ReadIntOrShort(int, int&) {
    return TOVR_S_SUCCESS;
}
