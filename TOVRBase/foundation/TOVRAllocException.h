// TOVRAllocException: memory is exhausted, or a corrupt file asked for more than the library
// allows; the translation ends.
#ifndef TOVRALLOCEXCEPTION_H
#define TOVRALLOCEXCEPTION_H

#include "TOVRUnrecoverableError.h"

class TOVRAllocException : public TOVRUnrecoverableError {};

#endif
