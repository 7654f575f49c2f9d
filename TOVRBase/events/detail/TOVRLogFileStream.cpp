#include "TOVRLogFileStream.h"

#include "TOVRNeverDestroyed.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace tovrevents {

namespace {

struct LiveStreams {
    std::mutex lock;
    std::set<LogFileStream*> streams;
};

void DrainAll();

LiveStreams& Live() {
    static TOVRNeverDestroyed<LiveStreams> live;
    [[maybe_unused]] static bool const drainsAtExit = std::atexit(DrainAll) == 0;
    return *live;
}

void DrainAll() {
    LiveStreams& live = Live();
    std::lock_guard<std::mutex> guard(live.lock);
    for (LogFileStream* stream : live.streams) {
        stream->Lock();
        stream->Drain();
        stream->Unlock();
    }
}

} // namespace

LogFileStream::LogFileStream(TOVRFilePath const& path)
    : TOVRFileOutputStream(path), _buffer(), _used(0), _defer(false) {
    Register();
}

LogFileStream::LogFileStream(FILE* file)
    : TOVRFileOutputStream(file), _buffer(), _used(0), _defer(false) {
    Register();
}

void LogFileStream::Register() {
    LiveStreams& live = Live();
    std::lock_guard<std::mutex> guard(live.lock);
    live.streams.insert(this);
}

LogFileStream::~LogFileStream() {
    {
        LiveStreams& live = Live();
        std::lock_guard<std::mutex> guard(live.lock);
        live.streams.erase(this);
    }
    Drain();
}

void LogFileStream::Drain() {
    std::size_t const used = _used;
    _used = 0;
    if (used > 0) TOVRFileOutputStream::write(_buffer, static_cast<int>(used));
}

int LogFileStream::writeChar(char c) {
    return write(&c, 1);
}

int LogFileStream::write(char const* bytes, int n) {
    if (n <= 0) return 0;
    if (bytes == nullptr) return -1;
    auto const size = static_cast<std::size_t>(n);
    if (_used + size > kBufferSize) {
        Drain();
        // What would fill the buffer by itself goes straight on.
        if (size >= kBufferSize) return TOVRFileOutputStream::write(bytes, n);
    }
    std::memcpy(_buffer + _used, bytes, size);
    _used += size;
    return n;
}

void LogFileStream::flush() {
    if (_defer) return;
    Drain();
    TOVRFileOutputStream::flush();
}

} // namespace tovrevents
