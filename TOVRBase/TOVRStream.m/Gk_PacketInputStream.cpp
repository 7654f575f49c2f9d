/*
 * Serves bytes out of one packet buffer and asks the wrapped stream for more when the unread part,
 * from _position up to _filled, has run out. Reading and skipping move _position forward; giving
 * bytes back moves it backward as far as the packet reaches, and beyond that hands them to the
 * wrapped stream together with the unread rest. The wrapped stream therefore stands ahead of the
 * reader by the unread bytes, which offsets and repositioning have to account for. Refill discards
 * what is left of the packet, while Compact keeps it.
 */
#include "Gk_PacketInputStream.h"

#include "TOVRPacketBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace {

// Bytes consumed before a compaction is worth its copy.
constexpr int kCompactThreshold = 2000;

} // namespace

Gk_PacketInputStream::Gk_PacketInputStream(TOVRInputStream* inner, int packetSize)
    : TOVRFilterInputStream(inner), _position(0), _filled(0), _packetSize(packetSize) {
    if (packetSize >= 1) _packet = TOVRPacketBuffer(std::min(packetSize, kMaxPacketSize));
}

// Unread bytes are dropped, so the reading methods call this only once Buffered() is 0;
// fetchPacket(false) calls it whatever is left.
void Gk_PacketInputStream::Refill() {
    int const length = _packet.len();
    _position = 0;
    if (length <= 0 || _inner == nullptr) {
        _filled = 0;
        return;
    }
    // A wrapped stream that claims more than it was asked for cannot make us read past the
    // packet.
    _filled = std::min(_inner->read(_packet, length), length);
}

void Gk_PacketInputStream::Compact() {
    if (_filled <= 0 || _position <= kCompactThreshold || _position > _filled || _inner == nullptr)
        return;
    int const length = _packet.len();
    // With 4097 bytes held and 3000 consumed, rest is 1097 and room 3000; if 1000 bytes then
    // arrive, _filled becomes 2097 and the last 2000 bytes are blanked.
    int const rest = _filled - _position;
    int const room = length - rest;
    if (room <= 0) return;
    // Read first: a wrapped stream at its end leaves the packet exactly as it was.
    std::unique_ptr<char[]> scratch(new char[static_cast<std::size_t>(room)]);
    int const got = std::min(_inner->read(scratch.get(), room), room);
    if (got <= 0) return;
    char* const data = _packet;
    std::memmove(data, data + _position, static_cast<std::size_t>(rest));
    std::memcpy(data + rest, scratch.get(), static_cast<std::size_t>(got));
    std::memset(data + rest + got, ' ', static_cast<std::size_t>(room - got));
    _filled = rest + got;
    _position = 0;
}

void Gk_PacketInputStream::fetchPacket(bool compact) {
    if (compact)
        Compact();
    else
        Refill();
}

// result changes only after bytes are taken, so an end met midway still gives the count so far: 5
// wanted with 3 buffered and nothing after them gives 3.
long Gk_PacketInputStream::Take(char* bytes, long n) {
    long result = -1;
    long copied = 0;
    long wanted = n;
    for (;;) {
        int const buffered = Buffered();
        if (buffered > 0) {
            int const k = static_cast<int>(std::min<long>(wanted, buffered));
            if (bytes != nullptr)
                std::memcpy(bytes + copied, &_packet[_position], static_cast<std::size_t>(k));
            _position += k;
            result = copied + k;
            if (buffered >= wanted) break;
            copied += k;
            wanted -= k;
        }
        Refill();
        if (Buffered() <= 0) break;
    }
    return result;
}

int Gk_PacketInputStream::readChar() {
    if (Buffered() <= 0) {
        Refill();
        if (Buffered() <= 0) return -1;
    }
    // The cast keeps byte 0xFF at 255, apart from the -1 that means the end.
    return static_cast<unsigned char>(_packet[_position++]);
}

int Gk_PacketInputStream::read(char* bytes, int n) {
    if (n < 0) return 0;
    if (bytes == nullptr && n > 0) return -1;
    return static_cast<int>(Take(bytes, n));
}

long Gk_PacketInputStream::skip(long n) {
    if (n < 0) {
        // Compared before negating: -n of the most negative long does not exist.
        long const back = n < -static_cast<long>(_position) ? _position : -n;
        // At position 100, n = -300 moves back 100 and returns -100.
        _position -= static_cast<int>(back);
        return -back;
    }
    return Take(nullptr, n);
}

int Gk_PacketInputStream::available() const {
    long long const total = static_cast<long long>(Buffered()) + TOVRFilterInputStream::available();
    return static_cast<int>(std::clamp<long long>(total, 0, INT_MAX));
}

bool Gk_PacketInputStream::GiveBackToInner(char const* bytes, int count) {
    if (_inner == nullptr) return false;
    Gk_String joined;
    joined.append(count, bytes);
    int const unread = Buffered();
    if (unread > 0) joined.append(unread, &_packet[_position]);
    _position = 0;
    _filled = 0;
    return _inner->add(joined);
}

bool Gk_PacketInputStream::add(Gk_String const& s) {
    int const count = s.len();
    // Only the count matters here: the packet's own bytes are read again, so s has to hold the
    // bytes last read.
    if (_position - count >= 0) {
        _position -= count;
        return true;
    }
    char const* bytes = s;
    return GiveBackToInner(bytes, count);
}

bool Gk_PacketInputStream::add(char c) {
    if (_position >= 1) {
        --_position;
        return true;
    }
    return GiveBackToInner(&c, 1);
}

long Gk_PacketInputStream::getCurrentOffset() const {
    return TOVRFilterInputStream::getCurrentOffset() - Buffered();
}

void Gk_PacketInputStream::setOffset(long offset) {
    if (_inner == nullptr) RaiseNotSupported();
    if (Buffered() > 0) GiveBackToInner(nullptr, 0);
    _position = 0;
    _filled = 0;
    _inner->setOffset(offset);
}

// position is the caller's own index, separate from _position, and length counts the consumed
// bytes of the packet too.
char* Gk_PacketInputStream::getCurrentPacket(int& position, int& length) {
    if (position >= Held()) {
        Refill();
        position = 0;
    }
    length = Held();
    return _packet;
}

int Gk_PacketInputStream::setCurrentPacket(Gk_String& s) {
    _packet = s;
    _filled = s.len();
    return _filled;
}
