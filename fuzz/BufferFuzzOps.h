// The operations that the parse-buffer fuzz targets decode from their input and run on a buffer.
// An input is: the length of the data in two bytes (low first), the data, then operations of five
// bytes each: a code and a 32-bit argument (low byte first) that gives counts, offsets and sets.
#ifndef BUFFERFUZZOPS_H
#define BUFFERFUZZOPS_H

#include "Gk_Exception.h"
#include "TOVRDefaultBinaryBuffer.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVRPoint3D.h"
#include "TOVRString.h"
#include "TOVRVector.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tovrfuzz {

// One decoded input. The operation codes are kept as the raw bytes; RunTextOps brings them into
// range.
struct Input {
    std::string data;
    std::vector<std::pair<std::uint8_t, std::uint32_t>> ops;
};

inline Input Decode(std::uint8_t const* bytes, std::size_t size) {
    Input input;
    if (size < 2) return input;
    // The stated length is cut to what is there: a length of 5 in an input of 4 bytes gives 2
    // bytes of data and no operations.
    std::size_t const length = std::min<std::size_t>(bytes[0] | (bytes[1] << 8), size - 2);
    input.data.assign(reinterpret_cast<char const*>(bytes + 2), length);
    // A tail shorter than five bytes is ignored, and the cap bounds the work one input can ask
    // for.
    for (std::size_t at = 2 + length; at + 5 <= size && input.ops.size() < 2048; at += 5) {
        // Each byte is widened before its shift, since as a promoted int a byte from 0x80 up would
        // not fit when shifted by 24.
        std::uint32_t const argument = static_cast<std::uint32_t>(bytes[at + 1]) |
                                       static_cast<std::uint32_t>(bytes[at + 2]) << 8 |
                                       static_cast<std::uint32_t>(bytes[at + 3]) << 16 |
                                       static_cast<std::uint32_t>(bytes[at + 4]) << 24;
        input.ops.emplace_back(bytes[at], argument);
    }
    return input;
}

// Arguments as counts and offsets: mostly near the data, sometimes anywhere in their range, so
// that huge counts from a broken file are tried as well.
inline int Count(std::uint32_t argument) {
    // With the high bit set the result is negative, 0xFFFFFFFF giving -1; otherwise it is 0 to
    // 299, 1000 giving 100.
    return (argument & 0x80000000u) != 0 ? static_cast<int>(argument) : argument % 300;
}
inline unsigned long long Offset(std::uint32_t argument, unsigned long long size) {
    // Both top bits set: an offset within 255 of the 64-bit maximum, where adding even a small
    // length can wrap around.
    if ((argument & 0xC0000000u) == 0xC0000000u) return ~0ULL - (argument & 0xFF);
    if ((argument & 0x80000000u) != 0) return argument;
    // Reaches up to three bytes past the end: with size 10, argument 13 stays 13. The added 4 also
    // keeps the divisor from being zero for empty data.
    return argument % (size + 4);
}
// A count for a caller's array, which the caller sizes.
inline int ArrayCount(std::uint32_t argument) {
    // The range is -2 to 597, so that negative and zero counts occur as well.
    return static_cast<int>(argument % 600) - 2;
}
inline std::string Set(std::uint32_t argument) {
    static char const characters[] = " \t\r\n?0123456789.-+Ee,;\\xTF";
    std::string set;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t const pick = (argument >> (8 * i)) & 0xFF;
        // A byte divisible by 8 ends the set, so it has zero to four characters. Argument 0x0901
        // picks a tab, then '4', then stops at the zero byte.
        if (pick % 8 == 0) break;
        set += characters[pick % (sizeof(characters) - 1)];
    }
    return set;
}

// Touches every character, so that a text of a wrong length shows under the sanitizer.
inline unsigned Touch(TOVRString const& text) {
    unsigned sum = 0;
    for (int i = 0; i < text.length(); ++i)
        sum += text.charAt(i);
    return sum;
}
// A null pointer counts as an empty text; any other must be terminated.
inline unsigned Touch(char const* text) {
    unsigned sum = 0;
    for (; text != nullptr && *text != '\0'; ++text)
        sum += static_cast<unsigned char>(*text);
    return sum;
}

// The operations both buffers have.
template <class Buffer>
unsigned RunCommon(Buffer& buffer, int code, std::uint32_t argument) {
    unsigned sink = 0;
    // The results of most reads are ignored, so these starting values are what a failed read that
    // stores nothing adds to sink.
    int i = 0;
    short s = 0;
    double d = 0, e = 0;
    char c = 0;
    unsigned char u = 0;
    bool b = false;
    TOVRString text;
    TOVRVector v;
    TOVRPoint3D p;
    // The case numbers are part of the input format: renumbering them changes what an existing
    // input does. Codes from 24 up belong to RunText.
    switch (code) {
    case 0:
        buffer.ReadInt(i);
        sink += static_cast<unsigned>(i);
        break;
    case 1:
        buffer.ReadShort(s);
        sink += static_cast<unsigned>(s);
        break;
    case 2:
        buffer.ReadDouble(d);
        // Comparing the value with itself uses it without a conversion to unsigned, which is
        // undefined for a double out of range; NaN adds 0.
        sink += d == d ? 1 : 0;
        break;
    case 3:
        buffer.ReadChar(c);
        sink += static_cast<unsigned char>(c);
        break;
    case 4:
        buffer.ReadUChar(u);
        sink += u;
        break;
    case 5:
        buffer.ReadBoolean(b);
        sink += b;
        break;
    case 6:
        buffer.ReadSingleByteAsInt(i);
        sink += static_cast<unsigned>(i);
        break;
    case 7:
        buffer.ReadNodeIndex(i);
        sink += static_cast<unsigned>(i);
        break;
    case 8:
        buffer.ReadVector(v);
        sink += v[0] == v[0];
        break;
    case 9:
        buffer.ReadPoint(p);
        sink += p[2] == p[2];
        break;
    case 10:
        buffer.ReadInterval(d, e);
        break;
    case 11:
        buffer.SetOffset(Offset(argument, buffer.GetFileSize()));
        break;
    case 12:
        buffer.SetOffsetExplicit(Offset(argument, buffer.GetFileSize()));
        break;
    case 13:
        buffer.SkipChars(Set(argument).c_str());
        break;
    case 14:
        buffer.BackUpOneChar();
        break;
    case 15:
        buffer.GetCharFromBuffer(u);
        sink += u;
        break;
    case 16:
        // The low bit picks the encoding and survives the modulo, 300 being even, so odd counts go
        // with "UTF-8" and even ones with null.
        buffer.ReadAsciiString(text, Count(argument), (argument & 1) != 0 ? "UTF-8" : nullptr);
        sink += Touch(text);
        break;
    case 17: {
        int const count = ArrayCount(argument);
        // One byte more than the count leaves room for a terminator, and a negative count still
        // gets a real array. The 'z' filling means that a terminator found later was written by
        // the call.
        std::vector<char> out(static_cast<std::size_t>(std::max(count, 0)) + 1, 'z');
        buffer.GetCharString(count, out.data());
        // With a count of zero or less the array may still hold only 'z', and Touch would run off
        // its end.
        if (count > 0) sink += Touch(out.data());
        break;
    }
    case 18: {
        int const count = ArrayCount(argument);
        std::vector<char> out(static_cast<std::size_t>(std::max(count, 0)) + 1, 'z');
        char* at = out.data();
        buffer.ReadAsciiStringWithoutLineFeed(at, count);
        if (count > 0) sink += Touch(at);
        break;
    }
    case 19: {
        // A count read from the data itself, as translators take them.
        int count = 0;
        // The count is passed on without any reduction, so the data can ask for a negative or very
        // large one.
        if (buffer.ReadInt(count).IsSuccess()) {
            buffer.ReadAsciiString(text, count, nullptr);
            sink += Touch(text);
        }
        break;
    }
    case 20:
        buffer.ReadIntOrShort(static_cast<int>(argument % 5), i);
        break;
    case 21:
        buffer.ReadIntOrWhiteSpace(i);
        break;
    case 22: {
        unsigned long long offset = 0;
        buffer.GetOffset(offset);
        sink += static_cast<unsigned>(offset) + buffer.IsNull();
        break;
    }
    case 23: {
        // A copy shares the bytes: reading through it must leave the original usable.
        Buffer copy(buffer);
        copy.ReadInt(i);
        copy.ReadDouble(d);
        sink += static_cast<unsigned>(i);
        // The copy is destroyed here while later operations go on with the original, so shared
        // bytes released too early would show there.
        break;
    }
    default:
        break;
    }
    return sink;
}

// The text buffer's own operations.
inline unsigned RunText(TOVRDefaultTxtBuffer& buffer, int code, std::uint32_t argument) {
    unsigned sink = 0;
    TOVRString text;
    unsigned int u = 0;
    switch (code) {
    case 24: {
        char* out = nullptr;
        // Widened before the shift, the large counts start at 2 to the power 61; the others are 0
        // to 399.
        unsigned long long const count = (argument & 0x80000000u) != 0
                                             ? (static_cast<unsigned long long>(argument) << 30)
                                             : argument % 400;
        buffer.ReadCharArray(out, count);
        sink += Touch(out);
        // The array is the caller's to free. out starts as null, which both Touch and delete[]
        // accept.
        delete[] out;
        break;
    }
    case 25:
        buffer.ReadLngString(text, (argument & 0x80000000u) != 0 ? argument : argument % 400);
        sink += Touch(text);
        break;
    case 26:
        buffer.ReadLine(text);
        sink += Touch(text);
        break;
    case 27:
        buffer.ReadULngInt(u);
        sink += u;
        break;
    case 28: {
        int const size = static_cast<int>(argument % 300) - 2;
        // Unlike the arrays in RunCommon, this one has exactly size bytes when size is positive,
        // so a terminator written after them lands outside.
        std::vector<char> out(static_cast<std::size_t>(std::max(size, 1)), 'z');
        // Read only after success, since a refused size may leave the filling without a
        // terminator.
        if (buffer.ExtractNumberBuffer(size, out.data()).IsSuccess()) sink += Touch(out.data());
        break;
    }
    case 29: {
        int const size = static_cast<int>(argument % 300) - 2;
        std::vector<char> out(static_cast<std::size_t>(std::max(size, 1)), 'z');
        if (buffer.ExtractLineBuffer(size, out.data()).IsSuccess()) sink += Touch(out.data());
        break;
    }
    case 30:
        sink += buffer.IsLineFeed(static_cast<unsigned char>(argument)) + buffer.IsUnsetField();
        break;
    case 31: {
        int count = 0;
        // The sign is checked before the cast below, which would turn -1 into the largest 64-bit
        // count.
        if (buffer.ReadInt(count).IsSuccess() && count > 0) {
            char* out = nullptr;
            buffer.ReadCharArray(out, static_cast<unsigned long long>(count));
            sink += Touch(out);
            delete[] out;
        }
        break;
    }
    default:
        // Codes 0 to 23 arrive here, with the argument unchanged.
        sink += RunCommon(buffer, code, argument);
        break;
    }
    return sink;
}

// Runs the operations in order on one buffer, so each starts from the position and state the one
// before left behind, failed or not. The modulo gives every code byte a meaning: 40 runs case 8.
inline unsigned RunTextOps(TOVRDefaultTxtBuffer& buffer, Input const& input) {
    unsigned sink = 0;
    for (auto const& op : input.ops)
        sink += RunText(buffer, op.first % 32, op.second);
    return sink;
}

} // namespace tovrfuzz

#endif
