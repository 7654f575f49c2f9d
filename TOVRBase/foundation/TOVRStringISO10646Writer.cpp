/*
 * Encodes text by taking it apart into UTF-16 units, building the escaped form as units and making
 * a text of those again. The static helpers each work on their argument alone. GetResult encodes
 * the whole kept text in one call of Encode, without going through them, and keeps what it made in
 * result.
 */
#include "TOVRStringISO10646Writer.h"

#include "TOVRStep21Escapes.h"

using tovrstep21::Units;

TOVRStringISO10646Writer::TOVRStringISO10646Writer(TOVRString const& t) : text(t) {}

TOVRStringISO10646Writer::~TOVRStringISO10646Writer() = default;

void TOVRStringISO10646Writer::GetQuadrupletAsciiString(unsigned short unit, TOVRString& out) {
    Units digits;
    tovrstep21::AppendQuadruplet(unit, digits);
    out = tovrstep21::TextOf(digits.data(), digits.size());
}

TOVRResult TOVRStringISO10646Writer::GetFirstNonAsciiSubstring(TOVRString const& t, int& start,
                                                               int& end) {
    TOVRResult result = TOVR_E_FAILURE;
    start = -1;
    end = -1;
    Units const units = tovrstep21::UnitsOf(t);
    std::size_t i = 0;
    while (i < units.size() && IsUSAscii(units[i]))
        ++i;
    if (i == units.size()) return result;
    start = static_cast<int>(i);
    // The end is exclusive: for the units 'a', 0xE9, 0xE9, 'b' start is 1 and end is 3. A run that
    // reaches the end of the text gives the number of units.
    while (i < units.size() && !IsUSAscii(units[i]))
        ++i;
    end = static_cast<int>(i);
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRStringISO10646Writer::GetEncodedAsciiString(TOVRString const& run, TOVRString& out) {
    TOVRResult const result = TOVR_S_SUCCESS;
    Units const units = tovrstep21::UnitsOf(run);
    if (units.empty()) {
        out = TOVRString();
        return result;
    }
    Units encoded;
    tovrstep21::AppendSegment(units.data(), units.size(), encoded);
    out = tovrstep21::TextOf(encoded.data(), encoded.size());
    return result;
}

TOVRResult TOVRStringISO10646Writer::GetResult(TOVRString& output) {
    TOVRResult const status = TOVR_S_SUCCESS;
    Units const units = tovrstep21::UnitsOf(text);
    Units encoded;
    tovrstep21::Encode(units.data(), units.size(), encoded);
    // With no units the kept text itself is passed on, not one built from an empty buffer.
    result = units.empty() ? text : tovrstep21::TextOf(encoded.data(), encoded.size());
    output = result;
    return status;
}
