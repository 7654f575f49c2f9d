/*
 * Collects single bytes and short blocks in one buffer and passes them on when the next write
 * would not fit, so bytes reach the wrapped stream in the order written.
 */
#include "Gk_PacketOutputStream.h"

#include "TOVRPacketBuffer.h"

#include <algorithm>
#include <cstring>

Gk_PacketOutputStream::Gk_PacketOutputStream(TOVROutputStream* inner, int packetSize)
    : TOVRFilterOutputStream(inner), _position(0) {
    // Without room for one byte, the first byte written would have nowhere to go.
    _buffer = TOVRPacketBuffer(std::clamp(packetSize, 1, kMaxPacketSize));
}

int Gk_PacketOutputStream::flushBuffer() {
    int const collected = _position;
    _position = 0;
    return _inner != nullptr ? _inner->write(_buffer, collected) : 0;
}

int Gk_PacketOutputStream::write(char c) {
    if (_position >= _buffer.len()) flushBuffer();
    _buffer[_position++] = c;
    return 1;
}

int Gk_PacketOutputStream::write(char const* bytes, int n) {
    if (n <= 0) return 0;
    if (bytes == nullptr) return -1;
    int const length = _buffer.len();
    if (length <= n) {
        flushBuffer();
        return _inner != nullptr ? _inner->write(bytes, n) : 0;
    }
    // n is below length here, so it fits once the buffer is empty: with a buffer of 101 bytes and
    // 50 collected, 60 more force a flush and then start at 0.
    if (length - _position < n) flushBuffer();
    std::memcpy(&_buffer[_position], bytes, static_cast<std::size_t>(n));
    _position += n;
    return n;
}

void Gk_PacketOutputStream::flush() {
    flushBuffer();
    if (_inner != nullptr) _inner->flush();
}
