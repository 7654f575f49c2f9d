// TOVRLibrary: one library of the family loaded at run time by its short name, with an optional
// init function called once after loading and an optional finalise function called before
// unloading. TOVRLibraryHandle is its counted handle.
#ifndef TOVRLIBRARY_H
#define TOVRLIBRARY_H

#include "TOVRBaseExport.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// The file of a library called Foo is "libFoo" + the platform's suffix of shared libraries
// ("libFoo.so" on Linux, "libFoo.dylib" on macOS: the file that CMake's add_library(SHARED)
// makes), found first by the dynamic loader's own search and then in the directory of the main
// executable.
//
// A name is used only when it can name nothing but a file of that search: a name that holds '/',
// '\', U+0000 or a character beyond US-ASCII, that begins with '.', or that has 64 characters or
// more is never loaded, and loading it fails as for a missing file.
//
// Addresses handed out by GetFunction point into the loaded image: they stay callable only as long
// as the library stays loaded, so a caller keeps a handle to the library for as long as it keeps
// an address.
//
// No locks: a library, like the registry, is used by one thread at a time; only the reference
// count is atomic.
class TOVRBASE_EXPORT TOVRLibrary : public TOVRReferenceCount {
public:
    // Made unloaded and unloadable; an empty function name means no such function.
    TOVRLibrary(TOVRString const& name, TOVRString const& initFunction,
                TOVRString const& finalizeFunction);
    // Finalises and unloads; never throws.
    ~TOVRLibrary() override;
    TOVRLibrary(TOVRLibrary const&) = delete;
    TOVRLibrary& operator=(TOVRLibrary const&) = delete;

    // Loads the library unless it is loaded, then runs its init function unless it has run. Only
    // a failed load fails (warning "%s library not loaded."); an init function that the library
    // does not export leaves it loaded and uninitialised, to be tried again at the next call. The
    // flag takes no part. The process locale becomes the native one after every load attempt.
    TOVRResult LoadAndInitialize(bool flag);
    // Opens the file by the loader's search, then beside the main executable; does nothing while
    // the library is loaded, or for an empty name or one that US-ASCII cannot hold.
    void Load(TOVRString const& fileName);
    // Loads and initialises first when needed. An empty symbol gives TOVR_E_INVALID_ARGUMENT and
    // leaves address alone; a symbol the library does not export gives TOVR_E_FAILURE, a null
    // address and the warning "No %s function in %s library.\n".
    TOVRResult GetFunction(TOVRString const& symbol, void*& address);
    // Runs the finalise function of an initialised library and, when unloadable, closes it (the
    // library counts as uninitialised from then on); then refreshes the process locale. Always
    // success.
    TOVRResult FinalizeAndUnload();

    // The flag, unless "TOVRUnloadLibrary" read a false word at load: then false, with the text
    // "%s library unloading is disabled \n" on standard output.
    void SetUnloadable(bool unloadable);
    bool IsUnloadable() const { return _unloadable; }
    bool IsLoaded() const { return _handle != nullptr; }
    // The US-ASCII form of the name, at most 63 characters.
    char const* GetLibraryName() const { return _name; }

    // "lib" + the US-ASCII form of the name + the platform's suffix (".so", ".dylib"); the empty
    // text for an empty name. The flag takes no part.
    static void GetArchSpecificActualName(TOVRString const& name, bool flag, TOVRString& fileName);
    // Loads a temporary library of that name (without init and finalise functions), unloadable as
    // asked, and finalises it: the load's result. A library that is not unloadable stays loaded.
    static TOVRResult CheckLoadability(TOVRString& name, bool flag, bool unloadable);
    // The directory of the library search path that holds the library: this platform names no
    // search-path variable, so always TOVR_E_FAILURE, directory untouched.
    static TOVRResult GetDirInPath(TOVRString const& name, bool decorate, TOVRString& directory);
    // Does nothing: TOVR_E_FAILURE.
    static TOVRResult AddDirectoryToPath(TOVRString& directory);

private:
    static constexpr int NameSize = 64;

    // The file name, already checked: its US-ASCII bytes.
    void LoadFile(char const* file);

    void* _handle;
    char _name[NameSize];
    bool _unloadable;
    bool _printLoadErrors;
    bool _initialized;
    bool _initializing;
    // The name cannot be loaded (see above); kept apart from the stored name, which is cut to
    // its field.
    bool _refused;
    TOVRString _initFunction;
    TOVRString _finalizeFunction;
};

TOVR_DECLARE_HANDLE(TOVRLibrary);

#endif
