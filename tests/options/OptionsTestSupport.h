// Test helpers of the options tests: texts as UTF-8 for comparisons and messages.
#ifndef OPTIONSTESTSUPPORT_H
#define OPTIONSTESTSUPPORT_H

#include "TOVRString.h"

#include <string>

namespace tovrtest {

inline std::string Utf8(TOVRString const& text) {
    std::string out(static_cast<std::size_t>(text.getConvertToUTF8Size()) + 1, '\0');
    text.convertToUTF8(out.data(), static_cast<int>(out.size()));
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

} // namespace tovrtest

#endif
