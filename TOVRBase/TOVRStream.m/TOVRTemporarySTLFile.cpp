/*
 * Offers a temporary file as a shared std::fstream, while the name object creates, recognises and
 * removes the file on disk. Initialize has to come before Open, which otherwise returns a stream
 * in the failed state. Open first gets a descriptor from the name object and then points the
 * stream at that descriptor. Copies share the stream but each has its own copy of the name, so
 * closing through one closes the file for the others.
 */
#include "TOVRTemporarySTLFile.h"

#include "TOVRNativePath.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// The library's openmode values are implementation-defined, so each bit is translated rather than
// cast.
std::ios_base::openmode OpenMode(unsigned int mode) {
    std::ios_base::openmode m{};
    if (mode & TOVRTemporarySTLFile::App) m |= std::ios_base::app;
    if (mode & TOVRTemporarySTLFile::Ate) m |= std::ios_base::ate;
    if (mode & TOVRTemporarySTLFile::Binary) m |= std::ios_base::binary;
    if (mode & TOVRTemporarySTLFile::In) m |= std::ios_base::in;
    if (mode & TOVRTemporarySTLFile::Out) m |= std::ios_base::out;
    if (mode & TOVRTemporarySTLFile::Trunc) m |= std::ios_base::trunc;
    return m;
}

// The modes in which a file stream creates a missing file.
bool Creates(unsigned int mode) {
    // Out alone creates, and so does In|Out|Trunc or anything with App; In or In|Out does not, and
    // Open then accepts only a file this name already owns.
    bool const in = (mode & TOVRTemporarySTLFile::In) != 0;
    bool const out = (mode & TOVRTemporarySTLFile::Out) != 0;
    bool const app = (mode & TOVRTemporarySTLFile::App) != 0;
    bool const trunc = (mode & TOVRTemporarySTLFile::Trunc) != 0;
    return app || (out && (!in || trunc));
}

} // namespace

TOVRTemporarySTLFile::TOVRTemporarySTLFile() = default;

TOVRTemporarySTLFile::TOVRTemporarySTLFile(TOVRTemporarySTLFile const& other) = default;

TOVRTemporarySTLFile& TOVRTemporarySTLFile::operator=(TOVRTemporarySTLFile const& other) = default;

TOVRTemporarySTLFile::~TOVRTemporarySTLFile() {
    Close();
    Remove();
    _name.ClearPath();
}

void TOVRTemporarySTLFile::Initialize(TOVRFilePath const& file, char const* hint,
                                      unsigned int number) {
    // Only this object's share goes: the file stays open while a copy still holds the stream.
    _stream.reset();
    _name.InitializeTempName(file, hint, number);
}

std::shared_ptr<std::fstream> TOVRTemporarySTLFile::Open(unsigned int mode) {
    if (_stream) return _stream;
    _stream = std::make_shared<std::fstream>();
    TOVRFilePath path;
    _name.GetPath(path);
    if (!path.IsValid()) {
        _stream->setstate(std::ios_base::failbit);
        return _stream;
    }
    bool const writes = (mode & (Out | App | Trunc)) != 0;
    // The descriptor has to stay open until the stream has been opened, because the "/dev/fd/"
    // path refers to it by number.
    TOVRUniqueDescriptor fd(Creates(mode) ? _name.CreateExclusively(TOVRString())
                                          : _name.OpenOwn(writes ? O_RDWR : O_RDONLY));
    if (!fd.IsOpen()) {
        _stream->setstate(std::ios_base::failbit);
        return _stream;
    }
    // The stream opens the very file the descriptor holds, never whatever the name may lead
    // to by then; the descriptor's own path is the fallback where no descriptor directory is.
    _stream->open("/dev/fd/" + std::to_string(fd.Get()), OpenMode(mode));
    if (!_stream->is_open()) {
        _stream->clear();
        // Read again because CreateExclusively may have moved on to another name since the path
        // was first fetched.
        _name.GetPath(path);
        TOVRNativePath const native(path.GetPath());
        if (native.IsValid()) _stream->open(native.Get(), OpenMode(mode));
        // Set by hand because clear() wiped the earlier failure and an invalid native path skips
        // the second open.
        if (!_stream->is_open()) _stream->setstate(std::ios_base::failbit);
    }
    return _stream;
}

void TOVRTemporarySTLFile::Close() {
    // A stream that is not open is kept, so after a failed Open later calls return that same
    // failed stream until Initialize drops it. After a real close the pointer is empty and Open
    // makes a new stream.
    if (!_stream || !_stream->is_open()) return;
    _stream->flush();
    _stream->close();
    _stream.reset();
}

int TOVRTemporarySTLFile::Remove() {
    return _name.RemoveFiles();
}

void TOVRTemporarySTLFile::Release() {
    // Closing comes first so that buffered output reaches the file before it is handed over.
    Close();
    _name.ReleaseFile();
}

void TOVRTemporarySTLFile::Terminate() {
    Close();
    Remove();
    _name.ClearPath();
}

void TOVRTemporarySTLFile::GetPath(TOVRFilePath& path) const {
    _name.GetPath(path);
}

void TOVRTemporarySTLFile::Reset() {
    TOVRTemporaryFileName::Reset();
}
