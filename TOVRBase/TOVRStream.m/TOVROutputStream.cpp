/*
 * Clears the pointer to the wrapped stream on destruction, without deleting it.
 */
#include "TOVROutputStream.h"

TOVROutputStream::~TOVROutputStream() {
    _inner = nullptr;
}
