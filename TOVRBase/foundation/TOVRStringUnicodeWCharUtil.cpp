/*
 * Converts a text into an owned wide array, left null when measuring or converting fails.
 */
#include "TOVRStringUnicodeWCharUtil.h"

// The constructor hands its wchar_t array to the converter as int, so the sizes must match.
static_assert(sizeof(wchar_t) == sizeof(int), "wide characters are UTF-32 on the platforms served");

TOVRStringUnicodeWCharUtil::TOVRStringUnicodeWCharUtil(TOVRString const& text) : _chars(nullptr) {
    int const size = text.getConvertToUTF32Size();
    if (size < 1) return;
    _chars = new wchar_t[size];
    if (text.convertToUTF32(reinterpret_cast<int*>(_chars), size) != TOVR_S_SUCCESS) {
        delete[] _chars;
        _chars = nullptr;
    }
}

TOVRStringUnicodeWCharUtil::~TOVRStringUnicodeWCharUtil() {
    delete[] _chars;
}
