// TOVRTemporaryDirectory: the base directory for temporary data, taken from the environment, and
// scratch directories in it private to one process and thread.
#ifndef TOVRTEMPORARYDIRECTORY_H
#define TOVRTEMPORARYDIRECTORY_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

class TOVRBASE_EXPORT TOVRTemporaryDirectory {
public:
    // "BRXTemp" when it has a value; otherwise the environment service's failure, directory
    // untouched.
    static TOVRResult GetTemporaryDirectoryFromBRXTemp(TOVRString& directory);
    // The first of "TMP", "TEMP", "TMPDIR" and "TEMPDIR" that has a value, else "/tmp";
    // always succeeds.
    static TOVRResult GetTemporaryDirectoryDefault(TOVRString& directory);
    // "P", the process id, "-T" and the calling thread's handle as a pointer value ("0x" and
    // lower-case hexadecimal digits).
    static void GetTempStringForThisProcessAndThread(TOVRString& text);
    // The directory base + "/TOVRTempDir-" + the process and thread text + "-" + suffix + "/"
    // (no second '/' when the suffix ends with one; the base's own trailing '/' is kept, so the
    // text may hold "//"), made when missing, as is the base. Directories are made private
    // (mode 0700); an existing one is used only when it is the calling user's own directory and
    // not a link. When the name is taken by anything else, "-1", "-2"... go after the suffix.
    // On failure, directory is untouched.
    static TOVRResult CreateAndGetPath(TOVRString const& suffix, TOVRString& directory);
};

#endif
