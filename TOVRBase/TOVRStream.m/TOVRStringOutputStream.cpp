#include "TOVRStringOutputStream.h"

#include <climits>

int TOVRStringOutputStream::write(char const* bytes, int n) {
    if (n <= 0) return 0;
    // One byte is kept in reserve for the terminator of contents().
    if (bytes == nullptr || static_cast<long long>(_text.len()) + n >= INT_MAX) return -1;
    _text.append(n, bytes);
    return n;
}

char* TOVRStringOutputStream::contents() {
    _text.append('\0');
    return _text;
}
