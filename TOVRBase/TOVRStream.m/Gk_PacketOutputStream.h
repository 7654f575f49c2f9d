// Gk_PacketOutputStream: a filter that collects output in a buffer of fixed size and writes it
// on in blocks: the library's buffering in front of the unbuffered file output stream.
#ifndef GK_PACKETOUTPUTSTREAM_H
#define GK_PACKETOUTPUTSTREAM_H

#include "Gk_String.h"
#include "TOVRBaseExport.h"
#include "TOVRFilterOutputStream.h"

class TOVRBASE_EXPORT Gk_PacketOutputStream : public TOVRFilterOutputStream {
public:
    // Collects packetSize + 1 bytes before writing them on (the buffer is prepared with
    // Gk_String::ensure, which counts a terminator). A packet size below 1 counts as 1; sizes
    // are capped at kMaxPacketSize.
    Gk_PacketOutputStream(TOVROutputStream* inner, int packetSize);
    // Writes nothing: the owner calls flush() before close() or destruction.
    ~Gk_PacketOutputStream() override = default;

    static constexpr int kMaxPacketSize = 16 * 1024 * 1024;

    // One byte into the buffer, in order with everything else written.
    int writeChar(char c) override { return write(c); }
    int write(char c);
    // Blocks at least as long as the buffer go straight on, after what was collected.
    // Returns n (0 for n <= 0, -1 for null bytes).
    int write(char const* bytes, int n) override;
    // Writes what was collected on, then flushes the wrapped stream.
    void flush() override;
    // Writes what was collected on and returns the result of that write.
    int flushBuffer();

private:
    Gk_String _buffer;
    int _position; // bytes collected
};

#endif
