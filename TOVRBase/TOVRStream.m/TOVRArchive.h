// TOVRArchive: reads the serialised object archives of Microsoft's MFC class library from an
// input stream: raw numbers, counts, length-prefixed narrow or wide strings and class records.
#ifndef TOVRARCHIVE_H
#define TOVRARCHIVE_H

#include "TOVRBaseExport.h"
#include "TOVRInputStream.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// Thrown by value by every read of an archive that cannot be done, so that a caller reads a whole
// record in one try block.
class TOVRBASE_EXPORT TOVRArchiveException {
public:
    enum : int {
        // A read returned fewer bytes than asked for, the archive has no stream, or a length read
        // from it is beyond what an archive holds (see RestoreCString).
        ShortRead = 1,
        // A double read was a NaN.
        NotANumber = 2,
    };
    explicit TOVRArchiveException(int c) : code(c) {}
    int code;
};

// Numbers lie in the archive as in memory on the host (little-endian): char 1 byte, short 2, int,
// unsigned int and float 4, long and double 8. The bytes a short read consumed are not given back.
class TOVRBASE_EXPORT TOVRArchive {
public:
    // The stream is not owned; a null stream fails every read.
    explicit TOVRArchive(TOVRInputStream* stream);

    TOVRArchive& operator>>(long& value);
    TOVRArchive& operator>>(float& value);
    // Also throws NotANumber for a NaN (infinities pass).
    TOVRArchive& operator>>(double& value);
    TOVRArchive& operator>>(int& value);
    TOVRArchive& operator>>(unsigned int& value);
    TOVRArchive& operator>>(short& value);
    TOVRArchive& operator>>(unsigned short& value);
    TOVRArchive& operator>>(char& value);
    TOVRArchive& operator>>(unsigned char& value);

    // Reads n bytes and returns n (0, reading nothing, for n <= 0); throws ShortRead when fewer
    // arrive.
    int Read(char* bytes, int n);
    // A 16-bit count, or 0xFFFF and a 32-bit count.
    unsigned int RestoreCount();
    // An 8-bit length; after 0xFF a 16-bit one (0xFFFE marking a wide string); after 0xFFFF a
    // 32-bit one. Returns the length, or 0xFFFFFFFF for the wide marker.
    unsigned int GetCStringLength();
    // A narrow string (bytes in the default code page) or, after the wide marker, a second length
    // and that many 4-byte UTF-32 characters. The string is read in pieces as it arrives, so a
    // length beyond what the stream holds costs no more memory than the stream does; a length
    // above 2^30 bytes, and a second wide marker in place of the wide length, are refused with
    // ShortRead before anything is read for them. text is unchanged when anything throws.
    void RestoreCString(TOVRString& text);
    // Reads a class record: a 16-bit tag (0x7FFF: a 32-bit tag follows) whose top bit marks a
    // class. The tag word 0xFFFF introduces a new class: a schema number, a name length (at most
    // 63) and the name, which must equal className or is given to an empty className. Any other
    // class tag refers to a class met before and is all. TOVR_S_SUCCESS, or TOVR_E_FAILURE for no
    // class, a name too long (not read) or another name. tag, when not null, receives the first
    // word.
    TOVRResult RestoreClassObject(TOVRString& className, unsigned short* tag);
    // The same with the narrow name (default code page; null is empty); a name read for an empty
    // name is not handed back.
    TOVRResult RestoreClassObject(char const* className, unsigned short* tag);

    // The bytes read so far, short reads included; it stops at INT_MAX.
    int GetBytesRead() const { return bytesRead; }

private:
    // Reads exactly n bytes or throws ShortRead.
    void ReadExactly(void* bytes, std::size_t n);

    TOVRInputStream* stream;
    int bytesRead;
};

// Whether the 4 bytes at p, as a float, have every exponent bit set (a NaN or an infinity): 0 when
// not, otherwise the bits with every mantissa bit set.
TOVRBASE_EXPORT int TOVRIsnan(char* p);

#endif
