// The parse buffers over files read through windows of a few bytes, compared with the same reads
// through one window that holds the whole file: every window crossing must be invisible.
#include "TOVRBufferWindow.h"
#include "TOVRBufferInputFileHandler.h"
#include "TOVRDefaultBinaryBuffer.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"

#include "Gk_Exception.h"

#include "../StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>

using tovrtest::TempDir;
using tovrtest::WriteFile;

namespace {

// Windows of the given size for the sources made while it lives.
class SmallWindows {
public:
    // The limit is global to the process and has to be set before a buffer is built. The
    // destructor sets 0 and not the previous value, so nesting two of these would lose the outer
    // size.
    explicit SmallWindows(unsigned long long size) { TOVRSetBufferMaximumWindowForTesting(size); }
    ~SmallWindows() { TOVRSetBufferMaximumWindowForTesting(0); }
};

std::string Text(TOVRString const& text) {
    TOVRStringAsciiCharUtil ascii(text, true, '*');
    // The conversion can yield a null pointer, and building a std::string from null is undefined,
    // so that case becomes an empty string.
    return static_cast<char const*>(ascii) != nullptr ? std::string(ascii) : std::string();
}

// A log of what each read gave, to compare between window sizes.
template <class Buffer>
std::string ReadTextLog(Buffer& buffer, std::mt19937& random, int reads) {
    std::ostringstream log;
    // Seventeen significant digits tell any two doubles apart, so a difference in the last bit
    // shows up in the log.
    log.precision(17);
    for (int i = 0; i < reads; ++i) {
        // Values are logged even when a read fails, so they need a fixed starting value to be
        // comparable.
        int v = 0;
        double d = 0;
        short s = 0;
        char c = 0;
        bool b = false;
        TOVRString text;
        char* chars = nullptr;
        TOVRResult result = TOVR_S_SUCCESS;
        int const kind = static_cast<int>(random() % 9);
        switch (kind) {
        case 0:
            result = buffer.ReadInt(v);
            log << v;
            break;
        case 1:
            result = buffer.ReadDouble(d);
            log << d;
            break;
        case 2:
            result = buffer.ReadShort(s);
            log << s;
            break;
        case 3:
            result = buffer.ReadChar(c);
            log << static_cast<int>(c);
            break;
        case 4:
            result = buffer.ReadBoolean(b);
            log << b;
            break;
        case 5:
            result = buffer.ReadLine(text);
            log << Text(text);
            break;
        case 6:
            result = buffer.ReadCharArray(chars, random() % 20);
            // Streaming a null character pointer is undefined, so a read that gives no array logs
            // nothing. The array belongs to the caller and is freed here; deleting null does
            // nothing.
            if (chars != nullptr) log << chars;
            delete[] chars;
            break;
        case 7:
            result = buffer.ReadLngString(text, static_cast<unsigned int>(random() % 20));
            log << Text(text);
            break;
        case 8:
            // The offsets run from 0 to the size plus one, so the end of the file and the position
            // beyond it are tried as well.
            result = buffer.SetOffset(random() % (buffer.GetFileSize() + 2));
            break;
        }
        // The position is logged after every step, so a read that gives the right value but stops
        // in the wrong place is caught at once.
        unsigned long long offset = 0;
        buffer.GetOffset(offset);
        log << " " << kind << ":" << static_cast<long>(result) << "@" << offset << "\n";
    }
    return log.str();
}

std::string RandomText(std::mt19937& random, std::size_t size) {
    // Digits, signs, points, exponents and both kinds of line end are mixed, so numbers and line
    // breaks often fall across a window edge. Repeated characters are simply drawn more often.
    static char const alphabet[] = "0123456789 ..--++EeE  \n\n\r\r\t??TF\\\\9xyz,";
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text += alphabet[random() % (sizeof(alphabet) - 1)];
    return text;
}

TEST(SmallWindow, TextReadsDoNotSeeWindowCrossings) {
    TempDir dir;
    std::string const path = dir / "text";
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        std::string const content = RandomText(random, 40 + random() % 400);
        WriteFile(path, content);
        // The reference reads straight from memory and so crosses no file windows. It is given
        // only a pointer, so the content has to stay alive and unchanged while it is used.
        TOVRDefaultTxtBuffer memory(reinterpret_cast<unsigned char const*>(content.data()),
                                    static_cast<unsigned int>(content.size()));
        std::mt19937 first(seed);
        std::string const expected = ReadTextLog(memory, first, 200);
        // A window of 1 makes each step to the next byte a crossing, while 64 leaves most short
        // reads inside one window.
        for (unsigned long long window : {1ULL, 2ULL, 3ULL, 7ULL, 64ULL}) {
            SmallWindows small(window);
            TOVRDefaultTxtBuffer file(TOVRFileHandle(new TOVRFile(path.c_str())), false);
            std::mt19937 again(seed);
            ASSERT_EQ(ReadTextLog(file, again, 200), expected)
                << "seed " << seed << ", window " << window;
        }
    }
}

// A fill that follows a fill reads on where the stream stands, as a sequential reader of the
// file would, and the one after the last window finds the end of the file.
TEST(SmallWindow, FillsReadOnWindowByWindowToTheEndOfTheFile) {
    TempDir dir;
    std::string const path = dir / "data";
    WriteFile(path, "0123456789");
    SmallWindows small(4);
    TOVRFileHandle const file(new TOVRFile(path.c_str()));
    FILE* stream = nullptr;
    file->GetFilePointer(stream, TOVRFile::OpenTypeBinary);
    TOVRBufferInputFileHandlerHandle source(new TOVRBufferInputFileHandler(file));
    // Positioning at 0 does not use up the first window: the fill that follows still gives "0123"
    // and not "4567".
    ASSERT_EQ(source->AdvancePointerPosition(0), TOVR_S_SUCCESS);
    std::string seen;
    // Reaching the end prints a message, which is captured so that its exact text can be checked.
    testing::internal::CaptureStdout();
    TOVRResult result = TOVR_S_SUCCESS;
    // Ten bytes in windows of four need three fills and the fourth fails. The bound of ten only
    // stops a fill that never reports the end from looping for ever.
    for (int fill = 0; fill < 10; ++fill) {
        result = source->FillBuffer();
        if (!result.IsSuccess()) break;
        // All positions past the end are probed too, so each fill shows exactly which bytes are
        // valid: the third gives just "89".
        for (unsigned long long p = 0; p < 12; ++p) {
            unsigned char byte = 0;
            if (source->IsPointerPositionValid(p) && source->GetByte(p, byte).IsSuccess())
                seen += static_cast<char>(byte);
        }
        seen += '|';
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "TOVRBufferInputFileHandler::FillBuffer: Reached end of file !!!!");
    EXPECT_EQ(result, TOVR_E_BUFFER_END);
    EXPECT_EQ(seen, "0123|4567|89|");
    // The failed fill also drops the last window, so even the positions that were valid a moment
    // ago are refused.
    for (unsigned long long p = 0; p < 12; ++p)
        EXPECT_FALSE(source->IsPointerPositionValid(p)) << p;
}

template <class Read>
std::string Attempt(Read const& read) {
    try {
        return read();
    } catch (Gk_Exception const& e) {
        return std::string("end ") + std::to_string(e.value());
    }
}

std::string ReadBinaryLog(TOVRDefaultBinaryBuffer& buffer, std::mt19937& random, int reads) {
    std::ostringstream log;
    log.precision(17);
    for (int i = 0; i < reads; ++i) {
        int const kind = static_cast<int>(random() % 7);
        unsigned long long const size = buffer.GetFileSize();
        // When a read throws, the partial text is lost and only the exception is logged. The
        // random arguments are drawn before the read starts, so the generator stays in step either
        // way.
        std::string const entry = Attempt([&]() -> std::string {
            std::ostringstream one;
            TOVRResult result = TOVR_S_SUCCESS;
            switch (kind) {
            case 0: {
                int v = 0;
                result = buffer.ReadInt(v);
                one << v;
                break;
            }
            case 1: {
                double d = 0;
                result = buffer.ReadDouble(d);
                one << d;
                break;
            }
            case 2: {
                short s = 0;
                result = buffer.ReadShort(s);
                one << s;
                break;
            }
            case 3: {
                unsigned char c = 0;
                result = buffer.ReadUChar(c);
                one << static_cast<int>(c);
                break;
            }
            case 4: {
                // Runs up to several windows long.
                int const count = 1 + static_cast<int>(random() % 40);
                std::string out(static_cast<std::size_t>(count) + 1, '\0');
                result = buffer.GetCharString(count, &out[0]);
                one << out.c_str();
                break;
            }
            case 5: {
                // All 64 bytes are logged, including the zeros that a short read leaves untouched,
                // so a difference in how far the data reached is visible too.
                std::string out(64, '\0');
                result = buffer.GetBytes(static_cast<long>(random() % (size + 1)), 60,
                                         reinterpret_cast<unsigned char*>(&out[0]));
                one << out;
                break;
            }
            case 6:
                result = buffer.SetOffset(random() % (size + 2));
                break;
            }
            one << ":" << static_cast<long>(result);
            return one.str();
        });
        unsigned long long offset = 0;
        buffer.GetOffset(offset);
        log << kind << " " << entry << "@" << offset << "\n";
    }
    return log.str();
}

TEST(SmallWindow, BinaryReadsDoNotSeeWindowCrossings) {
    TempDir dir;
    std::string const path = dir / "binary";
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        std::string content(20 + random() % 300, '\0');
        for (char& c : content)
            c = static_cast<char>('a' + random() % 26);
        WriteFile(path, content);
        std::string expected;
        {
            // The reference is made with no small window in force, and its block closes it before
            // the limit is changed.
            TOVRDefaultBinaryBuffer whole(TOVRFileHandle(new TOVRFile(path.c_str())), false);
            std::mt19937 first(seed);
            expected = ReadBinaryLog(whole, first, 150);
        }
        // Windows of 3 and 5 bytes do not line up with values of two, four or eight bytes, so the
        // split falls at a different place from one value to the next.
        for (unsigned long long window : {1ULL, 3ULL, 5ULL, 16ULL}) {
            SmallWindows small(window);
            TOVRDefaultBinaryBuffer file(TOVRFileHandle(new TOVRFile(path.c_str())), false);
            std::mt19937 again(seed);
            ASSERT_EQ(ReadBinaryLog(file, again, 150), expected)
                << "seed " << seed << ", window " << window;
        }
    }
}

} // namespace
