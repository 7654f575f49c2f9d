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
// inherits it. A directory stream on path, or null.
DIR* TOVROpenDirectory(char const* path);
// The stream mode with 'e' (close-on-exec) added before any ",ccs=" part; a mode that has it
// already is kept.
std::string TOVRCloseOnExecMode(char const* mode);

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
