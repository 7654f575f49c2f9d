// TOVRStringInputStream: a byte stream over the stream's own copy of a zero-terminated text.
#ifndef TOVRSTRINGINPUTSTREAM_H
#define TOVRSTRINGINPUTSTREAM_H

#include "Gk_String.h"
#include "TOVRBaseExport.h"
#include "TOVRInputStream.h"

class TOVRBASE_EXPORT TOVRStringInputStream : public TOVRInputStream {
public:
    // text is expected in text form: the readable bytes are all but its last counted one (the
    // terminator). Another text is reported through the assertion hook and read the same way.
    explicit TOVRStringInputStream(Gk_String const& text);

    // Not supported: null.
    TOVRInputStream* duplicate() override;
    int readChar() override;
    // 0 at the end and for n <= 0; -1 for null bytes.
    int read(char* bytes, int n) override;
    // 1 while a byte is left, else 0: a flag, not a count (callers test it against 1).
    int available() const override;
    // Move the position back by the count (s.len() for a string, never before the start); the
    // bytes are not compared.
    bool add(Gk_String const& s) override;
    bool add(char c) override;
    long getCurrentOffset() const override { return _position; }
    // Offsets outside 0..the readable count are clamped into it.
    void setOffset(long offset) override;

private:
    int Readable() const { return _text.len() > 0 ? _text.len() - 1 : 0; }
    void MoveBack(int count);

    Gk_String _text;
    int _position;
};

#endif
