#include "TOVRGen6System.h"

#include "TOVREnvironment.h"
#include "TOVRLibrary.h"

#include <clocale>
#include <cstring>

namespace {

bool ReadSwitch(char const* name) {
    bool value = false;
    TOVREnvironment::GetVariable(TOVRString(name), value);
    return value;
}

} // namespace

TOVRGen6System::CheckFunction TOVRGen6System::_pFctCheck = nullptr;
bool TOVRGen6System::_isGraphicalRequested = false;
bool TOVRGen6System::_isGraphical2DRequested = false;
bool TOVRGen6System::_isMPSubProcess = false;
TOVRGen6System::SystemType TOVRGen6System::_systemType = TOVRGen6System::SystemTypeNone;
char const* TOVRGen6System::_localeSringACP = nullptr;
bool TOVRGen6System::_isLocaleACPInitialized = false;
char const* TOVRGen6System::_localeSringApplication = nullptr;
bool TOVRGen6System::_isLocaleApplicationInitialized = false;
bool TOVRGen6System::_doNotSetLocale = ReadSwitch("TOVR_DO_NOT_SET_LOCALE_FOR_IR_TESTING");
bool TOVRGen6System::_useDefaultLCID = false;
bool TOVRGen6System::_useDefaultLCIDInitialized = false;
bool TOVRGen6System::_isFastVisuActivated = false;

TOVRGen6System::~TOVRGen6System() {
    DeActivate();
}

char* TOVRGen6System::Activate(SystemType type, CheckFunction check) {
    _pFctCheck = check;
    _systemType = type;
    return RefreshLocale();
}

char* TOVRGen6System::DeActivate() {
    char* const locale = RefreshLocale();
    _pFctCheck = nullptr;
    _systemType = SystemTypeNone;
    return locale;
}

void TOVRGen6System::InitializeLocaleACP() {
    if (_isLocaleACPInitialized) return;
    _localeSringACP = "";
    _isLocaleACPInitialized = true;
}

void TOVRGen6System::InitializeLocaleApplication() {
    if (_isLocaleApplicationInitialized || _doNotSetLocale) return;
    char const* const current = std::setlocale(LC_ALL, nullptr);
    if (current == nullptr) return;
    // Copied whole: a name cut short would name another locale, or none.
    char* const copy = strdup(current);
    if (copy == nullptr) return;
    _localeSringApplication = copy;
    _isLocaleApplicationInitialized = true;
}

namespace {

// Setting to a name that was never captured (only when memory ran out) would pick the
// environment's locale instead: leave the locale as it is then.
char* SetLocale(char const* name) {
    return name != nullptr ? std::setlocale(LC_ALL, name) : std::setlocale(LC_ALL, nullptr);
}

} // namespace

char* TOVRGen6System::RefreshLocale() {
    if (!_useDefaultLCIDInitialized) {
        _useDefaultLCID = ReadSwitch("TOVR_USE_DEFAULT_LCID");
        _useDefaultLCIDInitialized = true;
    }
    InitializeLocaleACP();
    InitializeLocaleApplication();
    if (_doNotSetLocale) return nullptr;
    return SetLocale(IsActivated() ? _localeSringACP : _localeSringApplication);
}

char* TOVRGen6System::RefreshACPLocale() {
    InitializeLocaleACP();
    InitializeLocaleApplication();
    if (_doNotSetLocale) return nullptr;
    return SetLocale(_localeSringACP);
}

char* TOVRGen6System::RefreshApplicationLocale() {
    InitializeLocaleACP();
    InitializeLocaleApplication();
    if (_doNotSetLocale) return nullptr;
    return SetLocale(_localeSringApplication);
}

bool TOVRGen6System::DoSkipSettingLocale_UsedForTestingFixesForIRs() {
    return ReadSwitch("TOVR_DO_NOT_SET_LOCALE_FOR_IR_TESTING");
}

bool TOVRGen6System::DoUseDefaultLCID() {
    return ReadSwitch("TOVR_USE_DEFAULT_LCID");
}

TOVRGen6System::DeactivateReactivateGuard_t::DeactivateReactivateGuard_t()
    : _savedCheck(_pFctCheck), _savedType(_systemType) {
    RefreshLocale();
    _pFctCheck = nullptr;
    _systemType = SystemTypeNone;
}

TOVRGen6System::DeactivateReactivateGuard_t::~DeactivateReactivateGuard_t() {
    _pFctCheck = _savedCheck;
    _systemType = _savedType;
    RefreshLocale();
}

void TOVRGen6System::InitializeZMK() {
    RefreshLocale();
    // A new library each time, so that each call that loads it calls its init function; not
    // unloadable and without a finalise function, it stays loaded when the object goes.
    TOVRLibrary startUp(TOVRString(L"TOVRZmkInitialize"),
                        TOVRString(L"ZMKQuorbitSystemInitializeZMK"), TOVRString());
    startUp.SetUnloadable(false);
    startUp.LoadAndInitialize(true);
}

bool TOVRGen6System_IsActivated() {
    return TOVRGen6System::IsActivated();
}
