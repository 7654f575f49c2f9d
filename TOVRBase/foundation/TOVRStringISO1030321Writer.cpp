/*
 * Encodes a text into a byte vector and hands out a zero-terminated copy that the base class owns.
 */
#include "TOVRStringISO1030321Writer.h"

#include "TOVRStep21Escapes.h"

#include <cstring>
#include <vector>

TOVRResult TOVRStringISO1030321Writer::ConvertToASCII(TOVRString const& text, char const*& output) {
    TOVRResult result = TOVR_E_FAILURE;
    // A pointer handed out by the previous call dangles from here on.
    ReleaseUSAsciiString();
    // The encoded form is all US-ASCII: it is written as bytes straight away.
    tovrstep21::Units const units = tovrstep21::UnitsOf(text);
    std::vector<char> encoded;
    tovrstep21::Encode(units.data(), units.size(), encoded);
    if (!encoded.empty()) {
        usAsciiString = new char[encoded.size() + 1];
        std::memcpy(usAsciiString, encoded.data(), encoded.size());
        usAsciiString[encoded.size()] = '\0';
    }
    // Still null from the release when nothing was encoded.
    output = usAsciiString;
    result = TOVR_S_SUCCESS;
    return result;
}
