#include "TOVRStep21Escapes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tovrstep21 {

char* CopyOf(char const* text) {
    if (text == nullptr) return nullptr;
    std::size_t const n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

Units UnitsOf(TOVRString const& text) {
    Units units;
    int const size = text.getImpl() != nullptr ? text.getConvertToUTF16Size() : 0;
    if (size < 2) return units;
    units.resize(static_cast<std::size_t>(size));
    if (text.convertToUTF16(units.data(), size) != TOVR_S_SUCCESS) {
        units.clear();
        return units;
    }
    units.pop_back(); // the terminator
    return units;
}

TOVRString TextOf(unsigned short const* units, std::size_t n) {
    Units terminated(units, units + n);
    terminated.push_back(0);
    return TOVRString(terminated.data());
}

unsigned short ScanQuadrupletAsScanfDoes(char const* four) {
    // Blanks, signs, a 0x prefix or fewer digits: the scan format itself decides.
    char text[5] = {four[0], four[1], four[2], four[3], 0};
    unsigned value = 0;
    return std::sscanf(text, "%x", &value) == 1 ? static_cast<unsigned short>(value) : 0;
}

unsigned long ScanPairAsStrtoulDoes(char const* two) {
    char text[3] = {two[0], two[1], 0};
    return std::strtoul(text, nullptr, 16);
}

bool DecodeSegment(char const* segment, std::size_t length, Units& out) {
    if (length < 9 || length % 4 != 0 || std::memcmp(segment, "\\X2\\", 4) != 0 ||
        std::memcmp(segment + length - 4, "\\X0\\", 4) != 0)
        return false;
    for (std::size_t q = 4; q + 4 < length; q += 4) {
        unsigned short const unit = ScanQuadruplet(segment + q);
        if (unit != 0) out.push_back(unit);
    }
    return true;
}

} // namespace tovrstep21
