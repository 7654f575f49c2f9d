// TOVRSystem: how a host brackets its use of the library family: Initialize before the first
// translation and Shutdown after the last, or a TOVRSystem object whose lifetime spans the work.
#ifndef TOVRSYSTEM_H
#define TOVRSYSTEM_H

#include "TOVRBaseExport.h"
#include "TOVRFilePath.h"
#include "TOVRResult.h"

// Calls nest: each Initialize is balanced by one Shutdown. Once the kernel's use count has come
// back to 0 the kernel is shut down for good, and a later Initialize throws TOVRUnrecoverableError
// after its installation check. No locks: used from the host's controlling thread.
class TOVRBASE_EXPORT TOVRSystem {
public:
    // Initialize(). When the instrumentation plug-in cannot be started the constructor throws with
    // the kernel already acquired, and, the object never having been made, nothing releases it: a
    // host that goes on after that exception calls Shutdown() itself.
    TOVRSystem();
    // Shutdown(); an exception there ends the process.
    ~TOVRSystem();
    TOVRSystem(TOVRSystem const&) = delete;
    TOVRSystem& operator=(TOVRSystem const&) = delete;

    // The installation check, the kernel acquire (TOVRSingletonThreadPool::InitializeKernel) and
    // the start of the instrumentation plug-in (TOVRWimWim::Start), whose exceptions pass on.
    static void Initialize();
    // The kernel release, the freeing of the plug-in libraries that nobody else holds, and the
    // stop of the instrumentation plug-in, in that order; exceptions pass on.
    static void Shutdown();

    // Records TOVR_F_INSTALLATION_PATH when the installation library lies on a path that is not
    // all US-ASCII; nothing is thrown or raised, and a later passing check does not undo it.
    static void CheckCustomerInstallation();
    // The absolute path of the installation library "libMorlaneQuorbitInstall" + the platform's
    // suffix of shared libraries (".so", ".dylib"), found by the loader's search; false when it is
    // not to be found. The library, once loaded, stays loaded.
    static bool GetCustomerInstallationPath(TOVRFilePath& path);
    // The recorded result of the checks: TOVR_S_SUCCESS until one found a path that is not
    // US-ASCII.
    static TOVRResult IsCustomerInstallationValid();

    static TOVRResult _customerInstallationResult;
};

#endif
