// TOVRTemporaryFileName: invents a unique temporary file name, decorated with a hint and the name
// of a given file, and reserves its unique part with an empty placeholder file.
#ifndef TOVRTEMPORARYFILENAME_H
#define TOVRTEMPORARYFILENAME_H

#include "TOVRBaseExport.h"
#include "TOVRFilePath.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// The unique part comes from the system's unique-file creation in "/var/tmp" ("fileXXXXXX",
// reserved by a placeholder of that name), or, with "TOVR_TEMP_FILE_LOCATION" set, is
// "TOVRTemp-P" and a process-wide counter in that directory (no placeholder). Then come "_" and
// the hint's last component (with "_" and the number unless it is 0), and "_" and the given
// file's name, each only while the whole stays below 1023 characters. Where the file's own name
// would pass the directory's limit for one name (255 bytes at most), the decorations are cut to
// fit: the given file's name first, keeping its extension, then the hint.
//
// Files are created exclusively and privately (CreateExclusively): never through a link, never
// onto an entry that is not this name's own. When the name is taken, it moves on to a new unique
// part with the same decorations, so the path may change when the file is created.
class TOVRBASE_EXPORT TOVRTemporaryFileName {
public:
    // No path, no placeholder.
    TOVRTemporaryFileName();
    TOVRTemporaryFileName(TOVRTemporaryFileName const& other);
    TOVRTemporaryFileName& operator=(TOVRTemporaryFileName const& other);
    // Removes the placeholder; the temporary file itself stays.
    virtual ~TOVRTemporaryFileName();

    // Reads the environment once (Initilize), then makes the name.
    void InitializeTempName(TOVRFilePath const& file, char const* hint, unsigned int number);
    // Reads "BRXTemp" into _strBRXTempPath and makes that directory when it is missing. The
    // names made here do not depend on it; it is published for callers. (The spelling is the
    // one callers use.)
    void Initilize();
    void InitializeName(TOVRFilePath const& file, char const* hint, unsigned int number);
    // A new placeholder "/var/tmp/fileXXXXXX" (mode 0600) and its name; TOVR_E_FAILURE, name and
    // placeholder unchanged, when none can be made.
    TOVRResult GetTempFileNameForUnix(TOVRString& name);
    // TOVR_E_FAILURE, always.
    TOVRResult GetTempFileNameFromBRXTemp(TOVRString& name);

    void GetPath(TOVRFilePath& path) const;
    // The path becomes empty; the placeholder stays.
    void ClearPath();
    // Removes the placeholder; false when there is none or it would not go.
    bool RemoveTempFiles();

    // Creates the file named by the path followed by extra (empty for the temporary file
    // itself): mode 0600, O_EXCL, no link followed, close-on-exec. Without extra, the file made
    // and the placeholder when it is the path count as this name's own and are opened again
    // when they are still there. A name taken by anything else moves on; -1 when no file could
    // be made. Returns the descriptor, read-write, which the caller closes.
    int CreateExclusively(TOVRString const& extra);

    // The environment is read again for the next name.
    static void Reset();

    static TOVRString _strBRXTempPath;
    static bool _isBRXTempPathValidAndExist;
    static bool _isInitialized;

private:
    friend class TOVRTemporaryFile;
    friend class TOVRTemporarySTLFile;

    // Opens this name's own file again (see CreateExclusively) with the access flags; -1 when
    // it is not there any more, or something else is.
    int OpenOwn(int flags) const;
    // Removes the temporary file when it is this name's own: 0 when it went or there is no
    // path, -1 otherwise (also when it was the placeholder, gone with it).
    int RemoveOwnFile();
    // The placeholder, then the temporary file (see RemoveOwnFile).
    int RemoveFiles();
    // Forgets the temporary file (it stays on disk) and, when it is the placeholder, the
    // placeholder too.
    void ReleaseFile();

    // The device and inode of a file this name made, so that only that file is ever reopened or
    // removed under its name.
    struct Identity {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        bool known = false;
        bool operator==(Identity const& other) const {
            return known && other.known && device == other.device && inode == other.inode;
        }
    };

    // A new unique part for the same decorations; false when none can be had.
    bool MoveOn();
    // The path from the stem and the decorations cut to fit, "TOVRTemp_1" when all are empty.
    void ComposePath();
    bool PathIsPlaceholder() const;
    void DropPlaceholder();

    TOVRFilePath _path;
    TOVRFilePath _placeholder;
    TOVRString _stem;
    // "_" and the hint's part, "_" and the given file's name: each empty when left out.
    TOVRString _hintPart;
    TOVRString _filePart;
    bool _counted; // the stem is a counted name under "TOVR_TEMP_FILE_LOCATION"
    TOVRString _location;
    Identity _placeholderIdentity;
    Identity _fileIdentity;
};

#endif
