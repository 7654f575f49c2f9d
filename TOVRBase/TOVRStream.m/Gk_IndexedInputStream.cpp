/*
 * Keeps a line number in step with the bytes passing through a wrapped stream: newlines read raise
 * it, and newlines handed to add lower it again. Calls go on to _inner, which is normally
 * borrowed; only a stream made by duplicate, or copied from such a one, also holds _ownedInner to
 * keep its inner stream alive.
 */
#include "Gk_IndexedInputStream.h"

#include "Gk_String.h"

#include <algorithm>

namespace {

// A null text or a length of 0 or less counts as no newlines.
int CountNewlines(char const* bytes, int n) {
    if (bytes == nullptr || n <= 0) return 0;
    return static_cast<int>(std::count(bytes, bytes + n, '\n'));
}

} // namespace

Gk_IndexedInputStream::Gk_IndexedInputStream(Gk_IndexedInputStream const& other)
    : TOVRFilterInputStream(other), _lineNumber(other._lineNumber), _ownedInner(other._ownedInner) {
}

Gk_IndexedInputStream& Gk_IndexedInputStream::operator=(Gk_IndexedInputStream const& other) {
    if (this != &other) {
        // Let go of an owned duplicate only after taking the new stream: other may wrap it
        // without owning it.
        std::shared_ptr<TOVRInputStream> previous = std::move(_ownedInner);
        TOVRFilterInputStream::operator=(other);
        _lineNumber = other._lineNumber;
        _ownedInner = other._ownedInner;
        // If other merely borrows the duplicate owned here until now, ownership is kept; otherwise
        // previous would delete the stream _inner points to.
        if (_ownedInner == nullptr && _inner == previous.get()) _ownedInner = std::move(previous);
    }
    return *this;
}

Gk_IndexedInputStream::~Gk_IndexedInputStream() = default;

TOVRInputStream* Gk_IndexedInputStream::duplicate() {
    std::shared_ptr<TOVRInputStream> innerCopy;
    if (_inner != nullptr) {
        innerCopy.reset(_inner->duplicate());
        // A failed inner duplicate fails the whole call, whereas having no inner stream still
        // gives a copy.
        if (innerCopy == nullptr) return nullptr;
    }
    auto* copy = new Gk_IndexedInputStream(innerCopy.get());
    copy->_lineNumber = _lineNumber;
    copy->_ownedInner = std::move(innerCopy);
    return copy;
}

int Gk_IndexedInputStream::readChar() {
    if (_inner == nullptr) return -1;
    int const c = _inner->readChar();
    if (c == '\n') ++_lineNumber;
    return c;
}

int Gk_IndexedInputStream::read(char* bytes, int n) {
    if (_inner == nullptr) return -1;
    int const got = _inner->read(bytes, n);
    // Capped at n, so the count never scans past the caller's buffer.
    if (got >= 1) _lineNumber += CountNewlines(bytes, std::min(got, n));
    return got;
}

bool Gk_IndexedInputStream::add(Gk_String const& s) {
    char const* bytes = s;
    // Undoes what reading these bytes added: "a\n" read and put back leaves the number unchanged.
    _lineNumber -= CountNewlines(bytes, s.len());
    return _inner != nullptr ? _inner->add(s) : true;
}

bool Gk_IndexedInputStream::add(char c) {
    if (c == '\n') --_lineNumber;
    return _inner != nullptr ? _inner->add(c) : true;
}
