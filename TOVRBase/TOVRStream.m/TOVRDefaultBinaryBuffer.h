// TOVRDefaultBinaryBuffer: the parse buffer of the binary model formats: fixed-width integers and
// floating-point values in a selectable byte order, single bytes, counted strings, the two-part
// node indices, and writes of 1-, 2-, 4- and 8-byte values and byte runs.
#ifndef TOVRDEFAULTBINARYBUFFER_H
#define TOVRDEFAULTBINARYBUFFER_H

#include "TOVRBaseExport.h"
#include "TOVRDefaultBuffer.h"
#include "TOVRReferenceHandle.h"

class TOVRDefaultTxtBuffer;

// At the end of a file a read returns no code: the source's Gk_Exception "End of Buffer." reaches
// the caller (after the operation's error event for the multi-byte and string reads), and the
// caller's variable keeps its value. A memory source reports the end as a failure code instead.
class TOVRBASE_EXPORT TOVRDefaultBinaryBuffer : public TOVRDefaultBuffer {
public:
    // The byte order of the data. Single bytes and strings are never reordered, and UTF-16
    // strings are read in the host's order whatever the mode.
    enum TOVREndianMode : int {
        BigEndian = 0,   // the default: most significant byte first
        LittleEndian = 1 // any value but 0 takes the bytes as they stand
    };

    static constexpr int SIZE_CHAR = 1;
    static constexpr int SIZE_SHORT = 2;
    static constexpr int SIZE_INT = 4;
    static constexpr int SIZE_FLOAT = 4;
    static constexpr int SIZE_DOUBLE = 8;
    static constexpr int SIZE_LONG_LONG = 8;

    TOVRDefaultBinaryBuffer(TOVRFileHandle const& file, bool write);
    TOVRDefaultBinaryBuffer(unsigned char const* data, unsigned int size);
    // The text buffer's file, byte source and cursor.
    explicit TOVRDefaultBinaryBuffer(TOVRDefaultTxtBuffer const& text);
    TOVRDefaultBinaryBuffer(TOVRDefaultBinaryBuffer const& other);
    ~TOVRDefaultBinaryBuffer() override;

    // Not offered here: TOVR_E_NOT_IMPLEMENTED.
    TOVRResult IsValid() override;
    // Counted code-page text, ending at its first zero byte; a count below 1 fails.
    TOVRResult ReadAsciiString(TOVRString& out, int count, char const* codePage) override;
    // Counted bytes into out, which holds count + 1 bytes.
    TOVRResult GetCharString(int count, char* out) override;
    TOVRResult ReadLngString(TOVRString& out, unsigned int count) override;
    // One byte; the cursor advances before the source is asked, and the end of a file throws
    // without an event.
    TOVRResult ReadChar(char& out) override;
    TOVRResult ReadUChar(unsigned char& out) override;
    TOVRResult ReadShort(short& out) override;
    TOVRResult WriteShort(short& value) override;
    TOVRResult ReadInt(int& out) override;
    TOVRResult ReadUInt(unsigned int& out) override;
    TOVRResult ReadDouble(double& out) override;
    // 8 bytes, written in the mode as WriteShort writes 2.
    TOVRResult WriteDouble(double& value) override;
    TOVRResult ReadLine(TOVRString& out) override;
    TOVRResult ReadIntOrWhiteSpace(int& out) override;
    TOVRResult ReadIntOrShort(int width, int& out) override;
    // One short, or a negative short and a second one for an index of 32767 or more.
    TOVRResult ReadNodeIndex(int& out) override;
    // One byte, non-zero is true (a failed read too).
    TOVRResult ReadBoolean(bool& out) override;
    // One byte as 0 to 255; -1 when the read fails.
    TOVRResult ReadSingleByteAsInt(int& out) override;
    bool IsNull() override;
    bool IsTxtBuffer() override;

    virtual TOVRResult ReadUTF8String(TOVRString& out, int count);
    // count UTF-16 code units in host order.
    virtual TOVRResult ReadWString(int const& count, TOVRString& out);
    // Counted bytes into the caller's array of count + 1 bytes; line ends are not special.
    virtual TOVRResult ReadAsciiStringWithoutLineFeed(char*& out, int count);
    virtual TOVRResult WriteSingleByteAsInt(int& value);
    virtual TOVRResult ReadUShort(unsigned short& out);
    // False inside the data; at or past its end it throws "End of Buffer." with a success value:
    // it never returns true.
    virtual bool IsEndOfBuffer();
    virtual bool IsCurrentOffsetValid() const;

    void SetEndianness(TOVREndianMode mode) { _endianMode = mode; }
    TOVREndianMode GetEndianness() const { return _endianMode; }

    TOVRResult ReadULngInt(unsigned int& out);
    TOVRResult ReadULngLng(unsigned long long& out);
    TOVRResult ReadFloat(float& out);
    TOVRResult WriteULngInt(unsigned int& value);
    TOVRResult WriteFloat(float& value);
    // The string's bytes without its terminator.
    TOVRResult WriteAsciiString(char*& text);
    TOVRResult WriteBytes(unsigned char const*& bytes, int count);

    // count bytes into out (count + 1 bytes, all zeroed first); the cursor does not move.
    TOVRResult GetString(int count, char* out);
    // count bytes at an absolute position; the cursor does not move.
    TOVRResult GetBytes(long position, int count, unsigned char* out);
    // The fixed-width read and write under the typed ones, for any width. The write reorders the
    // caller's bytes in place.
    TOVRResult GetBufferBasedOnEndianNess(unsigned long width, unsigned char* out);
    void SetBufferBasedOnEndianNess(unsigned long width, unsigned char* bytes);
    static void MirrorBuffer(unsigned char* bytes, unsigned long count);
    // Asks the sink to write what it holds; TOVR_S_SUCCESS whatever it reports.
    TOVRResult FlushBuffer();

private:
    template <class T>
    TOVRResult ReadValue(T& out);
    template <class T>
    TOVRResult WriteValue(T const& value);
    TOVRResult FetchCounted(int count, unsigned char* out, char const* event);
    TOVRResult ReadCountedText(TOVRString& out, int count, char const* codePage);

    TOVREndianMode _endianMode;
};

TOVR_DECLARE_HANDLE(TOVRDefaultBinaryBuffer);

#endif
