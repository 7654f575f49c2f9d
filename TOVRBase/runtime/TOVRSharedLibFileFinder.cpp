#include "TOVRSharedLibFileFinder.h"

#include "TOVRSharedLibraryName.h"

TOVRSharedLibFileFinder::TOVRSharedLibFileFinder() = default;

TOVRSharedLibFileFinder::TOVRSharedLibFileFinder(TOVRString const& name) : TOVRFileFinder(name) {}

TOVRSharedLibFileFinder::~TOVRSharedLibFileFinder() = default;

TOVRResult TOVRSharedLibFileFinder::GetExactName(TOVRString const& name, TOVRString& exactName) {
    TOVRString text = name;
    TOVRResult result = AddPrefix(text);
    result &= AddSuffix(text);
    result &= AddExtension(text);
    if (text.length() == 0 || !result.IsSuccess()) return TOVR_E_FAILURE;
    exactName = text;
    return result;
}

TOVRResult TOVRSharedLibFileFinder::AddPrefix(TOVRString& text) {
    text = TOVRString(kTOVRSharedLibraryPrefix, nullptr) + text;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRSharedLibFileFinder::AddSuffix(TOVRString&) {
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRSharedLibFileFinder::AddExtension(TOVRString& text) {
    text += TOVRString(kTOVRSharedLibraryExtension, nullptr);
    return TOVR_S_SUCCESS;
}
