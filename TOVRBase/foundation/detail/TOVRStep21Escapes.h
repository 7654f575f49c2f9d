// The escapes of ISO 10303-21 strings, in one place for the readers and writers of the exchange
// strings: the number scans, the "\X2\" segment decoder, the encoder of runs beyond US-ASCII, and
// the UTF-16 units of a text.
#ifndef TOVRSTEP21ESCAPES_H
#define TOVRSTEP21ESCAPES_H

#include "TOVRString.h"

#include <cstddef>
#include <vector>

namespace tovrstep21 {

using Units = std::vector<unsigned short>;

// A copy of the zero-terminated text in a new array (null for null), for the owned strings of
// the readers and writers.
char* CopyOf(char const* text);

// The UTF-16 units of a text (none for a text without a string object).
Units UnitsOf(TOVRString const& text);
// The text of n units (zero units end it early, as a zero-terminated text does).
TOVRString TextOf(unsigned short const* units, std::size_t n);

// A unit as the US-ASCII byte it stands for in an escape: beyond US-ASCII it is 0x1A, which no
// escape reads as a digit.
inline char AsciiOf(unsigned short unit) {
    return unit < 0x80 ? static_cast<char>(unit) : '\x1A';
}

// The value of a hexadecimal digit, or -1.
inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// What the scans below give for characters that are not all hexadecimal digits.
unsigned short ScanQuadrupletAsScanfDoes(char const* four);
unsigned long ScanPairAsStrtoulDoes(char const* two);

// Four characters read as the "%x" scan format reads them (0 when it reads nothing), as a unit.
// Inline for the digits that nearly every segment holds: a long string holds millions of them.
inline unsigned short ScanQuadruplet(char const* four) {
    int const a = HexValue(four[0]), b = HexValue(four[1]), c = HexValue(four[2]),
              d = HexValue(four[3]);
    if ((a | b | c | d) >= 0) return static_cast<unsigned short>(a << 12 | b << 8 | c << 4 | d);
    return ScanQuadrupletAsScanfDoes(four);
}
// The characters of two read as strtoul reads them in base 16 (0 when nothing is read).
inline unsigned long ScanPair(char const* two) {
    int const a = HexValue(two[0]), b = HexValue(two[1]);
    if ((a | b) >= 0) return static_cast<unsigned long>(a << 4 | b);
    return ScanPairAsStrtoulDoes(two);
}

// Appends the units of a "\X2\" ... "\X0\" segment of length characters; false, nothing appended,
// unless it begins with "\X2\", ends with "\X0\" and holds at least one whole quadruplet.
// Quadruplets that read as 0 add nothing.
bool DecodeSegment(char const* segment, std::size_t length, Units& out);

// Appends the unit as four upper-case hexadecimal digits ("%04X").
template <class T>
void AppendQuadruplet(unsigned short unit, std::vector<T>& out) {
    static char const digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(static_cast<T>(digits[(unit >> shift) & 0xF]));
}

// Appends "\X2\", each of the n units as a quadruplet, and "\X0\".
template <class T>
void AppendSegment(unsigned short const* units, std::size_t n, std::vector<T>& out) {
    for (char c : {'\\', 'X', '2', '\\'})
        out.push_back(static_cast<T>(c));
    for (std::size_t i = 0; i < n; ++i)
        AppendQuadruplet(units[i], out);
    for (char c : {'\\', 'X', '0', '\\'})
        out.push_back(static_cast<T>(c));
}

// Appends the units with every maximal run of units beyond US-ASCII written as a segment; T is
// the unit type of out.
template <class T>
void Encode(unsigned short const* units, std::size_t n, std::vector<T>& out) {
    out.reserve(out.size() + n);
    std::size_t i = 0;
    while (i < n) {
        if (units[i] < 0x80) {
            out.push_back(static_cast<T>(units[i++]));
            continue;
        }
        std::size_t end = i;
        while (end < n && units[end] >= 0x80)
            ++end;
        AppendSegment(units + i, end - i, out);
        i = end;
    }
}

} // namespace tovrstep21

#endif
