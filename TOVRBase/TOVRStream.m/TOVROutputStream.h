// TOVROutputStream: the byte sink of the library. Every dump and event report reaches one through
// the stream formatter.
#ifndef TOVROUTPUTSTREAM_H
#define TOVROUTPUTSTREAM_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVROutputStream {
public:
    explicit TOVROutputStream(TOVROutputStream* inner = nullptr) : _inner(inner) {}
    TOVROutputStream(TOVROutputStream const& other) = default;
    TOVROutputStream& operator=(TOVROutputStream const& other) = default;
    virtual ~TOVROutputStream();

    virtual int writeChar(char c) { return write(&c, 1); }
    // Writes n bytes; a count n <= 0 writes nothing.
    virtual int write(char const* bytes, int n) = 0;
    virtual void flush() = 0;
    virtual void close() = 0;

protected:
    TOVROutputStream* _inner; // the wrapped stream of a filter, else null; not owned
};

#endif
