// TOVRAllocException: memory is exhausted, or a corrupt file asked for more than the library
// allows; the translation ends.
#ifndef TOVRALLOCEXCEPTION_H
#define TOVRALLOCEXCEPTION_H

#include "TOVRBaseExport.h"
#include "TOVRUnrecoverableError.h"

class TOVRBASE_EXPORT TOVRAllocException : public TOVRUnrecoverableError {};

#endif
