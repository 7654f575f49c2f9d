#include "TOVRCurrentWorkingDirectory.h"

#include "TOVRFilePath.h"
#include "TOVRNativePath.h"

#include <unistd.h>

TOVRCurrentWorkingDirectory::TOVRCurrentWorkingDirectory() {
    CacheOriginalWorkingDirectory();
}

TOVRCurrentWorkingDirectory::~TOVRCurrentWorkingDirectory() {
    SetWorkingDirectory(_startDirectory);
}

void TOVRCurrentWorkingDirectory::CacheOriginalWorkingDirectory() {
    _startDirectory = TOVRFilePath::GetCurrentWorkingDirectory().GetPath();
}

TOVRResult TOVRCurrentWorkingDirectory::ChangeWorkingDirectory(TOVRString const& directory) {
    return SetWorkingDirectory(directory);
}

TOVRResult TOVRCurrentWorkingDirectory::Reset() {
    return SetWorkingDirectory(_startDirectory);
}

TOVRResult TOVRCurrentWorkingDirectory::SetWorkingDirectory(TOVRString const& directory) {
    TOVRNativePath const native(directory);
    if (!native.IsValid() || chdir(native.Get()) != 0) return TOVR_E_FAILURE;
    return TOVR_S_SUCCESS;
}
