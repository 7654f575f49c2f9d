// TOVRProcessUtils: queries about the running process.
#ifndef TOVRPROCESSUTILS_H
#define TOVRPROCESSUTILS_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRProcessUtils {
public:
    ~TOVRProcessUtils() = default;

    // Whether a module of that name is loaded in the process: on this platform always false.
    static bool ContainsModule(char const* moduleName);
};

#endif
