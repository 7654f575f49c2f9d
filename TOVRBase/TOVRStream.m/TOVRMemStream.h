// TOVRMemStream: reads binary values (integers, reals, characters, wide characters, strings) out
// of a block of memory it owns, at a moving offset and in a chosen byte order, and dumps the block
// for inspection. Reference-counted, held through TOVRMemStreamHandle.
#ifndef TOVRMEMSTREAM_H
#define TOVRMEMSTREAM_H

#include "TOVRBaseExport.h"
#include "TOVRFilePath.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRString.h"

#include <cstdio>

// How a value of two bytes or more is copied out of the block: reversed, or as it lies.
enum TOVRBinaryFileType : int {
    TOVRBinaryFileTypeReversed = 0,
    TOVRBinaryFileTypeAsStored = 1,
};

// A value reaches the caller with its bytes as they lie in the block when nativeOrder is true and
// the file type is not TOVRBinaryFileTypeReversed, or when nativeOrder is false and it is (the two
// reversals cancel); reversed in the two other combinations. With nativeOrder false a read
// reverses the value's bytes in the block itself, for good: reading the same place again sees them
// reversed. A read that cannot be done in full (no offset set, or the value runs past the end)
// returns false and changes nothing, neither the variable nor the block nor the offset.
class TOVRBASE_EXPORT TOVRMemStream : public TOVRReferenceCount {
public:
    // No block; the offset is -1 (no position yet), the file type TOVRBinaryFileTypeAsStored.
    explicit TOVRMemStream(bool nativeOrder);
    // Takes over block (made with new[]; the stream deletes it) of size bytes; the caller's pointer
    // is left as it is. A negative size or a null block is an empty stream.
    TOVRMemStream(unsigned char*& block, long size, bool nativeOrder);
    ~TOVRMemStream() override;
    TOVRMemStream(TOVRMemStream const&) = delete;
    TOVRMemStream& operator=(TOVRMemStream const&) = delete;

    virtual bool ExtractUInt(unsigned int& value);
    virtual bool ExtractInt(int& value);
    virtual bool ExtractDouble(double& value);
    // Four bytes, sign-extended to the whole long.
    virtual bool ExtractLong(long& value);
    // Four bytes, zero-extended to the whole unsigned long.
    virtual bool ExtractULong(unsigned long& value);
    virtual bool ExtractChar(char& value);
    // n bytes one after the other, stopping at the first that fails; the result of the last read
    // (false for a null out or n < 1). No terminator is written.
    virtual bool ExtractChars(char* out, int n);
    virtual bool ExtractUChar(unsigned char& value);
    virtual bool ExtractUChars(unsigned char* out, int n);
    virtual bool ExtractWideChar(unsigned short& value);
    virtual bool ExtractShort(short& value);
    virtual bool ExtractUShort(unsigned short& value);
    virtual bool ExtractFloat(float& value);
    // A table of every position of the block read as each type ("%d\tChar\tASCII..." and one row
    // per byte), written to file, which is then closed; the offset is 0 afterwards. The values are
    // read as a read would give them, but the block is left as it is. A value that runs past the
    // end shows as 0. A null file dumps to a new temporary file ("..._TOVRMemStream_296"), which
    // stays on disk; when none can be made or written, no file stays and the offset stays. A
    // dump that could not be written raises the error event "TOVRMemStream::Dump: Unable to
    // write the dump ...".
    virtual void Dump(FILE* file);
    // n bytes into out under the byte-order rules; count, when not null, receives n.
    virtual bool Extract(void* out, int n, int* count);

    // 0 <= position <= the size: the offset moves there. Otherwise false, the offset unchanged.
    bool SetOffsetAt(long position);
    // The offset moves by n, but never past the end (reads there fail) nor before the start (to
    // -1, no position, where reads fail too).
    void Skip(long n);
    TOVRBinaryFileType GetFileType() const { return fileType; }
    void SetFileType(TOVRBinaryFileType type) { fileType = type; }
    // Reverses in the block the n bytes from the offset, as far as they lie in it; the offset
    // stays.
    void MirrorBuffer(int n);
    // n narrow characters (default code page), stopping at the first that cannot be read; text
    // becomes those read (up to a NUL among them). False for n < 0 or when a read failed; n = 0
    // gives the empty text and true.
    bool GetString(int n, TOVRString& text);
    // n UTF-16 units under the byte-order rules, likewise; false for n < 1 or when a read failed.
    bool GetWString(int n, TOVRString& text);
    // A block of at least one byte.
    bool IsStreamValid() const { return buffer != nullptr && size > 0; }
    // The block from the offset, or null when the offset is not within it.
    unsigned char* GetBuffer() const;
    unsigned char* GetCompleteBuffer() const { return buffer; }
    long GetOffset() const { return offset; }
    long GetSize() const { return size; }

    // The block as it lies, to a new temporary file ("..._TOVRMemStream_386") that stays on disk.
    // A dump that cannot be made or written leaves no file and raises the error event
    // "TOVRMemStream::DumpStream: Unable to write the dump ...".
    void DumpStream();
    // The bytes start .. end - 1, to a new temporary file named after file
    // ("..._TOVRMemStream_404_<name of file>", the name cut to fit its directory) that stays on
    // disk. A range that is not within the block (0 <= start <= end <= the size) makes no file;
    // it and a dump that cannot be written raise the event of DumpStream().
    void DumpStream(TOVRFilePath const& file, long start, long end);

private:
    // The table of Dump, without closing the stream.
    void WriteTable(FILE* out) const;
    // The n bytes at position as a read would give them, without changing the block; false when
    // they are not all within it.
    bool Peek(long position, int n, void* out) const;

    long size;
    long offset;
    unsigned char* buffer;
    TOVRBinaryFileType fileType;
    bool nativeOrder;
};

TOVR_DECLARE_HANDLE(TOVRMemStream);

#endif
