// TOVRDefaultBuffer: the part of a parse buffer that does not depend on the encoding: it owns the
// byte source or sink, keeps the 64-bit cursor, fetches one byte at the cursor, skips characters
// of a set and builds vectors, points and intervals from doubles.
#ifndef TOVRDEFAULTBUFFER_H
#define TOVRDEFAULTBUFFER_H

#include "TOVRBaseExport.h"
#include "TOVRBuffer.h"
#include "TOVRReferenceHandle.h"

// Copies share the byte source, so they read the same windows, while each keeps its own cursor.
// A buffer without a byte source (its file did not open, its memory block was null) answers its
// reads and writes with TOVR_E_NOT_INITIALIZED.
class TOVRBASE_EXPORT TOVRDefaultBuffer : public TOVRBuffer {
public:
    // The character that marks an unset field and that a failed fetch leaves behind.
    static constexpr unsigned char UNSET_CHAR = '?';

    // Writing: a new output sink on the file's path. Reading: the file object is asked for its
    // stream in binary mode (reopened when it had one of its own); without one the error event
    // "could not open input file\n" is raised and the buffer has no byte source.
    TOVRDefaultBuffer(TOVRFileHandle const& file, bool write);
    // A private copy of the block; a null block raises "Input Buffer is Invalid\n" instead.
    TOVRDefaultBuffer(unsigned char const* data, unsigned int size);
    TOVRDefaultBuffer(TOVRDefaultBuffer const& other);
    ~TOVRDefaultBuffer() override;

    // TOVR_S_SUCCESS exactly when the source reports a valid window.
    TOVRResult IsValid() override;
    TOVRResult ReadWideChar(wchar_t& out) override;
    TOVRResult ReadUInt(unsigned int& out) override;
    // Three doubles; the value changes only when all three were read. Nothing is read, and the
    // result is success, when IsNull() says the field is unset.
    TOVRResult ReadVector(TOVRVector& out) override;
    TOVRResult ReadPoint(TOVRPoint3D& out) override;
    // Moves the window at once; an offset at or past the end of the data raises "Offset Index
    // beyond file length!!!", fails and keeps the cursor.
    TOVRResult SetOffset(unsigned long long offset) override;
    TOVRResult GetOffset(unsigned long long& out) override;

    virtual TOVRResult ReadNodeIndex(int& out) = 0;
    virtual TOVRResult ReadBoolean(bool& out) = 0;
    virtual TOVRResult ReadSingleByteAsInt(int& out) = 0;
    virtual bool IsNull() = 0;
    virtual bool IsTxtBuffer() = 0;
    // Two doubles into locals preset to -1.0 and 0.0, given to low and high whatever the outcome.
    virtual TOVRResult ReadInterval(double& low, double& high);
    // The cursor only; the window moves at the next read.
    virtual TOVRResult SetOffsetExplicit(unsigned long long offset);

    // The byte at the cursor, which advances by one whatever follows; false, with c '?', when
    // there is none. The end of a file stays silent; another failure the source throws raises
    // "TOVRBufferInputFileHandler::GetChar: Unable to get next info from buffer!!!".
    bool GetCharFromBuffer(unsigned char& c) {
        unsigned long long const position = _offset++;
        TOVRBufferManager* const source = GetByteSource();
        unsigned long long available;
        unsigned char const* const at =
            source != nullptr ? source->PeekWindow(position, available) : nullptr;
        if (at != nullptr) {
            c = *at;
            return true;
        }
        return FetchThroughSource(position, c);
    }
    // The bytes from the cursor on that the current window holds, for a reader that scans runs
    // in place: their address, with their number in available (at least 1); null when the cursor
    // lies outside the window, which a read through GetCharFromBuffer then moves. The bytes stay
    // valid until the window moves. Nothing is fetched and the cursor stays.
    unsigned char const* PeekCursorWindow(unsigned long long& available) const {
        TOVRBufferManager* const source = GetByteSource();
        return source != nullptr ? source->PeekWindow(_offset, available) : nullptr;
    }
    // Moves the cursor past count bytes that a reader took from PeekCursorWindow.
    void AdvanceCursor(unsigned long long count) { _offset += count; }
    // Skips the bytes of the zero-terminated set and leaves the cursor on the first other one.
    // The end of the data ends the skip, also for a set that holds '?'. Always true.
    bool SkipChars(char const* set);
    // The set's characters compared as signed 8-bit values: a byte from 0x80 up is never in it.
    bool IsOneOf(unsigned char c, char const* set) const {
        if (set == nullptr) return false;
        for (; *set != '\0'; ++set) {
            if (static_cast<int>(static_cast<signed char>(*set)) == static_cast<int>(c))
                return true;
        }
        return false;
    }
    // Not checked against 0: a cursor below 0 wraps and its reads fail.
    void BackUpOneChar() { --_offset; }
    TOVRResult Read3Doubles(double& a, double& b, double& c);
    TOVRResult Write3Doubles(double& a, double& b, double& c);

protected:
    // GetCharFromBuffer for a byte of the data only: a sink for writing answers reads with
    // success and no byte, which must not keep a loop over the data going for ever.
    bool GetDataCharFromBuffer(unsigned char& c) {
        unsigned long long const position = _offset;
        if (GetCharFromBuffer(c) && position < GetFileSize()) return true;
        c = UNSET_CHAR;
        return false;
    }
    // The bytes from the cursor to the end of the data; 0 at or past it.
    unsigned long long GetDataLeft() const {
        unsigned long long const size = GetFileSize();
        return _offset < size ? size - _offset : 0;
    }

    unsigned long long _offset;

private:
    bool FetchThroughSource(unsigned long long position, unsigned char& c);
};

TOVR_DECLARE_HANDLE(TOVRDefaultBuffer);

#endif
