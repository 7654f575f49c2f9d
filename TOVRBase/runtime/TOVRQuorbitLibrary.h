// TOVRQuorbitLibrary: the lazy plug-in library that sibling libraries keep as a member. It names a
// library and obtains, loads and initialises it through the registry on first use.
#ifndef TOVRQUORBITLIBRARY_H
#define TOVRQUORBITLIBRARY_H

#include "TOVRBaseExport.h"
#include "TOVRLibrary.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// The library is obtained once: after a failed first load it is kept unloaded, later Load calls
// succeed without loading, and the next GetFunction tries the load again.
class TOVRBASE_EXPORT TOVRQuorbitLibrary {
public:
    TOVRQuorbitLibrary(TOVRString const& name, TOVRString const& initFunction,
                       TOVRString const& finalizeFunction, bool unloadable);
    // Lets go of the library; the registry still holds it.
    virtual ~TOVRQuorbitLibrary();

    // Obtains the library from the registry, makes it unloadable as asked and loads and
    // initialises it; only the first call does. TOVR_E_FAILURE when that load fails.
    TOVRResult Load();
    void SetUnloadable(bool unloadable);
    // Load, then the library's GetFunction.
    TOVRResult GetFunction(TOVRString const& symbol, void*& address);

private:
    TOVRString _name;
    TOVRString _initFunction;
    TOVRString _finalizeFunction;
    TOVRLibraryHandle _library;
    bool _unloadable;
};

#endif
