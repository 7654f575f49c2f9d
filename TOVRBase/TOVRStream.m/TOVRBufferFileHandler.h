// TOVRBufferFileHandler: the common base of the two file byte sources of the parse buffers, the
// reader and the writer: the file object, the handler's stream and the window sizing.
#ifndef TOVRBUFFERFILEHANDLER_H
#define TOVRBUFFERFILEHANDLER_H

#include "TOVRBaseExport.h"
#include "TOVRBufferManager.h"
#include "TOVRFile.h"
#include "TOVRReferenceHandle.h"

#include <cstdio>

// The handler's stream is its own (a duplicate of the file object's, or one it opened), closed
// with the handler: the file object may close or reopen its stream at any time.
class TOVRBASE_EXPORT TOVRBufferFileHandler : public TOVRBufferManager {
public:
    // Only copies the file handle.
    explicit TOVRBufferFileHandler(TOVRFileHandle const& file);
    ~TOVRBufferFileHandler() override;

    // The file size from the status of the handler's open file, else measured on the stream (0
    // without either); the window holds the whole file up to 4 MiB, at most 4 MiB of a larger
    // one, and 2048 bytes for an empty file.
    TOVRResult DecideFileBufferSize();

    // Window check, allocation and window move; the rest does nothing and reports success (the
    // two kinds supply what they do).
    TOVRResult IsBufferValid() override;
    TOVRResult GetByte(unsigned long long position, unsigned char& byte) override;
    bool SetByte(unsigned char& byte) override;
    TOVRResult GetBytes(unsigned long long position, int count, unsigned char* out) override;
    TOVRResult SetBytes(unsigned long long position, int count, unsigned char* bytes) override;
    TOVRResult AllocateBuffer() override;
    // TOVR_E_NOT_INITIALIZED without a stream, TOVR_E_BUFFER_OFFSET at or beyond the file size;
    // otherwise the window, emptied, starts at position.
    TOVRResult AdvancePointerPosition(unsigned long long position) override;
    TOVRResult FillBuffer() override;
    TOVRResult FlushBuffer() override;
    bool IsPointerPositionValid(unsigned long long position) override {
        return position >= _startDataPtr && position < _endDataPtr;
    }

protected:
    FILE* _stream;
    TOVRFileHandle _file;
    unsigned char* _dataPtr;
};

TOVR_DECLARE_HANDLE(TOVRBufferFileHandler);

#endif
