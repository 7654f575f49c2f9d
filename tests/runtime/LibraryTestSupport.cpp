#include "LibraryTestSupport.h"

#include <cstdio>

namespace {

// Never destroyed: plug-ins finalised at the process exit still report here, after the program's
// own objects are gone.
std::vector<std::string>& Calls() {
    static auto* calls = new std::vector<std::string>();
    return *calls;
}

tovrtest::PluginCallObserver g_observer = nullptr;

} // namespace

extern "C" void TOVRTestPluginCall(char const* library, char const* entry) {
    std::string const call = std::string(library) + ":" + entry;
    Calls().push_back(call);
    if (g_observer != nullptr) g_observer(call);
    if (std::getenv(tovrtest::ChildMarkerVariable()) != nullptr) {
        std::fprintf(stderr, "[plugin] %s\n", call.c_str());
        std::fflush(stderr);
    }
}

namespace tovrtest {

std::vector<std::string> const& PluginCalls() {
    return Calls();
}

void ClearPluginCalls() {
    Calls().clear();
}

void SetPluginCallObserver(PluginCallObserver observer) {
    g_observer = observer;
}

} // namespace tovrtest
