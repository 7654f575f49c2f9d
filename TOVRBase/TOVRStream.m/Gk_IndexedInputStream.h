// Gk_IndexedInputStream: a filter that counts the lines read from the wrapped stream, so that a
// parser can say on which line it stands.
#ifndef GK_INDEXEDINPUTSTREAM_H
#define GK_INDEXEDINPUTSTREAM_H

#include "TOVRBaseExport.h"
#include "TOVRFilterInputStream.h"

#include <memory>

class TOVRBASE_EXPORT Gk_IndexedInputStream : public TOVRFilterInputStream {
public:
    explicit Gk_IndexedInputStream(TOVRInputStream* inner)
        : TOVRFilterInputStream(inner), _lineNumber(0) {}
    // Shares the wrapped stream and copies the line count. A wrapped duplicate made by
    // duplicate() is owned by the copy too: it goes with the last stream that wraps it.
    Gk_IndexedInputStream(Gk_IndexedInputStream const& other);
    Gk_IndexedInputStream& operator=(Gk_IndexedInputStream const& other);
    ~Gk_IndexedInputStream() override;

    // A new indexed stream with the same line count over a duplicate of the wrapped stream; null
    // when the wrapped stream cannot be duplicated. Nobody else can reach that duplicate, so the
    // new stream owns it and deletes it with itself.
    TOVRInputStream* duplicate() override;
    int readChar() override;
    int read(char* bytes, int n) override;
    // Every '\n' among the s.len() bytes given back is uncounted; without a wrapped stream only
    // the count changes.
    bool add(Gk_String const& s) override;
    bool add(char c) override;

    // Newlines read minus newlines given back: the 0-based index of the line being read. Bytes
    // skipped (skip, setOffset) are not counted.
    int getLineNumber() const { return _lineNumber; }

private:
    int _lineNumber;
    // Set only on a stream made by duplicate() and its copies, which share it.
    std::shared_ptr<TOVRInputStream> _ownedInner;
};

#endif
