// TOVRInputStream: the byte source of the library, with push-back of bytes just read, offsets,
// duplication and packet access. The token source and the archive reader read through it.
#ifndef TOVRINPUTSTREAM_H
#define TOVRINPUTSTREAM_H

#include "TOVRBaseExport.h"

class Gk_String;

// End of input shows as -1 from readChar and as 0 or -1 from read. Operations a stream does not
// support raise the Gk_Exception "Gk_IOException" (through Gk_ErrMgr::raise). A stream never owns
// the stream it wraps.
class TOVRBASE_EXPORT TOVRInputStream {
public:
    explicit TOVRInputStream(TOVRInputStream* inner = nullptr) : _inner(inner) {}
    TOVRInputStream(TOVRInputStream const& other) = default;
    TOVRInputStream& operator=(TOVRInputStream const& other) = default;
    virtual ~TOVRInputStream();

    // A new stream reading the same source from the same place; null when the stream cannot be
    // duplicated. The caller deletes it.
    virtual TOVRInputStream* duplicate() = 0;
    // The next byte as 0..255, or -1 at the end of the input (read gave 0 or -1).
    virtual int readChar();
    // Stores up to n bytes; returns the count, 0 or -1 at the end of the input.
    virtual int read(char* bytes, int n) = 0;
    // Reads and discards up to n bytes; returns the count discarded (0 for n <= 0).
    virtual long skip(long n);
    virtual int available() const;
    // Give back bytes just read, so that the next read returns them again. add(Gk_String) gives
    // back s.len() bytes, every counted byte: a byte-form string exactly its bytes (a last byte
    // that is NUL included), a text-form string its characters and its terminator.
    virtual bool add(Gk_String const& s);
    virtual bool add(char c);
    virtual long getCurrentOffset() const;
    virtual void setOffset(long offset);
    // Lets a buffering stream move what is left of its buffer to the front; others do nothing.
    virtual void reFill();
    // The stream's own buffer and the count of bytes it holds, for streams that have one; null
    // (and both arguments unchanged) otherwise.
    virtual char* getCurrentPacket(int& position, int& length);

protected:
    // Raises the Gk_Exception "Gk_IOException": the operation is not supported.
    [[noreturn]] static void RaiseNotSupported();

    TOVRInputStream* _inner; // the wrapped stream of a filter, else null; not owned
};

#endif
