// TOVRFileFinder: finds the directory of the dynamic loader's library search path
// ("DYLD_LIBRARY_PATH") that holds a file whose exact name a subclass derives from a plain name.
#ifndef TOVRFILEFINDER_H
#define TOVRFILEFINDER_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// A small value made on the stack by its user; it owns its name. Nothing is reported as an event.
class TOVRBASE_EXPORT TOVRFileFinder {
public:
    TOVRFileFinder();
    explicit TOVRFileFinder(TOVRString const& name);
    virtual ~TOVRFileFinder();

    // The first entry of the search path, in order, under which the exact name is a file, with a
    // '/' added; an empty entry stands for the root directory "/". directory is emptied first and
    // stays empty on failure: the exact name's failure, TOVR_E_FAILURE when the search path is
    // unset or empty (or the process runs with raised privileges, where the environment must not
    // choose libraries), or when no entry holds the file.
    TOVRResult Find(TOVRString& directory);

    virtual TOVRResult GetExactName(TOVRString const& name, TOVRString& exactName) = 0;

    TOVRString const& GetName() const { return _name; }

protected:
    TOVRString _name;
};

#endif
