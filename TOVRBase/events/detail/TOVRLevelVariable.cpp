/*
 * Looks up an environment variable and either turns its text into an event level, passing the
 * caller's fallback to the name lookup, or tells just whether the lookup succeeded.
 */
#include "TOVRLevelVariable.h"

#include "TOVMEvent.h"
#include "TOVREnvironment.h"
#include "TOVRStringAsciiCharUtil.h"

namespace tovrevents {

TOVREventLevel LevelVariable(char const* variable, TOVREventLevel fallback) {
    TOVRString value;
    TOVREnvironment::GetVariable(TOVRString(variable), value);
    TOVRStringAsciiCharUtil const ascii(value, false, '_');
    return TOVMEvent::GetLevel(ascii, fallback);
}

bool IsVariableSet(char const* variable) {
    TOVRString value;
    return TOVREnvironment::GetVariable(TOVRString(variable), value).IsSuccess();
}

} // namespace tovrevents
