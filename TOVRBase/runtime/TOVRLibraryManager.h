// TOVRLibraryManager: the process-wide registry of plug-in libraries. It hands out one shared
// TOVRLibrary per name and frees the ones that nobody but the registry holds.
#ifndef TOVRLIBRARYMANAGER_H
#define TOVRLIBRARYMANAGER_H

#include "TOVRBaseExport.h"
#include "TOVRLibrary.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// The registry holds one reference to each library it made, under the name it was asked for, in
// ascending order of the names. It is made empty when this library loads and destroyed when it
// unloads, which finalises and unloads every library that nobody else holds then (raising no
// events: the process is going). No locks: it is used by one thread at a time.
class TOVRBASE_EXPORT TOVRLibraryManager {
public:
    // The library registered under the name, or a new one registered under it; nothing is
    // loaded. The function names count only for a new library. Always success.
    static TOVRResult CreateLibrary(TOVRString const& name, TOVRString const& initFunction,
                                    TOVRString const& finalizeFunction, TOVRLibraryHandle& library);
    // Removes, in ascending order of their names, the libraries that only the registry holds,
    // which finalises and unloads them. A library freed in a pass frees no other one in the same
    // pass. Always success.
    static TOVRResult FreeLibraries();
    // The same, at the end of a host's use of the family.
    static TOVRResult FreeLibrariesOnTerminate();
    // The pass itself; the flag takes no part.
    static TOVRResult FreeLibrariesInternal(bool flag);
};

#endif
