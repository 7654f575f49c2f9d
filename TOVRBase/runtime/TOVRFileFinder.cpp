#include "TOVRFileFinder.h"

#include "TOVREnvironment.h"
#include "TOVRFilePath.h"
#include "TOVRStringTokenizer.h"

#include <sys/auxv.h>

namespace {

// The search path; none in a set-user-id or otherwise privileged process, whose environment
// belongs to a less privileged caller (the loader ignores its search path there too).
TOVRResult SearchPath(TOVRString& path) {
    if (getauxval(AT_SECURE) != 0) return TOVR_E_FAILURE;
    return TOVREnvironment::GetVariable(TOVRString(L"DYLD_LIBRARY_PATH"), path);
}

} // namespace

TOVRFileFinder::TOVRFileFinder() = default;

TOVRFileFinder::TOVRFileFinder(TOVRString const& name) : _name(name) {}

TOVRFileFinder::~TOVRFileFinder() = default;

TOVRResult TOVRFileFinder::Find(TOVRString& directory) {
    directory = TOVRString();
    TOVRString exactName;
    TOVRResult result = GetExactName(_name, exactName);
    TOVRString path;
    result &= SearchPath(path);
    if (!result.IsSuccess()) return result;
    TOVRStringTokenizer const entries(path, L':');
    TOVRString const separator(L"/");
    for (int i = 0; i < entries.GetTokenCount(); ++i) {
        TOVRString entry;
        entries.GetToken(i, entry);
        TOVRString const candidate = entry + separator;
        if (TOVRFilePath(candidate + exactName).DoesFileExist()) {
            directory = candidate;
            result = TOVR_S_SUCCESS;
            return result;
        }
        result = TOVR_E_FAILURE;
    }
    return result;
}
