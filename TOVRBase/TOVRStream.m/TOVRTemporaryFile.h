// TOVRTemporaryFile: a temporary file named on construction and removed, with its placeholder,
// when the object goes, unless it is released to the caller.
#ifndef TOVRTEMPORARYFILE_H
#define TOVRTEMPORARYFILE_H

#include "TOVRBaseExport.h"
#include "TOVRFilePath.h"
#include "TOVRTemporaryFileName.h"

#include <cstdio>

// Nothing but the placeholder exists until the file is opened. Opening creates the file
// privately and exclusively (see TOVRTemporaryFileName::CreateExclusively), so the path may
// move on to another unique name then; modes beginning with 'r' open only the file this object
// made. The object removes only what it made itself.
class TOVRBASE_EXPORT TOVRTemporaryFile {
public:
    // Named without a given file, hint or number.
    TOVRTemporaryFile();
    TOVRTemporaryFile(TOVRFilePath const& file, char const* hint, unsigned int number);
    // As Terminate().
    virtual ~TOVRTemporaryFile();
    TOVRTemporaryFile(TOVRTemporaryFile const&) = delete;
    TOVRTemporaryFile& operator=(TOVRTemporaryFile const&) = delete;

    // The open stream, whatever the mode; otherwise opens with the mode ("w+b" for null). Null
    // when the file cannot be opened.
    FILE* Open(char const* mode);
    void Close();
    // Removes the placeholder, then the file (the stream is not closed first): 0 when the file
    // went or there is no path, -1 when it did not (also when it was the placeholder and went
    // with it).
    int Remove();
    // Closes the stream and hands the file over: it stays on disk.
    void Release();
    // Closes, removes and forgets the path.
    void Terminate();
    void GetPath(TOVRFilePath& path) const;
    // Creates the file named by the path followed by extra, for a file of the caller's own
    // beside the temporary name (see TOVRTemporaryFileName::CreateExclusively).
    int CreateExclusively(TOVRString const& extra);

    static void Reset();

private:
    FILE* _stream;
    TOVRTemporaryFileName _name;
};

#endif
