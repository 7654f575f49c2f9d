#include "TOVRFileInputStream.h"

#include "Gk_String.h"

#include <algorithm>
#include <climits>

TOVRFileInputStream::TOVRFileInputStream(TOVRFileDescriptor* descriptor, long size)
    : TOVRInputStream(nullptr), _size(size), _offset(-1), _descriptor(descriptor) {}

TOVRFileInputStream::TOVRFileInputStream()
    : TOVRFileInputStream(new TOVRFileDescriptor(0, TOVRFileDescriptor::IOModeRead), -1) {}

TOVRFileInputStream::TOVRFileInputStream(TOVRFilePath const& path)
    : TOVRFileInputStream(new TOVRFileDescriptor(path, TOVRFileDescriptor::IOModeRead), 0) {
    _size = _descriptor->fileSize();
}

TOVRFileInputStream::TOVRFileInputStream(FILE* stream)
    : TOVRFileInputStream(new TOVRFileDescriptor(stream, TOVRFileDescriptor::IOModeRead), 0) {
    _size = _descriptor->fileSize();
}

TOVRFileInputStream::~TOVRFileInputStream() = default;

TOVRFileInputStream& TOVRFileInputStream::console() {
    static TOVRFileInputStream stream;
    return stream;
}

TOVRInputStream* TOVRFileInputStream::duplicate() {
    // A positioned stream keeps its own offset: the descriptor stands wherever the last reader
    // of any duplicate left it.
    if (!IsPositioned()) {
        long const here = _descriptor->offset(0);
        if (here < 0) return nullptr;
        _offset = here;
    }
    return new TOVRFileInputStream(*this);
}

int TOVRFileInputStream::read(char* bytes, int n) {
    if (n <= 0) return 0;
    if (bytes == nullptr) return -1;
    long const got = _descriptor->readBytes(bytes, static_cast<unsigned int>(n), _offset);
    if (IsPositioned() && got >= 1) _offset += got;
    if (got == 0) {
        // The end came before the size said (the file shrank): the end is here now, so that
        // available() falls to 0 and a loop on it ends.
        long const here = getCurrentOffset();
        if (here >= 0 && here < _size) _size = here;
    }
    return static_cast<int>(got);
}

long TOVRFileInputStream::skip(long n) {
    if (!IsPositioned()) return _descriptor->offset(n);
    MoveBy(n);
    return _offset;
}

int TOVRFileInputStream::available() const {
    long const left = _size - getCurrentOffset();
    return static_cast<int>(std::clamp<long>(left, 0, INT_MAX));
}

void TOVRFileInputStream::MoveBy(long distance) {
    // A positioned offset stays within 0 and the long range: -1 would turn it sequential.
    if (IsPositioned() && distance < 0)
        _offset = distance < -_offset ? 0 : _offset + distance;
    else if (IsPositioned())
        _offset = distance > LONG_MAX - _offset ? LONG_MAX : _offset + distance;
    else
        _descriptor->offset(distance);
}

bool TOVRFileInputStream::add(Gk_String const& s) {
    MoveBy(-static_cast<long>(s.len()));
    return true;
}

bool TOVRFileInputStream::add(char) {
    MoveBy(-1);
    return true;
}

long TOVRFileInputStream::getCurrentOffset() const {
    return IsPositioned() ? _offset : _descriptor->offset(0);
}

void TOVRFileInputStream::setOffset(long offset) {
    if (IsPositioned())
        _offset = std::max(offset, 0L);
    else
        _descriptor->seek(offset);
}
