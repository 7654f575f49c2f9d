/*
 * Forwards bytes and close; without a wrapped stream, writeChar returns 0.
 */
#include "TOVRFilterOutputStream.h"

int TOVRFilterOutputStream::writeChar(char c) {
    return _inner != nullptr ? _inner->writeChar(c) : 0;
}

void TOVRFilterOutputStream::close() {
    if (_inner != nullptr) _inner->close();
}
