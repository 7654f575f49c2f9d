/*
 * Turns a path text into the bytes that system calls take, and opens, reads, writes and closes
 * what lies at such a path. Openers ask for close-on-exec in the same call that makes the
 * descriptor, which leaves no gap in which a program started by another thread could inherit it.
 * Where opening takes several steps, a TOVRUniqueDescriptor holds the descriptor until the last
 * one succeeds, so an early return closes it.
 */
#include "TOVRNativePath.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

// The result starts as a failure, so the bare return after a failed round trip already leaves the
// object invalid.
TOVRNativePath::TOVRNativePath(TOVRString const& text) : _result(TOVR_E_FAILURE) {
    TOVRResult const converted = text.convertToMBCS(_chars, nullptr, false, '\0');
    if (converted != TOVR_S_SUCCESS || !_chars) {
        _result = converted == TOVR_S_SUCCESS ? TOVRResult(TOVR_E_FAILURE) : converted;
        return;
    }
    // The round trip also catches an embedded U+0000, at which the system would cut the name.
    if (TOVRString(_chars.get(), nullptr).compareTo(text) != 0) return;
    _result = TOVR_S_SUCCESS;
}

TOVRUniqueDescriptor::~TOVRUniqueDescriptor() {
    Close();
}

bool TOVRUniqueDescriptor::Close() {
    if (_fd < 0) return true;
    int const fd = _fd;
    _fd = -1;
    // Linux releases the descriptor even when close fails: it is never closed twice.
    return close(fd) == 0;
}

bool TOVRWriteAll(int fd, char const* buffer, size_t count) {
    while (count > 0) {
        long const n = TOVRWriteSome(fd, buffer, count);
        // A write that moves 0 bytes ends the loop as a failure too; with count unchanged it could
        // otherwise repeat for ever.
        if (n <= 0) return false;
        buffer += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

long TOVRWriteSome(int fd, char const* buffer, size_t count) {
    for (;;) {
        ssize_t const n = write(fd, buffer, count);
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long>(n);
    }
}

long TOVRReadSome(int fd, char* buffer, size_t count) {
    for (;;) {
        ssize_t const n = read(fd, buffer, count);
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long>(n);
    }
}

int TOVROpenDescriptor(char const* path, int flags, mode_t permissions) {
    return open(path, flags | O_CLOEXEC, permissions);
}

int TOVROpenRegularFile(char const* path, int flags, mode_t permissions, struct stat& status) {
    TOVRUniqueDescriptor fd(TOVROpenDescriptor(path, flags | O_NONBLOCK, permissions));
    if (!fd.IsOpen() || fstat(fd.Get(), &status) != 0) return -1;
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // Non-blocking mode was wanted for the open alone. F_SETFL replaces the whole set of status
    // flags, so the present ones are read first and others, such as O_APPEND, survive.
    if ((flags & O_NONBLOCK) == 0) {
        int const mode = fcntl(fd.Get(), F_GETFL);
        if (mode == -1 || fcntl(fd.Get(), F_SETFL, mode & ~O_NONBLOCK) == -1) return -1;
    }
    return fd.Release();
}

int TOVROpenDescriptorAt(int directory, char const* name, int flags) {
    return openat(directory, name, flags | O_CLOEXEC);
}

int TOVRDuplicateDescriptor(int fd) {
    return fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

int TOVRMakeUniqueFile(char* pattern) {
    return mkostemp(pattern, O_CLOEXEC);
}

FILE* TOVROpenStream(char const* path, char const* mode) {
    std::string closeOnExec(mode);
    // Without a comma, find gives npos and min turns it into the length. "r,ccs=UTF-8" has
    // flagsEnd 1 and becomes "re,ccs=UTF-8"; an 'e' after the comma does not count as the flag.
    size_t const flagsEnd = std::min(closeOnExec.find(','), closeOnExec.size());
    if (closeOnExec.find('e') >= flagsEnd) closeOnExec.insert(flagsEnd, 1, 'e');
    return std::fopen(path, closeOnExec.c_str());
}

DIR* TOVROpenDirectory(char const* path) {
    TOVRUniqueDescriptor fd(TOVROpenDescriptor(path, O_RDONLY | O_DIRECTORY));
    if (!fd.IsOpen()) return nullptr;
    DIR* const dir = fdopendir(fd.Get());
    // The directory stream owns the descriptor from here on.
    if (dir != nullptr) fd.Release();
    return dir;
}
