// TOVREnvironment: the library's access to the process environment (variables read as text, as
// switches and as numbers, set and removed), three system facts under environment-style names, the
// workspace directory of a test run and the search for an external shared library. Most switches
// of the library and of its siblings are read here.
#ifndef TOVRENVIRONMENT_H
#define TOVRENVIRONMENT_H

#include "TOVRBaseExport.h"
#include "TOVRProperties.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <string>

// Every call asks the system again; nothing is cached. A variable set to the empty text counts as
// unset. Names and values cross to the system as narrow text in the default code page. The
// functions take no lock: changing the environment while other threads read it is the caller's
// affair.
//
// The class is also a property bag, and GetEnv hands out one process-wide instance of it; that bag
// is storage of its own, neither filled from nor written to the process environment.
class TOVRBASE_EXPORT TOVREnvironment : public TOVRProperties {
public:
    TOVREnvironment();
    ~TOVREnvironment() override;

    // The process-wide bag, made empty on first use (safely from any thread) and never freed.
    static TOVREnvironment* GetEnv();

    // The variable's text. "USERNAME" (the login name of the real user), "OS" (the system name)
    // and "COMPUTERNAME" (the node name) are always answered by the system, whatever the
    // environment holds under them. TOVR_E_FAILURE, value untouched, for a missing or empty
    // variable, a name that cannot name one (empty, holding '=' or U+0000), or no user entry.
    static TOVRResult GetVariable(TOVRString const& name, TOVRString& value);
    // The variable as a switch: "Yes", "True", "On", "1" true and "No", "False", "Off", "0" false,
    // in any letter case, the whole text and nothing else. The output is always written: false,
    // with TOVR_E_FAILURE, for a missing variable or one that is no switch word.
    static TOVRResult GetVariable(TOVRString const& name, bool& value);
    // The whole text as a 32-bit integer or a double of the "C" locale, whatever the process
    // locale is; TOVR_E_FAILURE, value untouched, for a missing variable or another text.
    static TOVRResult GetVariable(TOVRString const& name, int& value);
    static TOVRResult GetVariable(TOVRString const& name, double& value);

    // Sets the variable, replacing its value; TOVR_E_FAILURE when the system refuses (an empty
    // name or one holding '=') or the value holds U+0000.
    static TOVRResult PutVariable(TOVRString const& name, TOVRString const& value);
    // Removes the variable from the environment (unset, not set to the empty text, so that
    // processes started later do not see it either).
    static TOVRResult RemoveVariable(TOVRString const& name);
    // The name of the library search-path variable: this platform gives none. Success, name
    // untouched.
    static TOVRResult GetPathEnvName(TOVRString& name);
    // "WMB_IMAGE_DIR" when it has a value; otherwise "WMB_RZT_IN" without its last 24 characters
    // and without what follows the last '/' before them. TOVR_E_FAILURE, dir untouched, when
    // neither is set or "WMB_RZT_IN" is too short to hold a directory before those 24 characters.
    static TOVRResult GetWorkspaceDirectory(TOVRString& dir);
    // The directory of "DYLD_LIBRARY_PATH" that holds the file of the shared library called name
    // ("lib" + name + ".so", or ".dylib" on macOS), with its trailing '/'; TOVR_E_FAILURE and the
    // empty text when none does (see TOVRSharedExtLibFileFinder).
    static TOVRResult FindSharedExternalLibrary(TOVRString const& name, TOVRString& directory);

private:
    static TOVREnvironment* _pVariables;
};

// Sets a variable for its lifetime and puts back the state it found afterwards: the value it had,
// byte for byte, or no variable at all. Guards on one variable are destroyed in reverse order of
// construction.
class TOVRBASE_EXPORT TOVREnvironmentVariableScoped {
public:
    TOVREnvironmentVariableScoped(TOVRString const& name, TOVRString const& value);
    ~TOVREnvironmentVariableScoped();
    TOVREnvironmentVariableScoped(TOVREnvironmentVariableScoped const&) = delete;
    TOVREnvironmentVariableScoped& operator=(TOVREnvironmentVariableScoped const&) = delete;

private:
    TOVRString _name;
    std::string _narrowName; // empty when the name cannot name a variable
    std::string _saved;
    bool _hadValue;
};

#endif
