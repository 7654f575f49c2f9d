// TOVRFileOutputStream: a byte sink over a shared file descriptor object. Every write goes
// straight to the operating system; put a Gk_PacketOutputStream in front for buffering.
#ifndef TOVRFILEOUTPUTSTREAM_H
#define TOVRFILEOUTPUTSTREAM_H

#include "TOVRBaseExport.h"
#include "TOVRFileDescriptor.h"
#include "TOVROutputStream.h"

#include <cstdio>

class TOVRFilePath;

class TOVRBASE_EXPORT TOVRFileOutputStream : public TOVROutputStream {
public:
    // Opens the path (created if missing, truncated, owner read and write) or with the given
    // mode. A path that does not open raises the Gk_Exception "CANNOT_OPEN_FILE" and no stream
    // is made.
    explicit TOVRFileOutputStream(TOVRFilePath const& path);
    TOVRFileOutputStream(TOVRFilePath const& path, TOVRFileDescriptor::IOMode mode);
    // The stream's descriptor, not closed by the stream.
    explicit TOVRFileOutputStream(FILE* stream);
    // Shares the descriptor object. A null one gives a stream that drops what it is given.
    explicit TOVRFileOutputStream(TOVRFileDescriptor* descriptor);
    ~TOVRFileOutputStream() override;

    // Writes the n bytes at the descriptor's position, going on after a short write until all
    // are written or the system fails; returns the count written, -1 when the first write
    // failed. 0 without a descriptor or for n <= 0; -1 for null bytes.
    int write(char const* bytes, int n) override;
    // Commits the descriptor.
    void flush() override;
    // Does nothing: the last holder of the descriptor object closes it.
    void close() override {}

    TOVRFileDescriptor* getDescriptor() const { return _descriptor; }

private:
    TOVRFileDescriptorHandle _descriptor; // may be empty
};

#endif
