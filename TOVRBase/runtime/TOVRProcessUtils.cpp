#include "TOVRProcessUtils.h"

bool TOVRProcessUtils::ContainsModule(char const*) {
    return false;
}
