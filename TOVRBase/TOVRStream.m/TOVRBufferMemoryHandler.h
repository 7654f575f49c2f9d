// TOVRBufferMemoryHandler: the byte source of a parse buffer over a caller's memory block, served
// from a private copy that the window holds whole.
#ifndef TOVRBUFFERMEMORYHANDLER_H
#define TOVRBUFFERMEMORYHANDLER_H

#include "TOVRBaseExport.h"
#include "TOVRBufferManager.h"
#include "TOVRReferenceHandle.h"

// The window is the private copy: after construction a fill never has anything left to take, so a
// second array of the block would never be read again. Unlike the file source it throws nothing at
// the end of the data: a read there gives the failure code with the error event
// "TOVRBufferMemoryHandler::GetChar: Unable to get next info from buffer!!!".
class TOVRBASE_EXPORT TOVRBufferMemoryHandler : public TOVRBufferManager {
public:
    // The caller's block is copied and not used again. A null block raises the error event
    // "MemoryBuffer pointer is NULL!!!" and leaves the handler without copy and window.
    TOVRBufferMemoryHandler(unsigned char const* data, unsigned int size);
    ~TOVRBufferMemoryHandler() override;

    TOVRResult IsBufferValid() override;
    TOVRResult GetByte(unsigned long long position, unsigned char& byte) override;
    bool SetByte(unsigned char& byte) override;
    TOVRResult GetBytes(unsigned long long position, int count, unsigned char* out) override;
    TOVRResult SetBytes(unsigned long long position, int count, unsigned char* bytes) override;
    TOVRResult AllocateBuffer() override;
    TOVRResult AdvancePointerPosition(unsigned long long position) override;
    TOVRResult FillBuffer() override;
    TOVRResult FlushBuffer() override;
    bool IsPointerPositionValid(unsigned long long position) override {
        return position >= _startDataPtr && position < _sourcePosition;
    }

private:
    void PublishWindow();

    // The block has been taken (a null block gives none).
    bool _hasCopy;
    unsigned long long _sourcePosition;
};

TOVR_DECLARE_HANDLE(TOVRBufferMemoryHandler);

#endif
