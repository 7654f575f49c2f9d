// Test helpers for the parse buffers and their byte sources: files made under a fresh temporary
// directory, file objects on them, the events raised while a check runs, and the largest
// allocation made meanwhile.
#ifndef BUFFERTESTSUPPORT_H
#define BUFFERTESTSUPPORT_H

#include "StreamTestSupport.h"
#include "TOVREventRecorder.h"
#include "TOVRFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace tovrtest {

inline TOVRFileHandle FileOn(std::string const& path) {
    return TOVRFileHandle(new TOVRFile(path.c_str()));
}

// Bytes as they stand, embedded zeros included.
inline std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline unsigned char const* Data(std::string const& bytes) {
    return reinterpret_cast<unsigned char const*>(bytes.data());
}

// The number of recorded events whose report holds text.
inline int CountReports(TOVREventRecorder const& events, std::string const& text) {
    int found = 0;
    for (std::size_t i = 0; i < events.Count(); ++i)
        if (events.Report(i).find(text) != std::string::npos) ++found;
    return found;
}

// While it lives, the size of the largest operator new request of this thread is recorded
// (AllocationProbe.cpp replaces the global operator new of the test program).
class LargestAllocation {
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(LargestAllocation const&) = delete;
    LargestAllocation& operator=(LargestAllocation const&) = delete;

    std::size_t Size() const;
};

} // namespace tovrtest

#endif
