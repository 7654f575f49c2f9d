// Gk_PacketInputStream: a filter that reads the wrapped stream in packets of a fixed size and
// hands out bytes from its packet buffer, so that parsers read byte by byte without a call per
// byte to the source.
#ifndef GK_PACKETINPUTSTREAM_H
#define GK_PACKETINPUTSTREAM_H

#include "Gk_String.h"
#include "TOVRBaseExport.h"
#include "TOVRFilterInputStream.h"

class TOVRBASE_EXPORT Gk_PacketInputStream : public TOVRFilterInputStream {
public:
    // One fetch asks the wrapped stream for packetSize + 1 bytes (the buffer is prepared with
    // Gk_String::ensure, which counts a terminator: callers rely on that size). A packet size
    // of 0 or less gives a stream that never reads anything. Packets are capped at
    // kMaxPacketSize bytes; getPacketSize() still answers the size given.
    Gk_PacketInputStream(TOVRInputStream* inner, int packetSize);

    static constexpr int kMaxPacketSize = 16 * 1024 * 1024;

    // Not supported: null.
    TOVRInputStream* duplicate() override { return nullptr; }
    int readChar() override;
    // The count copied, or -1 when nothing could be copied; 0 for n <= 0 (n = 0 at the end
    // gives -1).
    int read(char* bytes, int n) override;
    // The count skipped, or -1 when nothing could be. A negative n moves back inside the
    // packet, never before its start, and returns minus the distance moved.
    long skip(long n) override;
    // Bytes left in the packet plus what the wrapped stream has, saturated at the int range.
    int available() const override;
    // Bytes given back that still lie in the packet move the position back; otherwise the
    // bytes given back and the unread rest of the packet go back to the wrapped stream, joined
    // with their exact lengths in the order they stand in the input. False when there is no
    // wrapped stream to take them.
    bool add(Gk_String const& s) override;
    bool add(char c) override;
    // The wrapped stream's offset less the bytes still unread in the packet.
    long getCurrentOffset() const override;
    // Gives the unread rest back to the wrapped stream, empties the packet, then moves the
    // wrapped stream.
    void setOffset(long offset) override;
    // fetchPacket(true): moves the unread rest to the front and tops the packet up, only once
    // more than 2000 bytes of it have been consumed.
    void reFill() override { fetchPacket(true); }
    // The packet buffer itself. When position has reached the bytes held, the packet is
    // refilled first and position set to 0; length receives the bytes held (0 at the end).
    char* getCurrentPacket(int& position, int& length) override;
    // compact false: replaces the packet with the next fetch. compact true: see reFill().
    virtual void fetchPacket(bool compact);

    // Replaces the packet with a copy of s holding s.len() bytes; the position stays.
    int setCurrentPacket(Gk_String& s);
    int getPacketSize() const { return _packetSize; }

private:
    int Held() const { return _filled > 0 ? _filled : 0; }
    int Buffered() const { return _position < Held() ? Held() - _position : 0; }
    void Refill();
    void Compact();
    // Hands count bytes followed by the unread rest of the packet to the wrapped stream and
    // empties the packet.
    bool GiveBackToInner(char const* bytes, int count);
    // The walk shared by read and skip: takes up to n bytes, copying them to bytes when given.
    long Take(char* bytes, long n);

    Gk_String _packet;
    int _position;
    int _filled; // the last fetch's result: 0 or less when nothing is held
    int _packetSize;
};

#endif
