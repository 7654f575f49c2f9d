// The text type on arbitrary bytes: the first byte picks a code page and the rest is the text;
// the same bytes are also read as UTF-16 units and as UTF-32 values. Every conversion runs into
// exact, short and empty buffers; decoding well-formed UTF-8 must give the bytes back.
#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRStringUnicodeWCharUtil.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The first input byte, modulo the table length, picks one of these names, and Exercise runs every
// text through all of them. The null, empty and unknown names sit beside real ones so that those
// cases are reached too.
char const* const kCodePages[] = {
    nullptr,       "",         "UTF-8",   "US-ASCII",         "ISO-8859-1", "Shift_JIS",
    "ISO-2022-JP", "UTF-16LE", "GB18030", "no-such-code-page"};

template <class T, class Convert>
void IntoBuffers(int size, Convert convert) {
    // For a size of 5 this tries 5, 4, 1 and 0. For a size of 0 it also passes -1, so convert sees
    // a null pointer with a negative count.
    for (int n : {size, size - 1, 1, 0}) {
        // The vector is exactly n elements long, so a write past the stated count leaves the
        // allocation, where a sanitizer can see it. The minimum of one avoids turning a negative n
        // into a huge size_t.
        std::vector<T> buffer(static_cast<std::size_t>(n > 0 ? n : 1));
        convert(n > 0 ? buffer.data() : nullptr, n);
    }
}

void Exercise(TOVRString const& s) {
    IntoBuffers<char>(s.getConvertToUTF8Size(), [&](char* b, int n) { s.convertToUTF8(b, n); });
    IntoBuffers<unsigned short>(s.getConvertToUTF16Size(),
                                [&](unsigned short* b, int n) { s.convertToUTF16(b, n); });
    IntoBuffers<int>(s.getConvertToUTF32Size(), [&](int* b, int n) { s.convertToUTF32(b, n); });
    IntoBuffers<wchar_t>(s.getConvertToWideCharacterSize(),
                         [&](wchar_t* b, int n) { s.convertToWideCharacter(b, n); });
    for (char const* cp : kCodePages) {
        IntoBuffers<char>(s.getConvertToMBCSSize(cp), [&](char* b, int n) {
            s.convertToMBCS(b, n, cp, false, '_');
            s.convertToMBCS(b, n, cp, true, '*');
        });
    }
    IntoBuffers<char>(s.getConvertToRestrictedASCIISize(),
                      [&](char* b, int n) { s.convertToRestrictedASCII(b, n); });
    // Both conversions below are given the same holder, which covers its reuse.
    TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>> narrow;
    s.convertToMBCS(narrow, "ISO-2022-JP", true, '?');
    s.convertToRestrictedASCII(narrow);
    TOVRStringAsciiCharUtil const ascii(s, false, '_');
    TOVRStringUnicodeWCharUtil const wide(s);
    int const n = s.length();
    TOVRString const lower = s.toLower();
    TOVRString const upper = s.toUpper();
    lower.compareToIgnoreCase(upper);
    s.compareTo(upper);
    s.hashCode();
    // The positions straddle both ends of the text. With n = 4 the substring arguments are (-1,
    // 4), (0, 4), (2, 3), (3, 3), (4, 2) and (5, 2).
    for (int i : {-1, 0, n / 2, n - 1, n, n + 1}) {
        s.charAt(i);
        TOVRString const part = s.substring(i, n - i / 2);
        s.indexOf(part, i);
        s.lastIndexOf(part, i);
        s.indexOf(static_cast<unsigned short>(0xD800), i);
        s.startsWith(part);
        s.endsWith(part);
    }
    TOVRString joined = s + lower;
    // The argument is the string being changed, so appending has to cope with its source aliasing
    // its target.
    joined += joined;
    joined.SanitizeForWindowsFileName().replace('_', '/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    // At least one byte is needed for data[0], and size - 1 below would wrap around at zero.
    if (size == 0) return 0;
    char const* codepage = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
    std::string const bytes(reinterpret_cast<char const*>(data + 1), size - 1);
    TOVRString const narrow(bytes.c_str(), codepage);
    Exercise(narrow);
    // The null check must come before strcmp. The round trip is compared up to the first NUL,
    // since narrow was built from a C string.
    if (codepage != nullptr && std::strcmp(codepage, "UTF-8") == 0 && !narrow.getBadConversion()) {
        std::vector<char> back(static_cast<std::size_t>(narrow.getConvertToUTF8Size()));
        if (narrow.convertToUTF8(back.data(), static_cast<int>(back.size())) != TOVR_S_SUCCESS ||
            std::strcmp(back.data(), bytes.c_str()) != 0)
            __builtin_trap();
    }

    // The extra element stays zero as terminator: 5 payload bytes give 2 units plus the zero, and
    // the odd byte is dropped.
    std::vector<unsigned short> units((size - 1) / 2 + 1, 0);
    std::memcpy(units.data(), data + 1, (size - 1) / 2 * 2);
    Exercise(TOVRString(units.data()));

    std::vector<int> values((size - 1) / 4 + 1, 0);
    std::memcpy(values.data(), data + 1, (size - 1) / 4 * 4);
    Exercise(TOVRString(values.data()));
    int codePoint = 0;
    // With fewer than four payload bytes, the remaining bytes of codePoint keep their zeros.
    std::memcpy(&codePoint, data + 1, size - 1 < 4 ? size - 1 : 4);
    Exercise(TOVRString(codePoint));
    return 0;
}
