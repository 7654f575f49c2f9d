// TOVRGen6System: the process-wide record of whether the family runs inside a Gen6 platform host,
// the flags that such a host sets, and the one place that decides the process locale: the native
// locale of the environment while the host has activated the mode, the application's own locale
// otherwise.
#ifndef TOVRGEN6SYSTEM_H
#define TOVRGEN6SYSTEM_H

#include "TOVRBaseExport.h"

// Nothing here takes a lock: the record, like the process locale it steers, is used by one thread
// at a time. The locale calls return what the last setlocale returned, or null when locale setting
// is switched off ("TOVR_DO_NOT_SET_LOCALE_FOR_IR_TESTING", read once at load).
class TOVRBASE_EXPORT TOVRGen6System {
public:
    // The host's own enumeration: this library only stores the value and hands it back.
    enum SystemType : int { SystemTypeNone = 0 };
    typedef bool (*CheckFunction)(char const*);

    // No object is made in the library; destroying one deactivates the mode.
    ~TOVRGen6System();

    // Stores the check function, then the type, then refreshes the locale.
    static char* Activate(SystemType type, CheckFunction check);
    // Refreshes the locale first, still in the activated mode, then clears the check function and
    // the type: the application locale comes back only at the next refresh.
    static char* DeActivate();
    static bool IsActivated() { return _pFctCheck != nullptr; }
    static SystemType GetSystemType() { return _systemType; }
    static CheckFunction GetCheckFunction() { return _pFctCheck; }

    static void GraphicalIsRequested(bool requested) { _isGraphicalRequested = requested; }
    static bool IsGraphicalRequested() { return _isGraphicalRequested; }
    static void Graphical2DIsRequested(bool requested) { _isGraphical2DRequested = requested; }
    static bool IsGraphical2DRequested() { return _isGraphical2DRequested; }
    // There is no way back: a child stays a child.
    static void SetMPSubProcess() { _isMPSubProcess = true; }
    static bool IsMPSubProcess() { return _isMPSubProcess; }
    static void SetFastVisuActivated(bool activated) { _isFastVisuActivated = activated; }
    static bool IsFastVisuActivated() { return _isFastVisuActivated; }

    // Applies the locale of the current mode: the native one while activated, else the
    // application locale. The first call also reads "TOVR_USE_DEFAULT_LCID".
    static char* RefreshLocale();
    // The native, respectively the application, locale whatever the mode.
    static char* RefreshACPLocale();
    static char* RefreshApplicationLocale();
    // The native name is the empty text, which asks the platform for the environment's locale.
    static void InitializeLocaleACP();
    // Captures the process locale once, at the first locale operation while setting is on,
    // whatever the locale is at that moment.
    static void InitializeLocaleApplication();

    // Read afresh from the environment as switches, unlike the values kept at load.
    static bool DoSkipSettingLocale_UsedForTestingFixesForIRs();
    static bool DoUseDefaultLCID();

    // Starts the family's second modelling kernel: loads its start-up library "TOVRZmkInitialize"
    // for good and calls its "ZMKQuorbitSystemInitializeZMK" once per call. A missing library
    // only warns.
    static void InitializeZMK();

    // Suspends the mode for a scope: the locale is refreshed before the mode is cleared, and again
    // after the mode is restored.
    class TOVRBASE_EXPORT DeactivateReactivateGuard_t {
    public:
        DeactivateReactivateGuard_t();
        ~DeactivateReactivateGuard_t();
        DeactivateReactivateGuard_t(DeactivateReactivateGuard_t const&) = delete;
        DeactivateReactivateGuard_t& operator=(DeactivateReactivateGuard_t const&) = delete;

    private:
        CheckFunction _savedCheck;
        SystemType _savedType;
    };

    static CheckFunction _pFctCheck;
    static bool _isGraphicalRequested;
    static bool _isGraphical2DRequested;
    static bool _isMPSubProcess;
    static SystemType _systemType;
    // Locale names of any length (a composite name of every category can be long): null until
    // set, then a heap text that lives as long as the process. Plain pointers, so that they are
    // usable from any static initialiser or destructor.
    static char const* _localeSringACP;
    static bool _isLocaleACPInitialized;
    static char const* _localeSringApplication;
    static bool _isLocaleApplicationInitialized;
    static bool _doNotSetLocale;
    static bool _useDefaultLCID;
    static bool _useDefaultLCIDInitialized;
    static bool _isFastVisuActivated;
};

// The same answer as TOVRGen6System::IsActivated, under a plain symbol name.
extern "C" TOVRBASE_EXPORT bool TOVRGen6System_IsActivated();

#endif
