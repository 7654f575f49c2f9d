// TOVRCurrentWorkingDirectory: changes the process's working directory and puts back the one it
// found when it goes, so that a scope that changes directory returns to where it started.
#ifndef TOVRCURRENTWORKINGDIRECTORY_H
#define TOVRCURRENTWORKINGDIRECTORY_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// The working directory is the process's: a change is seen by every thread and every relative
// path until it is put back.
class TOVRBASE_EXPORT TOVRCurrentWorkingDirectory {
public:
    // Remembers the working directory; an empty text when it does not fit in 1024 bytes, and
    // then it cannot be put back.
    TOVRCurrentWorkingDirectory();
    // Puts the starting directory back; a failure is ignored.
    virtual ~TOVRCurrentWorkingDirectory();
    TOVRCurrentWorkingDirectory(TOVRCurrentWorkingDirectory const&) = delete;
    TOVRCurrentWorkingDirectory& operator=(TOVRCurrentWorkingDirectory const&) = delete;

    TOVRResult ChangeWorkingDirectory(TOVRString const& directory);
    // Back to the starting directory.
    TOVRResult Reset();
    // TOVR_E_FAILURE, the working directory unchanged, when the text does not convert or the
    // change fails.
    TOVRResult SetWorkingDirectory(TOVRString const& directory);
    void CacheOriginalWorkingDirectory();

private:
    TOVRString _startDirectory;
};

#endif
