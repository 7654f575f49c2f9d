// A translator's smallest use of the installed package.
#include "TOVRBase.h"
#include "TOVRResult.h"

#include <cstdio>

int main() {
    TOVRDynamicArray<int> values;
    for (int i = 0; i < 10; ++i)
        values.add(i);
    TOVRResult result = TOVR_E_FAILURE;
    if (values.size() == 10)
        result = TOVR_S_SUCCESS;
    std::printf("consumer %s: %s\n", result.IsSuccess() ? "ok" : "failed", result.GetMessage());
    return result.GetReturnCode();
}
