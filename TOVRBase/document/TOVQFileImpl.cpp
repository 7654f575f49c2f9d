/*
 * Brings a path, a descriptor or a caller's stream to one form, a shared TOVRFile, through which
 * the path queries are answered. Only the stream form also owns a temporary file, which lends its
 * path to the TOVRFile and so has to exist before it.
 */
#include "TOVQFileImpl.h"

#include "TOVRTemporaryFile.h"

#include <memory>

namespace {

// The temporary name's hint: this creation site, as the library's temporary files name theirs.
constexpr char kCreationSite[] = "TOVQFileImpl.cpp";
constexpr unsigned int kCreationLine = 54;

} // namespace

TOVQFileImpl::TOVQFileImpl(TOVRFilePath const& path)
    : TOVQObjectImpl("TOVQFile"), _file(new TOVRFile(path)), _temporaryFile(nullptr),
      _stream(nullptr) {}

TOVQFileImpl::TOVQFileImpl(int descriptor)
    : TOVQObjectImpl("TOVQFile"), _file(new TOVRFile(descriptor)), _temporaryFile(nullptr),
      _stream(nullptr) {}

TOVQFileImpl::TOVQFileImpl(FILE* stream)
    : TOVQObjectImpl("TOVQFile"), _temporaryFile(nullptr), _stream(stream) {
    // The unique_ptr owns the temporary until the last step: if a later line throws, this object's
    // destructor does not run, and the raw member would never be deleted.
    std::unique_ptr<TOVRTemporaryFile> temporary(new TOVRTemporaryFile(
        TOVRFilePath(TOVRString(L"CLayerTempLogFile.log")), kCreationSite, kCreationLine));
    TOVRFilePath path;
    temporary->GetPath(path);
    _file = new TOVRFile(path);
    _temporaryFile = temporary.release();
}

TOVQFileImpl::~TOVQFileImpl() {
    delete _temporaryFile;
    _temporaryFile = nullptr;
    _stream = nullptr;
    _file = TOVRFileHandle();
}

TOVRFileHandle TOVQFileImpl::GetFile() const {
    return _file;
}

bool TOVQFileImpl::HasPath() const {
    TOVRFilePath path;
    // Asks for the path and drops it, so HasPath and GetPath cannot disagree about the same file.
    return GetPath(path).IsSuccess();
}

TOVRResult TOVQFileImpl::GetPath(TOVRFilePath& path) const {
    TOVRResult result = TOVR_E_FAILURE;
    TOVRFile const* const file = _file;
    if (file == nullptr) return result;
    result = file->GetFilePath(path);
    return result;
}

FILE* TOVQFileImpl::GetFilePointer() const {
    return _stream;
}
