#include "TOVRMissingImpl.h"

#include "TOVRException.h"
#include "TOVRString.h"

// The texts are made when they are thrown: no static text whose lifetime an exit-time thrower
// could outrun.
void TOVRThrowMissingImpl(wchar_t const* className, wchar_t const* request) {
    TOVRString const diagnostic =
        TOVRString(className) +
        TOVRString(L" ICUpImpl is null. This internally-maintained pointer must never be null.");
    throw TOVRException(TOVRString(request), diagnostic, TOVRString(L"Contact Customer Support."),
                        TOVR_E_FAILURE, TOVRString(), TOVRString());
}
