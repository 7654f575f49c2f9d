#include "TOVRLibrarySupport.h"

#include <atomic>
#include <cstring>
#include <sys/auxv.h>

namespace {

// Atomic, as the process may end on another thread than the one that used the libraries.
std::atomic<bool> g_silencedForExit{false};

} // namespace

namespace tovrlibrary {

bool IsPrivilegedProcess() {
    return getauxval(AT_SECURE) != 0;
}

void SilenceForExit() {
    g_silencedForExit.store(true);
}

bool IsSilencedForExit() {
    return g_silencedForExit.load();
}

bool IsExactAscii(TOVRString const& text, char const* ascii) {
    // A U+0000 or a failed conversion leaves the narrow text shorter than the text.
    return ascii != nullptr && std::strlen(ascii) == static_cast<std::size_t>(text.length()) &&
           std::strchr(ascii, '\x1A') == nullptr;
}

} // namespace tovrlibrary
