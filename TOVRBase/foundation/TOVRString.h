// TOVRString: the text type of the library and its translators. A value that owns one UTF-16
// string object of the unicode services, with a flag for input that did not convert cleanly.
#ifndef TOVRSTRING_H
#define TOVRSTRING_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRSmartPointer.h"

#include <cstdint>

// Indices, lengths, start positions and counts are in UTF-16 code units; comparisons are in
// code-point order. Copies are deep: two texts never share a string object. A text without a
// string object (the services could not make one) throws TOVRException at its next use.
class TOVRBASE_EXPORT TOVRString {
public:
    TOVRString();
    // Zero-terminated UTF-32; null or empty gives the empty text. Values that are no code points
    // become U+FFFD and set the bad-conversion flag.
    TOVRString(wchar_t const* text);
    TOVRString(int const* text);
    // Zero-terminated UTF-16, taken as it is (null: the empty text).
    TOVRString(unsigned short const* text);
    // One code unit, or one code point; 0 gives the empty text. The flag stays false, even for a
    // value that is no code point (it becomes U+FFFD).
    explicit TOVRString(unsigned short unit);
    explicit TOVRString(int codePoint);
    explicit TOVRString(wchar_t codePoint);
    // Narrow text in the named code page; a null or empty name means the process's default. A
    // name that does not open decodes in the default and sets the flag, and so do bytes that do
    // not decode (they become U+FFFD).
    TOVRString(char const* text, char const* codepage = nullptr);
    TOVRString(TOVRString const& other);
    // Adopts a string object made by the unicode services, without copying it.
    explicit TOVRString(void* adopted) : ICUpImpl(nullptr) { Set(adopted, false); }
    virtual ~TOVRString();

    TOVRString& operator=(TOVRString const& other);

    int length() const;
    // 0xFFFF outside [0, length()), which matches no character a caller looks for.
    unsigned short charAt(int index) const;

    int compareTo(TOVRString const& other) const;
    int compareToIgnoreCase(TOVRString const& other) const;
    bool equals(TOVRString const& other) const { return compareTo(other) == 0; }
    bool equalsIgnoreCase(TOVRString const& other) const { return compareToIgnoreCase(other) == 0; }
    bool operator==(TOVRString const& other) const { return compareTo(other) == 0; }
    bool operator!=(TOVRString const& other) const { return compareTo(other) != 0; }
    bool operator<(TOVRString const& other) const { return compareTo(other) < 0; }
    bool operator<=(TOVRString const& other) const { return compareTo(other) < 1; }
    bool operator>(TOVRString const& other) const { return compareTo(other) > 0; }
    bool operator>=(TOVRString const& other) const { return compareTo(other) >= 0; }

    // Root-locale case mapping; the copy keeps the flag.
    TOVRString toLower() const;
    TOVRString toUpper() const;
    // Both are false for an empty argument, whatever the text.
    bool startsWith(TOVRString const& prefix) const;
    bool endsWith(TOVRString const& suffix) const;

    // From begin up to, not including, end (an end beyond the text stops at its end); the empty
    // text for a range the services refuse (negative, reversed, or beginning beyond the end).
    TOVRString substring(int begin, int end) const;
    TOVRString substring(int begin) const;

    // First or last position at or after start, -1 when there is none.
    int indexOf(unsigned short unit) const { return indexOf(unit, 0); }
    int indexOf(unsigned short unit, int start) const;
    // An empty needle gives length() while length() > start, -1 from the end on: the tokenizer
    // ends on that -1. A needle without a string object counts as empty.
    int indexOf(TOVRString const& needle, int start = 0) const;
    // The one-argument form starts at 0, so it searches the whole text.
    int lastIndexOf(unsigned short unit) const { return lastIndexOf(unit, 0); }
    int lastIndexOf(unsigned short unit, int start) const;
    // An empty needle gives length() while length() >= start.
    int lastIndexOf(TOVRString const& needle, int start = 0) const;

    // A copy with every from replaced by to.
    TOVRString replace(unsigned short from, unsigned short to) const;
    TOVRString operator+(TOVRString const& other) const;
    // Appends other to this text and returns this text (its flag unchanged).
    TOVRString& operator+=(TOVRString const& other);

    // Never negative except for the most negative int, which is returned as it is.
    int hashCode() const;
    // Also set by a conversion into a code page that does not open, which writes the default
    // code page instead.
    bool getBadConversion() const { return (Bits() & kBadConversion) != 0; }
    static TOVRString getDefaultCodepage();
    // Each of > < * : " ? | \ / becomes '_'.
    TOVRString SanitizeForWindowsFileName() const;

    // Sizes in elements, the terminator counted; 0 when no form can be made.
    int getConvertToMBCSSize(char const* codepage) const;
    int getConvertToWideCharacterSize() const;
    int getConvertToUTF8Size() const;
    int getConvertToUTF16Size() const;
    int getConvertToUTF32Size() const;
    int getConvertToRestrictedASCIISize() const;

    // Into a caller buffer of size elements. A null buffer or a size below 1 gives
    // TOVR_E_INVALID_ARGUMENT, the buffer untouched; a text that does not fit TOVR_E_FAILURE with
    // the first element 0. Characters the code page cannot hold become the converter's own
    // substitute (0x1A for US-ASCII), or substitute when useSubstitute is set. A code page that
    // does not open is written in the default one, and the text's bad-conversion flag is set.
    TOVRResult convertToMBCS(char* buffer, int size, char const* codepage, bool useSubstitute,
                             char substitute) const;
    TOVRResult convertToWideCharacter(wchar_t* buffer, int size) const;
    TOVRResult convertToUTF16(unsigned short* buffer, int size) const;
    TOVRResult convertToUTF8(char* buffer, int size) const;
    TOVRResult convertToUTF32(int* buffer, int size) const;
    // Into a new array held by the pointer (its old array freed).
    TOVRResult convertToMBCS(TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>>& out,
                             char const* codepage, bool useSubstitute, char substitute) const;
    TOVRResult convertToWideCharacter(
        TOVRSmartArrayPointer<wchar_t, DefaultHeapArrayDelete<wchar_t>>& out) const;
    // US-ASCII in which every character outside the invariant set (line feed, ! # $ @ [ \ ] ^ `
    // { | } ~, and all beyond US-ASCII) becomes '_'.
    TOVRResult convertToRestrictedASCII(char* buffer, int size) const;
    TOVRResult
    convertToRestrictedASCII(TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>>& out) const;

    // The string object, for the library's other wrappers over the unicode services; null when
    // the text has none. It stays owned by this text.
    void* getImpl() const { return reinterpret_cast<void*>(Bits() & ~kBadConversion); }

private:
    static constexpr std::uintptr_t kBadConversion = 1;

    std::uintptr_t Bits() const { return reinterpret_cast<std::uintptr_t>(ICUpImpl); }
    void Set(void* impl, bool badConversion) {
        ICUpImpl = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(impl) |
                                           (badConversion ? kBadConversion : 0));
    }
    void MarkBadConversion() const { ICUpImpl = reinterpret_cast<void*>(Bits() | kBadConversion); }
    // The converter of an encoding into the code page, or of the default code page when that one
    // does not open.
    void* BestConverter(char const* codepage) const;

    // The string object, with the bad-conversion flag in its lowest bit: string objects are
    // aligned, and translators hold millions of short texts, so a text is two words and one
    // allocation. Mutable for the flag, which an encoding may set.
    mutable void* ICUpImpl;
};

// A text is a key of TOVRHashMap and an element of TOVRHashList wherever it is known: its hash
// and equality come with it, so no user can instantiate a table without them.
#include "TOVRStringHash.h"

#endif
