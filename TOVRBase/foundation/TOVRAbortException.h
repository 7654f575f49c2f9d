// TOVRAbortException: a host asked for the work in progress to stop.
#ifndef TOVRABORTEXCEPTION_H
#define TOVRABORTEXCEPTION_H

#include "TOVRBaseExport.h"
#include "TOVRUnrecoverableError.h"

class TOVRBASE_EXPORT TOVRAbortException : public TOVRUnrecoverableError {};

#endif
