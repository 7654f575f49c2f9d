// TOVRAbortException: a host asked for the work in progress to stop.
#ifndef TOVRABORTEXCEPTION_H
#define TOVRABORTEXCEPTION_H

#include "TOVRUnrecoverableError.h"

class TOVRAbortException : public TOVRUnrecoverableError {};

#endif
