// Test streams: an output stream that records every write as one block, and an input stream over
// bytes that logs what it is asked for and moves back on add, as the file streams do; and a way
// to run threads that overlap.
#ifndef BYTESTREAMTESTSUPPORT_H
#define BYTESTREAMTESTSUPPORT_H

#include "Gk_String.h"
#include "TOVRInputStream.h"
#include "TOVROutputStream.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class RecordingOutputStream : public TOVROutputStream {
public:
    int write(char const* bytes, int n) override {
        blocks.emplace_back(bytes, static_cast<std::size_t>(std::max(n, 0)));
        text.append(blocks.back());
        return n;
    }
    void flush() override { ++flushes; }
    void close() override { ++closes; }

    std::vector<std::string> blocks;
    std::string text;
    int flushes = 0;
    int closes = 0;
};

class ScriptedInputStream : public TOVRInputStream {
public:
    explicit ScriptedInputStream(std::string bytes) : bytes(std::move(bytes)) {}

    TOVRInputStream* duplicate() override { return new ScriptedInputStream(*this); }
    int read(char* out, int n) override {
        requests.push_back(n);
        if (n <= 0) return 0;
        long const left = static_cast<long>(bytes.size()) - position;
        int const k = static_cast<int>(std::min<long>(n, std::max(left, 0L)));
        if (k == 0) return endResult;
        std::memcpy(out, bytes.data() + position, static_cast<std::size_t>(k));
        position += k;
        return k;
    }
    int available() const override {
        return reportedAvailable >= 0
                   ? reportedAvailable
                   : static_cast<int>(bytes.size() - static_cast<std::size_t>(position));
    }
    bool add(Gk_String const& s) override {
        char const* data = s;
        givenBack.emplace_back(data != nullptr ? data : "", static_cast<std::size_t>(s.len()));
        position -= s.len();
        return true;
    }
    bool add(char c) override {
        givenBack.emplace_back(1, c);
        position -= 1;
        return true;
    }
    long getCurrentOffset() const override { return position; }
    void setOffset(long offset) override { position = offset; }

    std::string bytes;
    long position = 0;
    int endResult = 0;          // what read returns at the end: 0 or -1
    int reportedAvailable = -1; // when set, what available() claims
    std::vector<int> requests;
    std::vector<std::string> givenBack;
};

// Runs work on threads that all start at once, once every thread is running, so that they
// overlap for certain; returns when all have finished.
inline void RunTogether(int threads, std::function<void()> const& work) {
    std::atomic<int> waiting(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            work();
        });
    for (std::thread& thread : running)
        thread.join();
}

// Reads everything left with readChar.
inline std::string ReadAllChars(TOVRInputStream& stream) {
    std::string out;
    for (int c = stream.readChar(); c != -1; c = stream.readChar())
        out.push_back(static_cast<char>(c));
    return out;
}

#endif
