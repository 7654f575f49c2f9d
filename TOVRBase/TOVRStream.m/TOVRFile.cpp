/*
 * Tracks one current stream in _stream and, in _openType, whether the object opened it itself.
 * Closing, renaming and removing consult _openType, so the two fields have to change together.
 * Only GetFilePointer with a type opens a stream; the getters just report what is held.
 */
#include "TOVRFile.h"

#include <sys/stat.h>

TOVRFile::TOVRFile()
    : _stream(nullptr), _path(new TOVRFilePath()), _descriptor(-1), _openType(OpenTypeNone) {}

TOVRFile::TOVRFile(char const* path)
    : _stream(nullptr), _path(new TOVRFilePath(path, false)), _descriptor(-1),
      _openType(OpenTypeNone) {}

TOVRFile::TOVRFile(TOVRString const& path)
    : _stream(nullptr), _path(new TOVRFilePath(path, false)), _descriptor(-1),
      _openType(OpenTypeNone) {}

TOVRFile::TOVRFile(TOVRFilePath const& path)
    : _stream(nullptr), _path(new TOVRFilePath(path)), _descriptor(-1), _openType(OpenTypeNone) {}

TOVRFile::TOVRFile(FILE* stream)
    : _stream(stream), _path(new TOVRFilePath()), _descriptor(-1), _openType(OpenTypeNone) {}

TOVRFile::TOVRFile(int descriptor)
    : _stream(nullptr), _path(new TOVRFilePath()), _descriptor(descriptor >= 0 ? descriptor : -1),
      _openType(OpenTypeNone) {}

TOVRFile::~TOVRFile() {
    Close();
}

void TOVRFile::Close() {
    // A caller's stream has OpenTypeNone and so stops here. Resetting the fields below makes a
    // second call, such as the destructor's, do nothing.
    if (_stream == nullptr || _openType == OpenTypeNone) return;
    std::fclose(_stream);
    _stream = nullptr;
    _descriptor = -1;
    _openType = OpenTypeNone;
}

TOVRResult TOVRFile::GetFilePointer(FILE*& stream, TOVRFilePointerOpenType type) {
    if (type != OpenTypeNone) {
        if (_openType != OpenTypeNone) Close();
        // Matters for a caller's stream, which Close skips: it is dropped unclosed, even if no
        // path can be opened in its place.
        _stream = nullptr;
        if (_path->IsValid()) {
            _stream = _path->OpenFile(type == OpenTypeText ? "r" : "rb");
            // A directory opens for reading but is no file: its reads fail and its size is none.
            struct stat status;
            // The order counts: fstat needs a stream, and status is filled only once fstat has
            // succeeded. A failed fstat is treated like a failed open.
            if (_stream != nullptr &&
                (fstat(fileno(_stream), &status) != 0 || S_ISDIR(status.st_mode))) {
                // Close() would not work here: _openType is still OpenTypeNone, so it would return
                // early and leak the stream.
                std::fclose(_stream);
                _stream = nullptr;
            }
            // A failed open leaves no stream of the object's own, so nothing to refuse renaming
            // or removal for.
            _openType = _stream != nullptr ? type : OpenTypeNone;
        }
    }
    stream = _stream;
    return _stream != nullptr ? TOVRResult(TOVR_S_SUCCESS) : TOVRResult(TOVR_E_FAILURE);
}

TOVRResult TOVRFile::GetFilePointer(FILE*& stream) const {
    stream = _stream;
    return _stream != nullptr ? TOVRResult(TOVR_S_SUCCESS) : TOVRResult(TOVR_E_FAILURE);
}

TOVRResult TOVRFile::GetFilePath(TOVRFilePath& path) const {
    if (!_path->IsValid()) return TOVR_E_FAILURE;
    path = *_path;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRFile::GetFileName(TOVRString& name) const {
    if (!_path->IsValid()) return TOVR_E_FAILURE;
    name = _path->GetPath();
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRFile::GetFileDescriptor(int& descriptor) const {
    if (_descriptor < 0) return TOVR_E_FAILURE;
    descriptor = _descriptor;
    return TOVR_S_SUCCESS;
}

// Descriptor 7 without a stream or valid path gives false, although GetFileDescriptor still
// returns 7.
bool TOVRFile::IsValidFile() const {
    // Only the standard descriptors count here, unlike in GetFileDescriptor: callers rely on it.
    return _stream != nullptr || (_descriptor >= 0 && _descriptor <= 2) || _path->IsValid();
}

TOVRResult TOVRFile::RenameFile(TOVRFilePath const& target) {
    if (_openType != OpenTypeNone) return TOVR_E_FAILURE;
    TOVRResult const result = _path->RenameFile(target);
    // Updated only after the move succeeds, so a failed one keeps the old path.
    if (result.IsSuccess()) *_path = target;
    return result;
}

bool TOVRFile::RemoveFile() {
    // With the object's own stream open, the test short-circuits and no removal is attempted.
    if (_openType != OpenTypeNone || !_path->RemoveFile()) return false;
    *_path = TOVRFilePath();
    return true;
}
