// Numbers read from arbitrary bytes (as UTF-8) by the "C" and a locale's parser, for every
// target, and written back: whatever the "C" parser reads as a number, its "C" text reads back as
// the same number. Rejected texts must throw TOVRException, nothing else.
#include "TOVRException.h"
#include "TOVRNumFormatter.h"
#include "TOVRStrToNumFormatter.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

template <class T>
void ReadBack(TOVRStrToNumFormatter const& parser,
              TOVRResult (TOVRStrToNumFormatter::*parse)(TOVRString const&, T&) const,
              TOVRString const& text, TOVRString (*write)(T)) {
    T value{};
    if ((parser.*parse)(text, value) != TOVR_S_SUCCESS) return;
    T again{};
    Check((parser.*parse)(write(value), again) == TOVR_S_SUCCESS);
    Check(std::memcmp(&value, &again, sizeof value) == 0 || value != value);
}

TOVRString WriteDouble(double v) {
    return TOVRNumFormatter("C").FormatDouble(v);
}
TOVRString WriteInt(int v) {
    return TOVRNumFormatter("C").FormatInt(v);
}
TOVRString WriteULong(unsigned long v) {
    return TOVRNumFormatter("C").FormatDecimal(TOVRString(std::to_string(v).c_str()));
}
TOVRString WriteInt64(long long v) {
    return TOVRNumFormatter("C").FormatInt(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    TOVRString const text(bytes.c_str(), "UTF-8");
    TOVRStrToNumFormatter const c("C");
    ReadBack<double>(c, &TOVRStrToNumFormatter::FormatStrToDouble, text, WriteDouble);
    ReadBack<int>(c, &TOVRStrToNumFormatter::FormatStrToInt32_t, text, WriteInt);
    ReadBack<unsigned long>(c, &TOVRStrToNumFormatter::FormatStrToULong, text, WriteULong);
    ReadBack<long long>(c, &TOVRStrToNumFormatter::FormatStrToInt64_t, text, WriteInt64);
    TOVRStrToNumFormatter const de("de_DE");
    try {
        de.FormatStrToDouble(text);
        de.FormatStrToInt64_t(text);
    } catch (TOVRException const&) {
    }
    // The same bytes as a decimal number text, through "C" and a locale with settings.
    TOVRNumFormatter("C").FormatDecimal(text);
    TOVRNumFormatter("en_US")
        .SetPrecision(TOVRNumFormatter::PrecisionMaxSignificant, 5)
        .FormatDecimal(text);
    return 0;
}
