/*
 * Turns short descriptor writes into complete ones at the descriptor's current position, and
 * treats an empty handle as a sink that reports 0. The path and FILE* constructors make a
 * descriptor object of their own; the last one takes the caller's.
 */
#include "TOVRFileOutputStream.h"

TOVRFileOutputStream::TOVRFileOutputStream(TOVRFilePath const& path)
    : TOVRFileOutputStream(path, TOVRFileDescriptor::IOModeWrite) {}

TOVRFileOutputStream::TOVRFileOutputStream(TOVRFilePath const& path,
                                           TOVRFileDescriptor::IOMode mode)
    : TOVROutputStream(nullptr), _descriptor(new TOVRFileDescriptor(path, mode)) {}

TOVRFileOutputStream::TOVRFileOutputStream(FILE* stream)
    : TOVROutputStream(nullptr),
      _descriptor(new TOVRFileDescriptor(stream, TOVRFileDescriptor::IOModeWrite)) {}

TOVRFileOutputStream::TOVRFileOutputStream(TOVRFileDescriptor* descriptor)
    : TOVROutputStream(nullptr), _descriptor(descriptor) {}

TOVRFileOutputStream::~TOVRFileOutputStream() {
    flush();
    _descriptor = nullptr;
}

int TOVRFileOutputStream::write(char const* bytes, int n) {
    if (_descriptor == nullptr || n <= 0) return 0;
    if (bytes == nullptr) return -1;
    int written = 0;
    while (written < n) {
        long const got =
            _descriptor->writeBytes(bytes + written, static_cast<unsigned int>(n - written), -1);
        // A count of 0 also ends the loop, which could otherwise spin. With n = 10, a write of 4
        // and then a failure return 4, not -1.
        if (got <= 0) return written > 0 ? written : -1;
        written += static_cast<int>(got);
    }
    return written;
}

void TOVRFileOutputStream::flush() {
    if (_descriptor != nullptr) _descriptor->commit();
}
