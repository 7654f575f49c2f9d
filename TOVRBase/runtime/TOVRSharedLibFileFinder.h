// TOVRSharedLibFileFinder: the file finder of shared libraries, whose file name is "lib" + name +
// ".dylib" on every platform.
#ifndef TOVRSHAREDLIBFILEFINDER_H
#define TOVRSHAREDLIBFILEFINDER_H

#include "TOVRBaseExport.h"
#include "TOVRFileFinder.h"

class TOVRBASE_EXPORT TOVRSharedLibFileFinder : public TOVRFileFinder {
public:
    TOVRSharedLibFileFinder();
    explicit TOVRSharedLibFileFinder(TOVRString const& name);
    ~TOVRSharedLibFileFinder() override;

    // The name with the prefix, the suffix and the extension added: libFoo.dylib for Foo,
    // lib.dylib for the empty name. The name is used as it is (no conversion, no length limit).
    TOVRResult GetExactName(TOVRString const& name, TOVRString& exactName) override;

    // text = "lib" + text.
    TOVRResult AddPrefix(TOVRString& text);
    // Leaves the text as it is; a subclass may add a suffix between the name and the extension.
    virtual TOVRResult AddSuffix(TOVRString& text);
    // text = text + ".dylib".
    TOVRResult AddExtension(TOVRString& text);
};

#endif
