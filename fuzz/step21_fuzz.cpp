// The ISO 10303-21 string readers on arbitrary bytes, with and without line breaks, and the
// writer on the text the bytes make (as UTF-16): what it writes must read back as that text
// whenever the text has no backslash of its own.
#include "TOVRStringISO1030321Reader.h"
#include "TOVRStringISO1030321Writer.h"
#include "TOVRStringISO10646Reader.h"
#include "TOVRStringISO10646Writer.h"
#include "TOVRStringISO8859Reader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string const text(reinterpret_cast<char const*>(data), size);
    char const* input = text.c_str(); // up to the first NUL, as a caller's string

    TOVRStringISO1030321Reader reader;
    TOVRString decoded;
    reader.ConvertFromASCII(input, decoded, false);
    reader.ConvertFromASCII(input, decoded, true);

    // The single-escape readers on a copy of exactly the string's length.
    std::vector<char> exact(input, input + std::strlen(input) + 1);
    TOVRString out;
    TOVRStringISO8859Reader(exact.data()).GetResult(out);
    TOVRStringISO10646Reader segment(exact.data());
    char quadruplet[5];
    for (int i = -1; i <= segment.GetNumberOfQuadruplets(); ++i)
        segment.GetQuadrupletAt(i, quadruplet);
    segment.GetResult(out);
    TOVRStringISO10646Reader::GetUChar(exact.data());

    // The bytes as UTF-16 units, zero units dropped.
    std::vector<unsigned short> units;
    bool backslash = false;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        unsigned short const u = static_cast<unsigned short>(data[i] | data[i + 1] << 8);
        if (u == 0) continue;
        backslash = backslash || u == '\\';
        units.push_back(u);
    }
    units.push_back(0);
    TOVRString const original(units.data());
    TOVRStringISO1030321Writer writer;
    char const* encoded = nullptr;
    if (writer.ConvertToASCII(original, encoded) != TOVR_S_SUCCESS) std::abort();
    for (char const* p = encoded; p != nullptr && *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) std::abort();
    TOVRStringISO10646Writer(original).GetResult(out);
    if (!backslash) {
        TOVRString back;
        reader.ConvertFromASCII(encoded, back, false);
        if (back.compareTo(original) != 0) std::abort();
    }
    return 0;
}
