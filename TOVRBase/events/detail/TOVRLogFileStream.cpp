/*
 * Gathers a report's pieces in a fixed buffer while its thread holds the lock, and writes them out
 * at the outermost end. BeginReport and EndReport must pair on one thread; between them write
 * appends without locking again.
 */
#include "TOVRLogFileStream.h"

#include <cstring>

namespace tovrevents {

LogFileStream::LogFileStream(TOVRFilePath const& path)
    : TOVRFileOutputStream(path), _writer(std::thread::id()), _depth(0), _used(0) {}

LogFileStream::LogFileStream(FILE* file)
    : TOVRFileOutputStream(file), _writer(std::thread::id()), _depth(0), _used(0) {}

LogFileStream::~LogFileStream() {
    WriteGathered();
}

void LogFileStream::BeginReport() {
    if (InReport()) {
        ++_depth;
        return;
    }
    _lock.lock();
    _writer.store(std::this_thread::get_id(), std::memory_order_relaxed);
    _depth = 1;
}

void LogFileStream::EndReport() {
    if (--_depth > 0) return;
    WriteGathered();
    // Cleared while the lock is still held; after the unlock it could wipe out the id of the next
    // thread to report.
    _writer.store(std::thread::id(), std::memory_order_relaxed);
    _lock.unlock();
}

void LogFileStream::WriteGathered() {
    if (_used == 0) return;
    TOVRFileOutputStream::write(_gathered, static_cast<int>(_used));
    _used = 0;
}

int LogFileStream::writeChar(char c) {
    return write(&c, 1);
}

int LogFileStream::write(char const* bytes, int n) {
    if (n <= 0) return 0;
    if (bytes == nullptr) return -1;
    if (!InReport()) {
        std::lock_guard<std::mutex> const guard(_lock);
        return TOVRFileOutputStream::write(bytes, n);
    }
    auto const size = static_cast<std::size_t>(n);
    // With 4000 bytes gathered, a piece of 200 first sends those 4000 out, which keeps the bytes
    // in order.
    if (_used + size > kPieceSize) {
        WriteGathered();
        // A piece that fills the room by itself goes straight on.
        if (size >= kPieceSize) return TOVRFileOutputStream::write(bytes, n);
    }
    std::memcpy(_gathered + _used, bytes, size);
    _used += size;
    return n;
}

void LogFileStream::flush() {
    if (InReport()) WriteGathered();
    TOVRFileOutputStream::flush();
}

} // namespace tovrevents
