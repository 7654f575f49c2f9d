// TOVRFileInputStream: a byte stream over a shared file descriptor object: a file opened by path,
// an open FILE*, or the process's standard input.
#ifndef TOVRFILEINPUTSTREAM_H
#define TOVRFILEINPUTSTREAM_H

#include "TOVRBaseExport.h"
#include "TOVRFileDescriptor.h"
#include "TOVRInputStream.h"

#include <cstdio>

class TOVRFilePath;

// A stream starts sequential: it reads at the descriptor's own position and moves it on skip,
// add and setOffset. duplicate() makes the stream and its copy positioned: each keeps an offset
// of its own and moves the shared descriptor there before every read, so duplicates may be read
// alternately but never at the same moment. Offsets of a positioned stream never go below 0.
class TOVRBASE_EXPORT TOVRFileInputStream : public TOVRInputStream {
public:
    // Standard input (descriptor 0, not closed); no size.
    TOVRFileInputStream();
    // Opens the path for reading. A path that does not open, and a directory, raise the
    // Gk_Exception "CANNOT_OPEN_FILE" and no stream is made.
    explicit TOVRFileInputStream(TOVRFilePath const& path);
    // The stream's descriptor, not closed by the stream.
    explicit TOVRFileInputStream(FILE* stream);
    // Shares the descriptor object; same size and offset.
    TOVRFileInputStream(TOVRFileInputStream const& other) = default;
    TOVRFileInputStream& operator=(TOVRFileInputStream const& other) = default;
    ~TOVRFileInputStream() override;

    // The process-wide stream on standard input, made on first use and kept until exit.
    static TOVRFileInputStream& console();

    // A positioned stream at this stream's position, sharing the descriptor. A sequential stream
    // becomes positioned at the descriptor's position; a positioned one keeps its own offset.
    // Null when the descriptor has no position (a pipe or a terminal).
    TOVRInputStream* duplicate() override;
    // What the descriptor's read gives: the count, 0 at the end, -1 on failure; 0 for n <= 0.
    // Meeting the end before the size (a file that shrank) makes the size the end.
    int read(char* bytes, int n) override;
    // Moves on by n and returns the new position (not the count skipped); the end of the file is
    // not checked.
    long skip(long n) override;
    // The size less the position, within 0 and the int range.
    int available() const override;
    // Move back by the count (s.len()); the bytes are not compared with the file.
    bool add(Gk_String const& s) override;
    bool add(char c) override;
    long getCurrentOffset() const override;
    void setOffset(long offset) override;

    long getSize() const { return _size; }
    TOVRFileDescriptor* getDescriptor() const { return _descriptor; }

private:
    TOVRFileInputStream(TOVRFileDescriptor* descriptor, long size);
    bool IsPositioned() const { return _offset >= 0; }
    void MoveBy(long distance);

    long _size;   // the file's size when the stream was made, or where a read met its end
                  // before it; -1 for standard input
    long _offset; // the stream's own position, or -1 when it reads at the descriptor's
    TOVRFileDescriptorHandle _descriptor;
};

#endif
