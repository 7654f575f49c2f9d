// TOVRFilterOutputStream: the base of the output streams that wrap another one (the packet
// buffer). It forwards single bytes and close to the wrapped stream.
#ifndef TOVRFILTEROUTPUTSTREAM_H
#define TOVRFILTEROUTPUTSTREAM_H

#include "TOVRBaseExport.h"
#include "TOVROutputStream.h"

// The wrapped stream is not owned. A filter without one drops what it is given.
class TOVRBASE_EXPORT TOVRFilterOutputStream : public TOVROutputStream {
public:
    int writeChar(char c) override;
    void close() override;

    TOVROutputStream* getInner() const { return _inner; }

protected:
    explicit TOVRFilterOutputStream(TOVROutputStream* inner) : TOVROutputStream(inner) {}
    TOVRFilterOutputStream(TOVRFilterOutputStream const& other) = default;
    TOVRFilterOutputStream& operator=(TOVRFilterOutputStream const& other) = default;
};

#endif
