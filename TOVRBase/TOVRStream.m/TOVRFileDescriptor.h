// TOVRFileDescriptor: a reference-counted operating-system file descriptor with an I/O mode,
// positioned reads and writes and a size query; the file streams and the console logger stand on
// it.
#ifndef TOVRFILEDESCRIPTOR_H
#define TOVRFILEDESCRIPTOR_H

#include "TOVRBaseExport.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"

#include <cstdio>

class TOVRFilePath;

// Reads and writes go straight to the operating system: there is no buffering. The object
// closes only a descriptor it opened itself.
class TOVRBASE_EXPORT TOVRFileDescriptor : public TOVRReferenceCount {
public:
    enum IOMode : int {
        IOModeNone = 0,
        IOModeRead = 1,
        IOModeWrite = 2,
        IOModeReadWrite = 3,
        IOModeWriteNoTruncate = 4
    };

    // Opens the path: IOModeWrite and IOModeReadWrite create (0600 less the creation mask) and
    // truncate, IOModeReadWrite for reading and writing; IOModeWriteNoTruncate creates and keeps
    // the content; any other mode reads. The descriptor is close-on-exec. A path that does not
    // open (or does not convert), and a directory, raise the Gk_Exception "CANNOT_OPEN_FILE"
    // with TOVR_E_FILE_OPEN, so no object is made.
    TOVRFileDescriptor(TOVRFilePath const& path, IOMode mode);
    // The stream's or the caller's descriptor, never closed by the object. IOModeNone is
    // replaced by the mode of the file's owner permission bits (read and write 3, write 2, read
    // 1); it stays IOModeNone when the descriptor has no status (a null stream gives -1).
    TOVRFileDescriptor(FILE* stream, IOMode mode);
    TOVRFileDescriptor(int descriptor, IOMode mode);
    ~TOVRFileDescriptor() override;

    TOVRFileDescriptor(TOVRFileDescriptor const&) = delete;
    TOVRFileDescriptor& operator=(TOVRFileDescriptor const&) = delete;

    // The new position, or -1.
    long offset(long distance) const;
    long seek(long position) const;
    // The size; the position is where it was. -1 when it cannot be learnt.
    long fileSize() const;
    // With a position other than -1, moves there first (the position is shared with every user
    // of the descriptor); -1 when that move fails. Otherwise what read returns.
    long readBytes(char* buffer, unsigned int count, long position);
    // As readBytes; clears the error indicator of the standard output stream before writing.
    long writeBytes(char const* buffer, unsigned int count, long position);
    // Does nothing: nothing is buffered.
    void commit();

    int GetDescriptor() const { return _descriptor; }
    IOMode GetIOMode() const { return _mode; }
    bool OwnsDescriptor() const { return _ownsDescriptor; }

private:
    int _descriptor;
    IOMode _mode;
    bool _ownsDescriptor;
};

TOVR_DECLARE_HANDLE(TOVRFileDescriptor);

#endif
