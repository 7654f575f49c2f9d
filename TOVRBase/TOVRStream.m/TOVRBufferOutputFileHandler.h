// TOVRBufferOutputFileHandler: the byte sink of a parse buffer built for writing: it collects
// written bytes in a 2048-byte window and writes them to the file's path when the window is full
// and when it is flushed.
#ifndef TOVRBUFFEROUTPUTFILEHANDLER_H
#define TOVRBUFFEROUTPUTFILEHANDLER_H

#include "TOVRBaseExport.h"
#include "TOVRBufferFileHandler.h"
#include "TOVRReferenceHandle.h"

// Writing is sequential: positions given with the bytes do not choose where they go. A failed or
// short write closes the stream for good: every later byte is refused and every later flush gives
// TOVR_E_NOT_INITIALIZED. So is a file that could not be opened.
class TOVRBASE_EXPORT TOVRBufferOutputFileHandler : public TOVRBufferFileHandler {
public:
    // Opens the file's path afresh with "wb" (created or truncated); the stream is the handler's.
    explicit TOVRBufferOutputFileHandler(TOVRFileHandle const& file);
    // Writes what is still in the window (a failure cannot be reported here) and closes.
    ~TOVRBufferOutputFileHandler() override;

    // False when the byte is refused: no stream, or the full window could not be written.
    bool SetByte(unsigned char& byte) override;
    // TOVR_E_FAILURE at the first refused byte, the bytes before it stored.
    TOVRResult SetBytes(unsigned long long position, int count, unsigned char* bytes) override;
    // Writes the stored bytes in one write: TOVR_E_BUFFER_IO when not all of them were written.
    TOVRResult FlushBuffer() override;
};

TOVR_DECLARE_HANDLE(TOVRBufferOutputFileHandler);

#endif
