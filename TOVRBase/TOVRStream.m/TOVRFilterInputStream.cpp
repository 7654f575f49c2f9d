/*
 * Passes position calls to the wrapped stream; without one, skip and available give 0, while the
 * offset calls go to RaiseNotSupported.
 */
#include "TOVRFilterInputStream.h"

long TOVRFilterInputStream::skip(long n) {
    return _inner != nullptr ? _inner->skip(n) : 0;
}

int TOVRFilterInputStream::available() const {
    return _inner != nullptr ? _inner->available() : 0;
}

long TOVRFilterInputStream::getCurrentOffset() const {
    if (_inner == nullptr) RaiseNotSupported();
    return _inner->getCurrentOffset();
}

void TOVRFilterInputStream::setOffset(long offset) {
    if (_inner == nullptr) RaiseNotSupported();
    _inner->setOffset(offset);
}

char* TOVRFilterInputStream::getCurrentPacket(int& position, int& length) {
    // Without a wrapped stream, position and length are left as they were.
    return _inner != nullptr ? _inner->getCurrentPacket(position, length) : nullptr;
}
