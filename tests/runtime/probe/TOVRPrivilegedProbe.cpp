// A program of the runtime tests, run set-user-id by an ordinary user: it tells on standard output
// what the library makes of the loader switches of its environment, the switch
// "KVT_PRINT_LOAD_LIB_ERRORS" showing on standard error.
#include "TOVRException.h"
#include "TOVRLibrary.h"
#include "TOVRSharedLibFileFinder.h"
#include "TOVRWimWim.h"

#include <cstdio>
#include <sys/auxv.h>

int main() {
    std::printf("secure=%d\n", getauxval(AT_SECURE) != 0 ? 1 : 0);
    // The plug-in is nowhere: a start that is switched on throws.
    try {
        TOVRWimWim::Start();
        std::printf("wimwim=off\n");
    } catch (TOVRException const&) {
        std::printf("wimwim=on\n");
    }
    TOVRLibrary missing(TOVRString(L"TOVRTestMissing"), TOVRString(), TOVRString());
    missing.LoadAndInitialize(true);
    TOVRSharedLibFileFinder finder(TOVRString(L"TOVRTestPlug"));
    TOVRString directory;
    std::printf("finder=%s\n", finder.Find(directory).IsSuccess() ? "found" : "none");
    std::fflush(stdout);
    return 0;
}
