// TOVRBufferInputFileHandler: the byte source of a parse buffer over an open file, read through
// windows of at most 4 MiB.
#ifndef TOVRBUFFERINPUTFILEHANDLER_H
#define TOVRBUFFERINPUTFILEHANDLER_H

#include "TOVRBaseExport.h"
#include "TOVRBufferFileHandler.h"
#include "TOVRReferenceHandle.h"

// Reads at or past the end of the file throw Gk_Exception "End of Buffer." carrying the code of
// the failed window move. The handler reads through a duplicate of the file object's stream, so
// a later buffer on the same file object (which reopens the object's stream) leaves this one
// readable. It reads at absolute positions and never moves the file offset that it shares.
class TOVRBASE_EXPORT TOVRBufferInputFileHandler : public TOVRBufferFileHandler {
public:
    // The stream is the file object's current one; without it the error event "File pointer is
    // NULL!!!" is raised and the handler has no window. No byte is read yet.
    explicit TOVRBufferInputFileHandler(TOVRFileHandle const& file);
    ~TOVRBufferInputFileHandler() override;

    TOVRResult GetByte(unsigned long long position, unsigned char& byte) override;
    // Count bytes into out. A run inside the window is copied at once. Of a run that lies outside
    // it, a long part is read straight into out and a short one moves the window to its first
    // byte outside; at the end of the data, as GetByte.
    TOVRResult GetBytes(unsigned long long position, int count, unsigned char* out) override;
    // Reads up to a window on from where the last move or fill left the stream, never past the
    // size of the data. Nothing left to read: "Reached end of file !!!!" on standard output,
    // TOVR_E_BUFFER_END and no position valid; when the file has shrunk, the data ends there.
    TOVRResult FillBuffer() override;

private:
    // The size of the data becomes at most position (or the file's present size, when smaller).
    void EndDataAt(unsigned long long position);
    static unsigned long long ReadOutsideWindow(TOVRBufferManager& self,
                                                unsigned long long position,
                                                unsigned long long count, unsigned char* out);
};

TOVR_DECLARE_HANDLE(TOVRBufferInputFileHandler);

#endif
