/*
 * Wraps a C stream around a descriptor that the name object hands out, so the stream itself never
 * opens a path. The name object also decides which file counts as its own for reopening and
 * removal. Closing the stream keeps the file, which can then be opened again with another mode.
 */
#include "TOVRTemporaryFile.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

TOVRTemporaryFile::TOVRTemporaryFile() : _stream(nullptr) {
    _name.InitializeTempName(TOVRFilePath(), nullptr, 0);
}

TOVRTemporaryFile::TOVRTemporaryFile(TOVRFilePath const& file, char const* hint,
                                     unsigned int number)
    : _stream(nullptr) {
    _name.InitializeTempName(file, hint, number);
}

TOVRTemporaryFile::~TOVRTemporaryFile() {
    Terminate();
}

FILE* TOVRTemporaryFile::Open(char const* mode) {
    if (_stream != nullptr) return _stream;
    char const* const how = mode != nullptr ? mode : "w+b";
    char const kind = how[0];
    bool const update = std::strchr(how, '+') != nullptr;
    int fd = -1;
    if (kind == 'r') {
        fd = _name.OpenOwn(update ? O_RDWR : O_RDONLY);
    } else if (kind == 'w' || kind == 'a') {
        fd = _name.CreateExclusively(TOVRString());
        // The file may be this object's own from an earlier opening.
        if (fd >= 0 && kind == 'w' && ftruncate(fd, 0) != 0) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return nullptr;
    _stream = fdopen(fd, how);
    // Only a successful fdopen takes the descriptor over, for fclose to close later.
    if (_stream == nullptr) close(fd);
    return _stream;
}

void TOVRTemporaryFile::Close() {
    if (_stream == nullptr) return;
    std::fclose(_stream);
    _stream = nullptr;
}

int TOVRTemporaryFile::Remove() {
    return _name.RemoveFiles();
}

void TOVRTemporaryFile::Release() {
    Close();
    _name.ReleaseFile();
}

void TOVRTemporaryFile::Terminate() {
    // The path is cleared last because Remove needs it to find the file.
    Close();
    Remove();
    _name.ClearPath();
}

void TOVRTemporaryFile::GetPath(TOVRFilePath& path) const {
    _name.GetPath(path);
}

int TOVRTemporaryFile::CreateExclusively(TOVRString const& extra) {
    return _name.CreateExclusively(extra);
}

void TOVRTemporaryFile::Reset() {
    TOVRTemporaryFileName::Reset();
}
