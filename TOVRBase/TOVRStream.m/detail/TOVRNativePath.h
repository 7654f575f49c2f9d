// TOVRNativePath: the multibyte form of a path text in the default code page, made at the
// moment of an operating-system call, and the owners of the system resources opened on it.
#ifndef TOVRNATIVEPATH_H
#define TOVRNATIVEPATH_H

#include "TOVRResult.h"
#include "TOVRSmartPointer.h"
#include "TOVRString.h"

#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class TOVRNativePath {
public:
    // Converted without substitution. The form only counts when it decodes back to exactly the
    // text: a character the code page cannot hold (or a U+0000 inside the text) would otherwise
    // name another file, so such a text gives no form at all.
    explicit TOVRNativePath(TOVRString const& text);
    TOVRNativePath(TOVRNativePath const&) = delete;
    TOVRNativePath& operator=(TOVRNativePath const&) = delete;

    bool IsValid() const { return _result == TOVR_S_SUCCESS; }
    TOVRResult GetResult() const { return _result; }
    // Null when there is no form.
    char const* Get() const { return IsValid() ? _chars.get() : nullptr; }

private:
    TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>> _chars;
    TOVRResult _result;
};

// A descriptor closed when its owner goes.
class TOVRUniqueDescriptor {
public:
    explicit TOVRUniqueDescriptor(int fd = -1) : _fd(fd) {}
    ~TOVRUniqueDescriptor();
    TOVRUniqueDescriptor(TOVRUniqueDescriptor const&) = delete;
    TOVRUniqueDescriptor& operator=(TOVRUniqueDescriptor const&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes now; false when the close reported an error (the data may not have reached the
    // file).
    bool Close();
    // Hands the descriptor over without closing it.
    int Release() {
        int const fd = _fd;
        _fd = -1;
        return fd;
    }
    // Closes the descriptor held, then holds fd.
    void Reset(int fd) {
        Close();
        _fd = fd;
    }

private:
    int _fd;
};

struct TOVRStdioClose {
    void operator()(FILE* stream) const { std::fclose(stream); }
};
struct TOVRDirClose {
    void operator()(DIR* dir) const { closedir(dir); }
};
using TOVRUniqueStdio = TOVRSmartPointer<FILE, TOVRStdioClose>;
using TOVRUniqueDir = TOVRSmartPointer<DIR, TOVRDirClose>;

// Everything the library opens is close-on-exec, so that a program the host starts never
// inherits it. These are the library's only ways to open a descriptor or a stream: they add the
// flag themselves, and a caller names only what it opens for.
// open(path, flags, permissions): the descriptor, or -1 with errno set.
int TOVROpenDescriptor(char const* path, int flags, mode_t permissions = 0);
// openat(directory, name, flags): the descriptor, or -1 with errno set.
int TOVROpenDescriptorAt(int directory, char const* name, int flags);
// A second descriptor on the open file of fd (fcntl F_DUPFD): the descriptor, or -1.
int TOVRDuplicateDescriptor(int fd);
// mkostemp(pattern): a new file named after the pattern (its last six characters "XXXXXX" are
// replaced), readable and writable by its owner alone; the descriptor, or -1.
int TOVRMakeUniqueFile(char* pattern);
// open(path, flags, permissions) of a regular file alone, made without waiting (a FIFO without
// its other end would hold the open for ever) and checked by fstat on the descriptor, so that what
// is checked is what is read or written: the descriptor, blocking again unless flags ask
// otherwise, with its status in status; -1 with errno set (EINVAL for a file of another kind).
int TOVROpenRegularFile(char const* path, int flags, mode_t permissions, struct stat& status);
// fopen(path, mode); 'e' goes into the mode before any ",ccs=" part, unless it is there already.
FILE* TOVROpenStream(char const* path, char const* mode);
// The directory stream of path, or null.
DIR* TOVROpenDirectory(char const* path);

// The directory entries "." and "..".
inline bool TOVRIsDotOrDotDot(char const* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Writes all count bytes, resuming after short writes and interruptions; false on an error.
bool TOVRWriteAll(int fd, char const* buffer, size_t count);
// One read or write, resumed after an interruption: bytes moved (0 at the end of a read), -1 on
// an error.
long TOVRReadSome(int fd, char* buffer, size_t count);
long TOVRWriteSome(int fd, char const* buffer, size_t count);

#endif
