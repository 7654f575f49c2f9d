// TOVQFileImpl: the implementation object of a file of the public document interface, given by
// path, by descriptor or by a stream the caller opened.
#ifndef TOVQFILEIMPL_H
#define TOVQFILEIMPL_H

#include "TOVQObjectImpl.h"
#include "TOVRBaseExport.h"
#include "TOVRFile.h"
#include "TOVRFilePath.h"
#include "TOVRResult.h"

#include <cstdio>

class TOVRTemporaryFile;

class TOVRBASE_EXPORT TOVQFileImpl : public TOVQObjectImpl {
public:
    // Each is named "TOVQFile[n]". A file object on a copy of the path.
    explicit TOVQFileImpl(TOVRFilePath const& path);
    // A file object over the descriptor, without a path.
    explicit TOVQFileImpl(int descriptor);
    // Keeps the caller's stream, which is neither read, written nor closed here, and gives the
    // object a path: a temporary name decorated with "CLayerTempLogFile.log", whose unique part
    // is reserved by a placeholder made exclusively and privately (mode 0600). Nothing is created
    // at the decorated path itself.
    explicit TOVQFileImpl(FILE* stream);
    // Removes the placeholder and only what the temporary name made itself; the caller's stream
    // stays open.
    ~TOVQFileImpl() override;

    // Shares the file object.
    TOVRFileHandle GetFile() const;
    // False for an object on a descriptor.
    bool HasPath() const;
    // TOVR_E_FAILURE, path untouched, without a path.
    TOVRResult GetPath(TOVRFilePath& path) const;
    // The caller's stream; null unless built from one.
    FILE* GetFilePointer() const;

private:
    TOVRFileHandle _file;
    TOVRTemporaryFile* _temporaryFile; // owned
    FILE* _stream;                     // the caller's
};

#endif
