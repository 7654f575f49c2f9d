// TOVRSharedLibFileFinder: the file finder of shared libraries, whose file name is "lib" + name +
// the platform's suffix of shared libraries: ".so" on Linux, ".dylib" on macOS.
#ifndef TOVRSHAREDLIBFILEFINDER_H
#define TOVRSHAREDLIBFILEFINDER_H

#include "TOVRBaseExport.h"
#include "TOVRFileFinder.h"

class TOVRBASE_EXPORT TOVRSharedLibFileFinder : public TOVRFileFinder {
public:
    TOVRSharedLibFileFinder();
    explicit TOVRSharedLibFileFinder(TOVRString const& name);
    ~TOVRSharedLibFileFinder() override;

    // The name with the prefix, the suffix and the extension added: libFoo.so for Foo, lib.so for
    // the empty name (".dylib" on macOS). The name is used as it is (no conversion, no length
    // limit).
    TOVRResult GetExactName(TOVRString const& name, TOVRString& exactName) override;

    // text = "lib" + text.
    TOVRResult AddPrefix(TOVRString& text);
    // Leaves the text as it is; a subclass may add a suffix between the name and the extension.
    virtual TOVRResult AddSuffix(TOVRString& text);
    // text = text + ".so" (".dylib" on macOS).
    TOVRResult AddExtension(TOVRString& text);
};

#endif
