// The stream of a log file that a logger opens itself: the unbuffered file output stream with a
// buffer in front, so that a log of a million messages costs no million system calls.
#ifndef TOVRLOGFILESTREAM_H
#define TOVRLOGFILESTREAM_H

#include "TOVRFileOutputStream.h"
#include "TOVRFilePath.h"

#include <cstddef>
#include <cstdio>
#include <mutex>

namespace tovrevents {

// What is written is collected and written on when the buffer is full, at flush() and when the
// stream goes; flushes asked for while deferring (a logger writing a report below the warning
// level) wait for one of the others. Streams still alive at exit are written on then, so a
// logger that is never destroyed still leaves a complete log.
class LogFileStream : public TOVRFileOutputStream {
public:
    // As the file output stream: a path that does not open raises Gk_Exception.
    explicit LogFileStream(TOVRFilePath const& path);
    explicit LogFileStream(FILE* file);
    ~LogFileStream() override;
    LogFileStream(LogFileStream const&) = delete;
    LogFileStream& operator=(LogFileStream const&) = delete;

    int writeChar(char c) override;
    int write(char const* bytes, int n) override;
    void flush() override;

    // Held by a logger for each whole report, so that reports raised on several threads at once
    // neither mix their lines nor race on the buffer; recursive, for a report that raises an
    // event reaching the same logger.
    void Lock() { _lock.lock(); }
    void Unlock() { _lock.unlock(); }

    void DeferFlushes(bool defer) { _defer = defer; }
    bool IsDeferring() const { return _defer; }
    // Writes the buffer on, deferring or not.
    void Drain();

private:
    static constexpr std::size_t kBufferSize = 8192;

    void Register();

    std::recursive_mutex _lock;
    char _buffer[kBufferSize];
    std::size_t _used;
    bool _defer;
};

} // namespace tovrevents

#endif
