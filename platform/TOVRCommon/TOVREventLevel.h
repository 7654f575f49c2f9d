// TOVREventLevel: the severity scale of events. Listeners let an event pass when its level is at
// or above their threshold.
#ifndef TOVREVENTLEVEL_H
#define TOVREVENTLEVEL_H

enum class TOVREventLevel : int {
    FromEnvironment = -1, // given to a logger's set-up: read the threshold from the environment
    Debug = 10,
    Test = 20,
    Verbose = 30,
    Message = 50,
    Warning = 70,
    Error = 80,
    Assert = 90,
    None = 999 // a threshold that lets no event pass
};

#endif
