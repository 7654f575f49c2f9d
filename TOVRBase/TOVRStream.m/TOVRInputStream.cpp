#include "TOVRInputStream.h"

#include "Gk_ErrMgr.h"
#include "Gk_Exception.h"
#include "TOVRNeverDestroyed.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kSkipBufferSize = 8192;

// One scratch buffer for every skip in the process; what is read into it is never looked at, so
// concurrent skips may share it.
char* SkipBuffer() {
    static TOVRNeverDestroyed<std::array<char, kSkipBufferSize>> buffer;
    return buffer->data();
}

} // namespace

TOVRInputStream::~TOVRInputStream() {
    _inner = nullptr;
}

void TOVRInputStream::RaiseNotSupported() {
    Gk_ErrMgr::raise(Gk_Exception("Gk_IOException", 0));
}

int TOVRInputStream::readChar() {
    unsigned char byte = 0;
    if (read(reinterpret_cast<char*>(&byte), 1) <= 0) return -1;
    return byte;
}

long TOVRInputStream::skip(long n) {
    if (n <= 0) return 0;
    char* const scratch = SkipBuffer();
    long remaining = n;
    while (remaining > 0) {
        int const chunk = static_cast<int>(std::min<long>(remaining, kSkipBufferSize));
        int const got = read(scratch, chunk);
        if (got <= 0) break;
        // A read never yields more than it was asked for; do not let one that does push the
        // count past n.
        remaining -= std::min(got, chunk);
    }
    return n - remaining;
}

int TOVRInputStream::available() const {
    RaiseNotSupported();
}

bool TOVRInputStream::add(Gk_String const&) {
    RaiseNotSupported();
}

bool TOVRInputStream::add(char) {
    RaiseNotSupported();
}

long TOVRInputStream::getCurrentOffset() const {
    RaiseNotSupported();
}

void TOVRInputStream::setOffset(long) {
    RaiseNotSupported();
}

void TOVRInputStream::reFill() {}

char* TOVRInputStream::getCurrentPacket(int&, int&) {
    return nullptr;
}
