// TOVRBufferManager: the byte source or sink under a parse buffer. It keeps a window of the
// source in memory, hands out the byte at an absolute position or a run of bytes, moves the
// window when a request falls outside it, and stores written bytes.
#ifndef TOVRBUFFERMANAGER_H
#define TOVRBUFFERMANAGER_H

#include "TOVRBaseExport.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"
#include "TOVRSmartPointer.h"

// Positions and sizes are 64-bit. No operation takes a lock: a manager and the buffers that share
// it are used by one thread at a time.
class TOVRBASE_EXPORT TOVRBufferManager : public TOVRReferenceCount {
public:
    TOVRBufferManager();
    ~TOVRBufferManager() override;
    TOVRBufferManager(TOVRBufferManager const&) = delete;
    TOVRBufferManager& operator=(TOVRBufferManager const&) = delete;

    // The size of the whole source: the file's or the memory block's; 0 for an output file.
    unsigned long long GetFileSize() const { return _fileSize; }

    virtual TOVRResult IsBufferValid() = 0;
    virtual TOVRResult GetByte(unsigned long long position, unsigned char& byte) = 0;
    virtual bool SetByte(unsigned char& byte) = 0;
    virtual TOVRResult GetBytes(unsigned long long position, int count, unsigned char* out) = 0;
    virtual TOVRResult SetBytes(unsigned long long position, int count, unsigned char* bytes) = 0;
    virtual TOVRResult AllocateBuffer() = 0;
    virtual TOVRResult AdvancePointerPosition(unsigned long long position) = 0;
    virtual TOVRResult FillBuffer() = 0;
    virtual TOVRResult FlushBuffer() = 0;
    virtual bool IsPointerPositionValid(unsigned long long position) = 0;

    // The bytes that a read of position would be served from the current window without moving
    // it: their address, with their number in available (at least 1); null when the position
    // lies outside. The parse buffers read through this before they ask the virtual operations,
    // so that a byte inside the window costs no call.
    unsigned char const* PeekWindow(unsigned long long position,
                                    unsigned long long& available) const {
        unsigned long long const index = position - _peekStart;
        if (position < _peekStart || index >= _peekCount) return nullptr;
        available = _peekCount - index;
        return _peekData + index;
    }

protected:
    // What PeekWindow serves: count bytes at data for the positions from start on. Every handler
    // sets it whenever its window or the valid part of it changes.
    void SetPeekRange(unsigned long long start, unsigned long long count,
                      unsigned char const* data) {
        _peekStart = start;
        _peekCount = data != nullptr ? count : 0;
        _peekData = data;
    }
    void ClearPeekRange() { SetPeekRange(0, 0, nullptr); }

    // A read of a long part of a run that lies outside the window, straight into out: the number
    // of bytes it gave (0 to let the window take it).
    typedef unsigned long long (*OutsideRead)(TOVRBufferManager& self, unsigned long long position,
                                              unsigned long long count, unsigned char* out);
    // The total bytes of a run at position into out: what the window holds is copied at once,
    // what lies outside goes to outside (when given) or moves the window through GetByte, whose
    // first failure is returned (or whose exception passes through) with the bytes before it in
    // out.
    TOVRResult ReadRun(unsigned long long position, unsigned long long total, unsigned char* out,
                       OutsideRead outside);
    // Window checks shared by the handlers.
    TOVRResult CheckWindow();
    // Prints missing on standard output (without a line end) when the window size is 0.
    TOVRResult AllocateWindow(char const* missing);

    TOVRSmartArrayPointer<unsigned char, DefaultHeapArrayDelete<unsigned char>> _buffer;
    unsigned long long _fileSize;
    unsigned long long _bufferSize;
    unsigned long long _startDataPtr;
    // One past the window's last valid byte; the output handler's stored count.
    unsigned long long _endDataPtr;

private:
    unsigned long long _peekStart;
    unsigned long long _peekCount;
    unsigned char const* _peekData;
};

TOVR_DECLARE_HANDLE(TOVRBufferManager);

#endif
