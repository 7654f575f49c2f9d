/*
 * Serves bytes from a private copy of the text through one shared position: reads advance it, add
 * and setOffset move it, and each keeps it between 0 and Readable(), which the indexing relies on.
 */
#include "TOVRStringInputStream.h"

#include "Gk_ErrMgr.h"

#include <algorithm>
#include <cstring>

namespace {

// The assertion texts name the original source file; they are kept as the library reports them.
char const* const kAssertSource = "TOVRBase/TOVRStream.m/src/TOVRStringInputStream";

} // namespace

TOVRStringInputStream::TOVRStringInputStream(Gk_String const& text) : _text(text), _position(0) {
    Gk_ErrMgr::checkAbort();
    // The length test comes first, so an empty text is never indexed at -1.
    if (_text.len() == 0 || _text[_text.len() - 1] != '\0') Gk_ErrMgr::doAssert(kAssertSource, 28);
}

TOVRInputStream* TOVRStringInputStream::duplicate() {
    Gk_ErrMgr::checkAbort();
    Gk_ErrMgr::doAssert(kAssertSource, 36);
    return nullptr;
}

int TOVRStringInputStream::readChar() {
    if (_position >= Readable()) return -1;
    // The cast maps byte 0xFF to 255, distinct from the -1 that marks the end.
    return static_cast<unsigned char>(_text[_position++]);
}

int TOVRStringInputStream::read(char* bytes, int n) {
    if (n <= 0) return 0;
    if (bytes == nullptr) return -1;
    // With 5 readable bytes and position 3, a request for 10 copies 2.
    int const count = std::min(n, Readable() - _position);
    if (count <= 0) return 0;
    std::memcpy(bytes, &_text[_position], static_cast<std::size_t>(count));
    _position += count;
    return count;
}

int TOVRStringInputStream::available() const {
    return _position < Readable() ? 1 : 0;
}

void TOVRStringInputStream::MoveBack(int count) {
    // A negative count moves nothing, so the position cannot pass the end.
    _position = std::max(_position - std::max(count, 0), 0);
}

bool TOVRStringInputStream::add(Gk_String const& s) {
    MoveBack(s.len());
    return true;
}

bool TOVRStringInputStream::add(char) {
    MoveBack(1);
    return true;
}

void TOVRStringInputStream::setOffset(long offset) {
    // Clamping before narrowing keeps a large long from wrapping.
    _position = static_cast<int>(std::clamp<long>(offset, 0, Readable()));
}
