// TOVRFilterInputStream: the base of the input streams that wrap another one (line counting,
// packet buffering). It forwards the position operations to the wrapped stream.
#ifndef TOVRFILTERINPUTSTREAM_H
#define TOVRFILTERINPUTSTREAM_H

#include "TOVRBaseExport.h"
#include "TOVRInputStream.h"

// The wrapped stream is not owned: the caller keeps it alive while the filter is used. A filter
// without one reads as an empty stream whose offsets are not supported.
class TOVRBASE_EXPORT TOVRFilterInputStream : public TOVRInputStream {
public:
    long skip(long n) override;
    int available() const override;
    long getCurrentOffset() const override;
    void setOffset(long offset) override;
    char* getCurrentPacket(int& position, int& length) override;

    TOVRInputStream* getInner() const { return _inner; }

protected:
    explicit TOVRFilterInputStream(TOVRInputStream* inner) : TOVRInputStream(inner) {}
    TOVRFilterInputStream(TOVRFilterInputStream const& other) = default;
    TOVRFilterInputStream& operator=(TOVRFilterInputStream const& other) = default;
};

#endif
