// TOVRStringOutputStream: collects the bytes written to it in memory, for dumps that a caller
// wants as text.
#ifndef TOVRSTRINGOUTPUTSTREAM_H
#define TOVRSTRINGOUTPUTSTREAM_H

#include "Gk_String.h"
#include "TOVRBaseExport.h"
#include "TOVROutputStream.h"

class TOVRBASE_EXPORT TOVRStringOutputStream : public TOVROutputStream {
public:
    TOVRStringOutputStream() = default;

    // Appends the n bytes; returns n, 0 for n <= 0, -1 for null bytes or when the text would
    // outgrow a 32-bit length.
    int write(char const* bytes, int n) override;
    void flush() override {}
    void close() override {}

    // Appends a terminator (counted) and returns the first byte, valid until the next write.
    // Each call appends one more terminator, so bytes written after a call lie behind it and are
    // not part of the text a later call returns: callers rely on reading the first text.
    char* contents();

private:
    Gk_String _text; // byte form until contents() terminates it
};

#endif
