#include "TOVRStringAsciiCharUtil.h"

TOVRStringAsciiCharUtil::TOVRStringAsciiCharUtil(TOVRString const& text, bool useSubstitute,
                                                 char substitute)
    : _chars(nullptr) {
    int const size = text.getConvertToMBCSSize("US-ASCII");
    if (size < 1) return;
    _chars = new char[size];
    _chars[0] = '\0';
    // The result is not kept: a failed conversion leaves the empty string.
    text.convertToMBCS(_chars, size, "US-ASCII", useSubstitute, substitute);
}

TOVRStringAsciiCharUtil::~TOVRStringAsciiCharUtil() {
    delete[] _chars;
}
