#include "TOVRLocalNumericLocaleOverride.h"

#include <clocale>

TOVRLocalNumericLocaleOverride::TOVRLocalNumericLocaleOverride() : _hasSaved(false) {
    InitializeNumericLocale();
}

TOVRLocalNumericLocaleOverride::~TOVRLocalNumericLocaleOverride() {
    RestoreNumericLocale();
}

TOVRResult TOVRLocalNumericLocaleOverride::SaveCurrentNumericLocale() {
    TOVRResult result = TOVR_E_FAILURE;
    char const* const current = std::setlocale(LC_ALL, nullptr);
    if (current == nullptr || current[0] == '\0') return result;
    // The bytes themselves: a composite name of several categories, or one in another encoding,
    // must come back exactly as it was.
    _saved = current;
    _hasSaved = true;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRString TOVRLocalNumericLocaleOverride::InitializeNumericLocale() {
    if (!SaveCurrentNumericLocale().IsSuccess()) return TOVRString();
    char const* const switched = std::setlocale(LC_ALL, "C");
    return switched != nullptr ? TOVRString(switched, nullptr) : TOVRString();
}

TOVRResult TOVRLocalNumericLocaleOverride::RestoreNumericLocale() {
    TOVRResult result = TOVR_E_FAILURE;
    // Without a saved name there is nothing to restore: an empty name would select the locale of
    // the environment instead.
    if (!_hasSaved) return result;
    if (std::setlocale(LC_ALL, _saved.c_str()) == nullptr) return result;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRString TOVRLocalNumericLocaleOverride::GetSavedLocale() const {
    return _hasSaved ? TOVRString(_saved.c_str(), nullptr) : TOVRString();
}
