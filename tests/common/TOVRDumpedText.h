// Test helper: an output stream that keeps what is written to it, and the text a value writes
// when it is streamed into a formatter (margin level 0, the default formats).
#ifndef TOVRDUMPEDTEXT_H
#define TOVRDUMPEDTEXT_H

#include "TOVROutputStream.h"
#include "TOVRStreamFormatter.h"

#include <cstddef>
#include <string>

namespace tovrtest {

class TextSink : public TOVROutputStream {
public:
    int write(char const* bytes, int n) override {
        if (n > 0) text.append(bytes, static_cast<std::size_t>(n));
        return n > 0 ? n : 0;
    }
    void flush() override {}
    void close() override {}

    std::string text;
};

template <class T>
std::string Dumped(T const& value) {
    TextSink sink;
    {
        TOVRStreamFormatter f(&sink);
        f << value;
    }
    return sink.text;
}

} // namespace tovrtest

#endif
