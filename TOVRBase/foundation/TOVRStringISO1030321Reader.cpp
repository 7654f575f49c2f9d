#include "TOVRStringISO1030321Reader.h"

#include "TOVRStep21Escapes.h"

#include <algorithm>
#include <string>

using tovrstep21::AsciiOf;
using tovrstep21::Units;

namespace {

bool At(Units const& u, std::size_t i, char const* pattern) {
    for (; *pattern != '\0'; ++pattern, ++i)
        if (i >= u.size() || u[i] != static_cast<unsigned char>(*pattern)) return false;
    return true;
}

// One escape at position i of the units: its value appended to out and the position after it,
// or false when it cannot be decoded. A position beyond the end means the end.
bool DecodeEscape(Units const& u, std::size_t i, bool lineBreaks, Units& out, std::size_t& next,
                  std::string& segment) {
    if (At(u, i, "\\S\\")) {
        if (i + 3 >= u.size() || u[i + 3] >= 0x80) return false;
        out.push_back(static_cast<unsigned short>(u[i + 3] ^ 0x80));
        next = i + 4;
        return true;
    }
    if (At(u, i, "\\X2\\")) {
        // The segment ends at the first "\X0\" from here; its delimiters may overlap.
        std::size_t end = i + 3;
        while (end < u.size() && !At(u, end, "\\X0\\"))
            ++end;
        if (end >= u.size()) return false;
        segment.clear();
        for (std::size_t k = i; k < end + 4; ++k)
            segment.push_back(AsciiOf(u[k]));
        if (!tovrstep21::DecodeSegment(segment.data(), segment.size(), out)) return false;
        next = end + 4;
        return true;
    }
    // "\X\": the two characters after it, as far as the text goes.
    char const digits[2] = {i + 3 < u.size() ? AsciiOf(u[i + 3]) : '\0',
                            i + 4 < u.size() ? AsciiOf(u[i + 4]) : '\0'};
    unsigned long const code = tovrstep21::ScanPair(digits);
    next = i + 5;
    if (!lineBreaks && (code == 0x0D || code == 0x0A)) {
        for (std::size_t k = i; k < next && k < u.size(); ++k)
            out.push_back(u[k]);
        return true;
    }
    // As a code point: 0 adds nothing, and a value that is none (a negative number read by
    // strtoul) becomes U+FFFD.
    int const codePoint = static_cast<int>(code);
    if (codePoint > 0 && codePoint < 0x100)
        out.push_back(static_cast<unsigned short>(codePoint));
    else if (codePoint != 0)
        out.push_back(0xFFFD);
    return true;
}

} // namespace

TOVRResult TOVRStringISO1030321Reader::ConvertFromASCII(char const* input, TOVRString& output,
                                                        bool lineBreaks) {
    TOVRResult const result = TOVR_S_SUCCESS;
    ResetUSAsciiString(input);
    TOVRString const whole(input, nullptr);
    if (input == nullptr) {
        output = whole;
        return result;
    }
    // One pass from left to right: each escape is decoded where it stands, and the text between
    // escapes is copied as it is.
    Units const u = tovrstep21::UnitsOf(whole);
    Units out;
    out.reserve(u.size());
    std::string segment;
    std::size_t i = 0;
    while (i < u.size()) {
        std::size_t const backslash = static_cast<std::size_t>(
            std::find(u.begin() + static_cast<long>(i), u.end(), '\\') - u.begin());
        out.insert(out.end(), u.begin() + static_cast<long>(i),
                   u.begin() + static_cast<long>(backslash));
        i = backslash;
        if (i == u.size()) break;
        if (!At(u, i, "\\S\\") && !At(u, i, "\\X\\") && !At(u, i, "\\X2\\")) {
            out.push_back(u[i++]);
            continue;
        }
        std::size_t next = i;
        if (!DecodeEscape(u, i, lineBreaks, out, next, segment)) {
            out.insert(out.end(), u.begin() + static_cast<long>(i), u.end());
            break;
        }
        i = next;
    }
    // No unit of the output is 0: it ends at its terminator.
    out.push_back(0);
    output = TOVRString(out.data());
    return result;
}
