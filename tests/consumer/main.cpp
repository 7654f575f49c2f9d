// A translator's smallest use of the installed package.
#include "TOVRBase.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <cstdio>

int main() {
    TOVRDynamicArray<int> values;
    for (int i = 0; i < 10; ++i)
        values.add(i);
    // The text type reaches the unicode services, and ICU, through the library alone.
    char name[8] = {};
    TOVRResult const converted =
        TOVRString("caf\xc3\xa9", "UTF-8").convertToMBCS(name, 8, "US-ASCII", true, '_');
    // The lock stands on the modelling kernel, installed beside the library.
    TOVRMutex mutex;
    TOVRMutex::LockGuard_t const hold(mutex);
    TOVRResult result = TOVR_E_FAILURE;
    if (values.size() == 10 && converted == TOVR_S_SUCCESS && name[3] == '_')
        result = TOVR_S_SUCCESS;
    std::printf("consumer %s: %s\n", result.IsSuccess() ? "ok" : "failed", result.GetMessage());
    return result.GetReturnCode();
}
