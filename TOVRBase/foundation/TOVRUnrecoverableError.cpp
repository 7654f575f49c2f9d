#include "TOVRUnrecoverableError.h"

std::atomic<bool> TOVRUnrecoverableError::_isWithinThrow{false};
