/*
 * Wraps a Unix file descriptor for the streams built on it. Opening by path turns the mode into
 * open flags and ends with an owned descriptor or a raised exception; the other constructors
 * borrow a descriptor. Reads and writes follow one pattern: an optional lseek, then the transfer.
 * The position belongs to the descriptor, so objects sharing one move each other's place.
 */
#include "TOVRFileDescriptor.h"

#include "Gk_ErrMgr.h"
#include "Gk_Exception.h"
#include "TOVRFilePath.h"
#include "TOVRNativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenFlags(TOVRFileDescriptor::IOMode mode) {
    switch (mode) {
    case TOVRFileDescriptor::IOModeWrite:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case TOVRFileDescriptor::IOModeReadWrite:
        return O_RDWR | O_CREAT | O_TRUNC;
    // No mode sets O_APPEND, so writing starts at position 0 here too: 3 bytes written to a
    // 10-byte file replace its first 3 and leave the size at 10.
    case TOVRFileDescriptor::IOModeWriteNoTruncate:
        return O_WRONLY | O_CREAT;
    default:
        return O_RDONLY;
    }
}

// A directory opens for reading, but reads fail and its size is no byte count: it is no file.
bool IsDirectory(int descriptor) {
    struct stat status;
    return fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
}

// The mode that the owner permission bits of the open file allow.
TOVRFileDescriptor::IOMode ModeOfOwnerBits(int descriptor) {
    struct stat status;
    if (descriptor < 0 || fstat(descriptor, &status) != 0) return TOVRFileDescriptor::IOModeNone;
    // The bits belong to the file; how the descriptor was opened is not consulted. 0640 gives
    // IOModeReadWrite, 0400 gives IOModeRead.
    bool const read = (status.st_mode & S_IRUSR) != 0;
    bool const write = (status.st_mode & S_IWUSR) != 0;
    if (read && write) return TOVRFileDescriptor::IOModeReadWrite;
    if (write) return TOVRFileDescriptor::IOModeWrite;
    return read ? TOVRFileDescriptor::IOModeRead : TOVRFileDescriptor::IOModeNone;
}

// Moves to position unless it is -1; false when the move failed.
bool MoveTo(int descriptor, long position) {
    return position == -1 ||
           lseek(descriptor, static_cast<off_t>(position), SEEK_SET) != static_cast<off_t>(-1);
}

} // namespace

TOVRFileDescriptor::TOVRFileDescriptor(TOVRFilePath const& path, IOMode mode)
    : _descriptor(-1), _mode(mode), _ownsDescriptor(true) {
    TOVRNativePath const native(TOVRFilePath::GetOSSpecificPrependedPathFromFilePath(path));
    if (native.IsValid()) {
        // A signal can interrupt the open, so that one failure is retried; any other error ends
        // the loop with -1 and reaches the raise below.
        do
            _descriptor = TOVROpenDescriptor(native.Get(), OpenFlags(mode), 0600);
        while (_descriptor < 0 && errno == EINTR);
    }
    if (_descriptor >= 0 && IsDirectory(_descriptor)) {
        // Closed by hand: the raise below leaves the constructor, and the destructor does not run
        // for an object that was never completed.
        close(_descriptor);
        _descriptor = -1;
    }
    if (_descriptor < 0) Gk_ErrMgr::raise(Gk_Exception("CANNOT_OPEN_FILE", TOVR_E_FILE_OPEN));
}

TOVRFileDescriptor::TOVRFileDescriptor(FILE* stream, IOMode mode)
    : TOVRFileDescriptor(stream != nullptr ? fileno(stream) : -1, mode) {}

TOVRFileDescriptor::TOVRFileDescriptor(int descriptor, IOMode mode)
    : _descriptor(descriptor), _mode(mode), _ownsDescriptor(false) {
    if (_mode == IOModeNone) _mode = ModeOfOwnerBits(descriptor);
}

TOVRFileDescriptor::~TOVRFileDescriptor() {
    if (_ownsDescriptor && _descriptor >= 0) close(_descriptor);
    _descriptor = -1;
}

long TOVRFileDescriptor::offset(long distance) const {
    return static_cast<long>(lseek(_descriptor, static_cast<off_t>(distance), SEEK_CUR));
}

long TOVRFileDescriptor::seek(long position) const {
    return static_cast<long>(lseek(_descriptor, static_cast<off_t>(position), SEEK_SET));
}

long TOVRFileDescriptor::fileSize() const {
    off_t const here = lseek(_descriptor, 0, SEEK_CUR);
    if (here == static_cast<off_t>(-1)) return -1;
    off_t const end = lseek(_descriptor, 0, SEEK_END);
    // The size is learnt by really moving to the end, so without this step the next sequential
    // read would start there and find nothing.
    lseek(_descriptor, here, SEEK_SET);
    return static_cast<long>(end);
}

long TOVRFileDescriptor::readBytes(char* buffer, unsigned int count, long position) {
    // The move and the read are two separate calls, so another user of the descriptor must not
    // move it in between.
    if (!MoveTo(_descriptor, position)) return -1;
    return TOVRReadSome(_descriptor, buffer, count);
}

long TOVRFileDescriptor::writeBytes(char const* buffer, unsigned int count, long position) {
    if (!MoveTo(_descriptor, position)) return -1;
    // Kept as callers know it: the standard output stream's error indicator goes before every
    // write, whatever the descriptor.
    if (std::ferror(stdout)) std::clearerr(stdout);
    return TOVRWriteSome(_descriptor, buffer, count);
}

void TOVRFileDescriptor::commit() {}
