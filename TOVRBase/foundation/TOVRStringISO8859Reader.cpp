/*
 * Decodes a single four-byte escape once: GetResult succeeds only if it is the call that settles
 * encoding.
 */
#include "TOVRStringISO8859Reader.h"

#include <cstring>

namespace {
constexpr int kUndetermined = -1;
constexpr int kOther = 0;
constexpr int kISO8859 = 1;
} // namespace

TOVRStringISO8859Reader::TOVRStringISO8859Reader(char* escape) : bytes(), encoding(kUndetermined) {
    // The array starts zeroed, so after a shorter escape the bytes not copied read as 0.
    if (escape != nullptr) std::memcpy(bytes, escape, strnlen(escape, 4));
}

TOVRStringISO8859Reader::~TOVRStringISO8859Reader() = default;

void TOVRStringISO8859Reader::DetermineEncoding() {
    if (encoding != kUndetermined) return;
    encoding = std::memcmp(bytes, "\\S\\", 3) == 0 ? kISO8859 : kOther;
}

TOVRResult TOVRStringISO8859Reader::GetResult(TOVRString& output) {
    TOVRResult status = TOVR_E_FAILURE;
    if (encoding == kUndetermined) {
        DetermineEncoding();
        if (encoding == kISO8859) {
            // For 'i', 0x69 ^ 0x80 gives 0xE9. The unsigned char cast keeps a byte above 0x7F from
            // being sign-extended.
            result = TOVRString(
                static_cast<unsigned short>(static_cast<unsigned char>(bytes[3]) ^ 0x80));
            status = TOVR_S_SUCCESS;
        }
    }
    output = result;
    return status;
}
