#include "TOVRMProcSystemBase.h"

unsigned int TOVRMProcSystemBase::_nProcessorsToUseRequested = 1;
bool TOVRMProcSystemBase::_debugInSingleProcess = false;
bool TOVRMProcSystemBase::_isMultiProcOn = false;
bool TOVRMProcSystemBase::_isChildProcess = false;
bool TOVRMProcSystemBase::_allowNonWindows = false;

void TOVRMProcSystemBase::AllowNonWindowsPlatform() {
    _allowNonWindows = true;
}

void TOVRMProcSystemBase::SetMultiProcessMode(bool on) {
    if (_allowNonWindows) _isMultiProcOn = on;
}

void TOVRMProcSystemBase::SetNumberOfProcessorsToUseRequested(unsigned int count) {
    if (_allowNonWindows) _nProcessorsToUseRequested = count;
}

bool TOVRMProcSystemBase::IsMultiProcessAllowed() {
    return _isMultiProcOn;
}

unsigned int TOVRMProcSystemBase::GetNumberOfProcessorsToUseRequested() {
    return _nProcessorsToUseRequested;
}

void TOVRMProcSystemBase::SetAsChildProcess() {
    _isChildProcess = true;
}

void TOVRMProcSystemBase::SetAsParentProcess() {
    _isChildProcess = false;
}

bool TOVRMProcSystemBase::IsChildProcess() {
    return _isChildProcess;
}

bool TOVRMProcSystemBase::IsDebugInSingleProcess() {
    return _debugInSingleProcess;
}
