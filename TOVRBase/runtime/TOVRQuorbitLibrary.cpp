#include "TOVRQuorbitLibrary.h"

#include "TOVRLibraryManager.h"

TOVRQuorbitLibrary::TOVRQuorbitLibrary(TOVRString const& name, TOVRString const& initFunction,
                                       TOVRString const& finalizeFunction, bool unloadable)
    : _name(name), _initFunction(initFunction), _finalizeFunction(finalizeFunction),
      _unloadable(unloadable) {}

TOVRQuorbitLibrary::~TOVRQuorbitLibrary() = default;

TOVRResult TOVRQuorbitLibrary::Load() {
    TOVRResult result = TOVR_S_SUCCESS;
    if (_library == nullptr) {
        TOVRLibraryHandle library;
        result &=
            TOVRLibraryManager::CreateLibrary(_name, _initFunction, _finalizeFunction, library);
        if (library != nullptr) {
            library->SetUnloadable(_unloadable);
            result &= library->LoadAndInitialize(true);
        }
        // Kept also when the load failed: later calls leave the retry to GetFunction.
        _library = library;
    }
    if (_library == nullptr) result &= TOVRResult(TOVR_E_FAILURE);
    return result;
}

void TOVRQuorbitLibrary::SetUnloadable(bool unloadable) {
    _unloadable = unloadable;
    if (_library != nullptr) _library->SetUnloadable(unloadable);
}

TOVRResult TOVRQuorbitLibrary::GetFunction(TOVRString const& symbol, void*& address) {
    TOVRResult result = Load();
    if (result.IsSuccess() && _library != nullptr) result &= _library->GetFunction(symbol, address);
    return result;
}
