/*
 * Decodes a STEP string by rewriting it into escapes that the library's reader understands, then
 * letting that reader produce the text. DecodeStepString first has RepairUtf8 settle the bytes,
 * then walks them once from left to right, each branch consuming one escape or one character. The
 * current page letter is the one thing remembered between escapes, and it starts afresh with each
 * call.
 */
#include "StepStrings.h"

#include "TOVRStringISO1030321Reader.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool HexAt(std::string const& text, std::size_t at, std::size_t count) {
    // A start at the end of the text fails here too, so RewriteX4 can step group by group without
    // a check of its own.
    if (at + count > text.size()) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!IsHexDigit(text[at + i])) return false;
    return true;
}

void AppendUnit(std::string& out, unsigned unit) {
    char group[8];
    std::snprintf(group, sizeof group, "%04X", unit & 0xFFFFu);
    out += group;
}

// "\X4\" at i: its groups of eight digits up to "\X0\" as one "\X2\" escape. False, nothing
// written, when the escape does not close after whole groups or holds no code point.
bool RewriteX4(std::string const& raw, std::size_t& i, std::string& out) {
    // Units are gathered aside and i moves only at the end, so after false the caller still stands
    // on the backslash and goes on to its other branches.
    std::size_t j = i + 4;
    std::string units;
    while (HexAt(raw, j, 8)) {
        unsigned long const code = std::strtoul(raw.substr(j, 8).c_str(), nullptr, 16);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code > 0xFFFF) {
            // U+1F600 less 0x10000 is 0xF600: the upper bits, 0x3D, give D83D and the low ten
            // bits, 0x200, give DE00.
            AppendUnit(units, static_cast<unsigned>(0xD800 + ((code - 0x10000) >> 10)));
            AppendUnit(units, static_cast<unsigned>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else if (code != 0) {
            AppendUnit(units, static_cast<unsigned>(code));
        }
        j += 8;
    }
    // j grows only after eight digits were found, so it never passes the end, where compare would
    // throw.
    if (raw.compare(j, 4, "\\X0\\") != 0) return false;
    // Zero codes add no unit; an escape with nothing else in it is consumed and writes nothing.
    if (!units.empty()) out += "\\X2\\" + units + "\\X0\\";
    i = j + 4;
    return true;
}

// The code of byte in part page ('A' to 'I': ISO 8859-1 to 9), 0 when it has none.
unsigned UnitInPage(char page, unsigned char byte) {
    char name[16];
    std::snprintf(name, sizeof name, "ISO-8859-%d", page - 'A' + 1);
    char const text[2] = {static_cast<char>(byte), '\0'};
    TOVRString const decoded(text, name);
    return decoded.length() == 1 ? decoded.charAt(0) : 0;
}

// The length of the well-formed UTF-8 sequence at text[i], or of its maximal well-formed prefix
// (at least 1) with complete false.
std::size_t Utf8Sequence(std::string const& text, std::size_t i, bool& complete) {
    auto const byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char const lead = byte(i);
    complete = false;
    std::size_t length = 0;
    // These bounds are for the second byte only. They shut out overlong forms after E0 and F0, and
    // codes above U+10FFFF after F4.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    std::size_t k = 1;
    for (; k < length && i + k < text.size(); ++k) {
        unsigned char const next = byte(i + k);
        // For E2 82 41 the loop stops with k at 2, so 41 is left to be read as a character of its
        // own.
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) break;
    }
    complete = k == length;
    return k;
}

} // namespace

bool RepairUtf8(std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    if (i == text.size()) return false;
    std::string out(text, 0, i);
    bool repaired = false;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += text[i++];
            continue;
        }
        bool complete = false;
        std::size_t const length = Utf8Sequence(text, i, complete);
        if (complete) {
            out.append(text, i, length);
        } else {
            out += "\xEF\xBF\xBD";
            repaired = true;
        }
        i += length;
    }
    if (repaired) text.swap(out);
    return repaired;
}

TOVRString DecodeStepString(std::string const& source, bool* repaired) {
    std::string raw = source;
    bool const replaced = RepairUtf8(raw);
    if (repaired != nullptr) *repaired = replaced;
    std::string out;
    out.reserve(raw.size());
    char page = 'A';
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] != '\\') {
            out += raw[i++];
            continue;
        }
        // Taken first and as a pair, so that its second backslash cannot begin an escape with the
        // letters after it. The hex form keeps the reader from doing the same.
        if (raw.compare(i, 2, "\\\\") == 0) {
            out += "\\X\\5C";
            i += 2;
        } else if (raw.compare(i, 4, "\\X4\\") == 0 && RewriteX4(raw, i, out)) {
        } else if (raw.compare(i, 4, "\\X2\\") == 0) {
            // Copied whole, so that nothing inside is read as another escape.
            std::size_t const end = raw.find("\\X0\\", i + 4);
            // Without a closing mark the rest of the string belongs to the escape.
            std::size_t const stop = end == std::string::npos ? raw.size() : end + 4;
            out.append(raw, i, stop - i);
            i = stop;
        } else if (raw.size() > i + 3 && raw[i + 1] == 'P' && raw[i + 2] >= 'A' &&
                   raw[i + 2] <= 'I' && raw[i + 3] == '\\') {
            page = raw[i + 2];
            i += 4;
        } else if (page != 'A' && raw.compare(i, 3, "\\S\\") == 0 && raw.size() > i + 3 &&
                   static_cast<unsigned char>(raw[i + 3]) < 0x80) {
            // After "\PE\", "\S\0" gives 0x30 + 0x80 = 0xB0, which is U+0410 in ISO 8859-5 and
            // goes out as "\X2\0410\X0\". A byte with no character there is dropped with its
            // escape.
            unsigned const unit = UnitInPage(page, static_cast<unsigned char>(raw[i + 3] + 0x80));
            if (unit != 0) {
                out += "\\X2\\";
                AppendUnit(out, unit);
                out += "\\X0\\";
            }
            i += 4;
        } else {
            // Only the backslash is copied, so "\X\hh" and unknown or cut escapes reach the reader
            // unchanged.
            out += raw[i++];
        }
    }
    TOVRString text;
    TOVRStringISO1030321Reader().ConvertFromASCII(out.c_str(), text, true);
    return text;
}
