#include "TOVRWimWim.h"

#include "TOVREnvironment.h"
#include "TOVRException.h"
#include "TOVRLibrary.h"
#include "TOVRLibrarySupport.h"
#include "TOVRSmartPointer.h"

namespace {

bool ReadEnabled() {
    // The switch makes the library load code by a name the loader searches for.
    if (tovrlibrary::IsPrivilegedProcess()) return false;
    bool value = false;
    return TOVREnvironment::GetVariable(TOVRString(L"KVT_FORCE_WIMWIM"), value).IsSuccess() &&
           value;
}

bool const g_enabled = ReadEnabled();
// Destroyed at unload, which finalises and unloads a plug-in still held.
TOVRSmartPointer<TOVRLibrary, DefaultHeapDelete<TOVRLibrary>> g_plugin;

// Calls the entry of the plug-in when it exports it; false when it does not (the library has
// warned).
bool CallEntry(wchar_t const* entry) {
    void* address = nullptr;
    if (!g_plugin->GetFunction(TOVRString(entry), address).IsSuccess() || address == nullptr)
        return false;
    reinterpret_cast<void (*)()>(address)();
    return true;
}

} // namespace

void TOVRWimWim::Start() {
    if (!g_enabled) return;
    g_plugin.reset(new TOVRLibrary(TOVRString(L"TOVRWimWimLoad"), TOVRString(), TOVRString()));
    if (!g_plugin->LoadAndInitialize(true).IsSuccess()) {
        g_plugin.reset();
        throw TOVRException(TOVRString(
            L"Could not load TOVRWimWimLoad when trying to enable WimWim with KVT_FORCE_WIMWIM"));
    }
    if (!CallEntry(L"TOVRStartWimWim")) g_plugin.reset();
}

void TOVRWimWim::Stop() {
    if (!g_enabled || !g_plugin) return;
    CallEntry(L"TOVRStopWimWim");
    g_plugin.reset();
}
