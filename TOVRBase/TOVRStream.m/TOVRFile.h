// TOVRFile: the file a translator is handed to read or write: a reference-counted object that
// carries a path and, once asked, the standard I/O stream opened on it, or a stream or a
// descriptor that the caller opened.
#ifndef TOVRFILE_H
#define TOVRFILE_H

#include "TOVRBaseExport.h"
#include "TOVRFilePath.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"
#include "TOVRSmartPointer.h"
#include "TOVRString.h"

#include <cstdio>

// The object closes only a stream it opened itself; a caller's stream or descriptor stays the
// caller's. Renaming and removing are refused while the object's own stream is open.
class TOVRBASE_EXPORT TOVRFile : public TOVRReferenceCount {
public:
    enum TOVRFilePointerOpenType : int {
        OpenTypeNone = 0,  // no stream of the object's own (none, or the caller's)
        OpenTypeText = 1,  // opened with "r"
        OpenTypeBinary = 2 // opened with "rb"
    };

    TOVRFile();
    // Paths are taken without replacing characters.
    explicit TOVRFile(char const* path);
    explicit TOVRFile(TOVRString const& path);
    explicit TOVRFile(TOVRFilePath const& path);
    // The caller's stream, never closed by the object; the path is empty.
    explicit TOVRFile(FILE* stream);
    // Kept only when 0 or more; the path is empty.
    explicit TOVRFile(int descriptor);
    ~TOVRFile() override;

    TOVRFile(TOVRFile const&) = delete;
    TOVRFile& operator=(TOVRFile const&) = delete;

    // Closes the object's own stream; a caller's stream is left alone.
    void Close();
    // For a type other than OpenTypeNone: lets go of the current stream (closing it when it is
    // the object's own), then opens the path with "r" (OpenTypeText) or "rb" (any other type);
    // a directory counts as a path that does not open.
    // The open type is the given type only while that stream is open. OpenTypeNone opens
    // nothing. stream always receives the current stream; success when it is not null.
    TOVRResult GetFilePointer(FILE*& stream, TOVRFilePointerOpenType type);
    TOVRResult GetFilePointer(FILE*& stream) const;
    TOVRFilePointerOpenType GetFilePointerOpenType() const { return _openType; }
    // Outputs are untouched on failure (no valid path, no descriptor).
    TOVRResult GetFilePath(TOVRFilePath& path) const;
    // The whole path text, not only its last component.
    TOVRResult GetFileName(TOVRString& name) const;
    TOVRResult GetFileDescriptor(int& descriptor) const;
    // A stream, one of the descriptors 0, 1 and 2 (a higher descriptor does not count), or a
    // path.
    bool IsValidFile() const;
    // The path's move (see TOVRFilePath::RenameFile); on success the object names the target.
    TOVRResult RenameFile(TOVRFilePath const& target);
    // On success the object's path becomes empty.
    bool RemoveFile();

private:
    FILE* _stream;
    TOVRSmartPointer<TOVRFilePath> _path;
    int _descriptor;
    TOVRFilePointerOpenType _openType;
};

TOVR_DECLARE_HANDLE(TOVRFile);

#endif
