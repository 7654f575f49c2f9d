#include "TOVROptionsText.h"

#include "TOVRStringAsciiCharUtil.h"

std::string TOVROptionsAscii(TOVRString const& text) {
    TOVRStringAsciiCharUtil const ascii(text, true, '_');
    char const* chars = ascii;
    return chars != nullptr ? std::string(chars) : std::string();
}
