// The stream of a log file that a logger opens itself (or takes from its caller): the file output
// stream, with each report gathered and written to the file in one piece before the call that
// raised it returns.
#ifndef TOVRLOGFILESTREAM_H
#define TOVRLOGFILESTREAM_H

#include "TOVRFileOutputStream.h"
#include "TOVRFilePath.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <thread>

namespace tovrevents {

// Nothing is kept from one report to the next: a process that crashes or ends with _exit right
// after a report has it in its log. Within a report the pieces that the formatter writes (prefix,
// text, end of line) are gathered, so that a report costs one system call and the reports of
// several threads never mix their pieces. What is written outside a report goes straight on.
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
    // Writes what the report so far has gathered.
    void flush() override;

    // Bracket one whole report, which is in the file when EndReport returns (at its flush at the
    // latest); other threads' reports wait meanwhile. Nested, for a report that raises an event
    // reaching the same logger: the inner report comes where it was written.
    void BeginReport();
    void EndReport();

private:
    // A report longer than this goes to the file in pieces.
    static constexpr std::size_t kPieceSize = 4096;

    bool InReport() const {
        return _writer.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }
    void WriteGathered();

    std::mutex _lock;
    // The thread that holds the lock for a report, and how deep its reports are nested.
    std::atomic<std::thread::id> _writer;
    int _depth;
    std::size_t _used;
    char _gathered[kPieceSize];
};

} // namespace tovrevents

#endif
