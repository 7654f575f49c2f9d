/*
 * Decodes one delimited segment at most once, steered by encoding, which whichever of
 * DetermineEncoding and GetResult runs first settles. GetResult decodes only while it is
 * undetermined, so calling DetermineEncoding first leaves the stored text empty. The quadruplet
 * accessors go by position in the raw segment and do not depend on that state.
 */
#include "TOVRStringISO10646Reader.h"

#include "TOVRStep21Escapes.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kUndetermined = -1;
constexpr int kOther = 0;
constexpr int kISO10646 = 2;

} // namespace

using tovrstep21::CopyOf;

TOVRStringISO10646Reader::TOVRStringISO10646Reader(char const* text)
    : segment(CopyOf(text)), encoding(kUndetermined) {}

// The state is copied too: a copy of a reader that has decoded does not decode again, but gives
// the copied text with TOVR_E_FAILURE.
TOVRStringISO10646Reader::TOVRStringISO10646Reader(TOVRStringISO10646Reader const& other)
    : segment(CopyOf(other.segment)), encoding(other.encoding), result(other.result) {}

TOVRStringISO10646Reader&
TOVRStringISO10646Reader::operator=(TOVRStringISO10646Reader const& other) {
    if (this != &other) {
        // Copied before the old segment is freed, so a copy that throws leaves this reader as it
        // was.
        char* const copy = CopyOf(other.segment);
        delete[] segment;
        segment = copy;
        encoding = other.encoding;
        result = other.result;
    }
    return *this;
}

TOVRStringISO10646Reader::~TOVRStringISO10646Reader() {
    delete[] segment;
}

void TOVRStringISO10646Reader::DetermineEncoding() {
    if (encoding != kUndetermined) return;
    tovrstep21::Units probe;
    encoding = segment != nullptr && tovrstep21::DecodeSegment(segment, std::strlen(segment), probe)
                   ? kISO10646
                   : kOther;
}

TOVRResult TOVRStringISO10646Reader::GetResult(TOVRString& output) {
    TOVRResult status = TOVR_E_FAILURE;
    if (encoding == kUndetermined) {
        tovrstep21::Units units;
        bool const decoded =
            segment != nullptr && tovrstep21::DecodeSegment(segment, std::strlen(segment), units);
        encoding = decoded ? kISO10646 : kOther;
        if (decoded) {
            result = tovrstep21::TextOf(units.data(), units.size());
            status = TOVR_S_SUCCESS;
        }
    }
    output = result;
    return status;
}

int TOVRStringISO10646Reader::GetNumberOfQuadruplets() const {
    if (segment == nullptr) return 0;
    std::size_t const length = std::strlen(segment);
    // A length of 16 gives (16 - 8) / 4 = 2. Below 8 the unsigned subtraction would wrap, hence
    // the test first.
    return length < 8 ? 0 : static_cast<int>((length - 8) / 4);
}

void TOVRStringISO10646Reader::GetQuadrupletAt(int i, char* out) const {
    if (out == nullptr || i < 0 || i >= GetNumberOfQuadruplets()) return;
    std::memcpy(out, segment + 4 * static_cast<std::size_t>(i) + 4, 4);
    out[4] = '\0';
}

unsigned short TOVRStringISO10646Reader::GetUChar(char* quadruplet) {
    if (quadruplet == nullptr) return 0;
    // Five characters are enough to tell four from more. The longer ones go to sscanf, which reads
    // on past the fourth digit, and the cast keeps the low 16 bits: "12345" gives 0x2345.
    std::size_t const n = strnlen(quadruplet, 5);
    if (n > 4) {
        unsigned value = 0;
        return std::sscanf(quadruplet, "%x", &value) == 1 ? static_cast<unsigned short>(value) : 0;
    }
    char four[4] = {};
    std::memcpy(four, quadruplet, n);
    return tovrstep21::ScanQuadruplet(four);
}
