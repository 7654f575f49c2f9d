// The level that an environment variable names, for the loggers' thresholds.
#ifndef TOVRLEVELVARIABLE_H
#define TOVRLEVELVARIABLE_H

#include "TOVREventLevel.h"

namespace tovrevents {

// fallback when the variable is unset or empty, or holds no level name.
TOVREventLevel LevelVariable(char const* variable, TOVREventLevel fallback);
// True when the variable is set and not empty.
bool IsVariableSet(char const* variable);

} // namespace tovrevents

#endif
