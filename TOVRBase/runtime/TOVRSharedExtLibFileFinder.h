// TOVRSharedExtLibFileFinder: the shared-library file finder under the name used for external
// shared libraries; TOVREnvironment::FindSharedExternalLibrary searches with it.
#ifndef TOVRSHAREDEXTLIBFILEFINDER_H
#define TOVRSHAREDEXTLIBFILEFINDER_H

#include "TOVRBaseExport.h"
#include "TOVRSharedLibFileFinder.h"

class TOVRBASE_EXPORT TOVRSharedExtLibFileFinder : public TOVRSharedLibFileFinder {
public:
    TOVRSharedExtLibFileFinder() = default;
    explicit TOVRSharedExtLibFileFinder(TOVRString const& name) : TOVRSharedLibFileFinder(name) {}
};

#endif
