// The number-syntax parser and the decimal reader on arbitrary bytes: every test at every
// position, the three conversions, and the decimal reader from every start. What the syntax test
// calls a real (without an 'x', which the exponent's integer test allows) the reader reads to its
// end, and to within the double's precision of strtod in the "C" locale.
#include "Gk_StringParser.h"
#include "TOVRFloatUtil.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size > 4096) return 0;
    std::string const bytes(reinterpret_cast<char const*>(data), size);

    // The text as the callers hand it over, and cut without its terminator.
    Gk_StringParser parser(bytes.c_str(), static_cast<int>(size) + 1);
    for (int p = -1; p <= static_cast<int>(size) + 1; ++p) {
        parser.countDigits(p);
        parser.countHexDigits(p);
        parser.isUnsignedInteger(p);
        parser.isInteger(p);
        parser.isReal(p);
    }
    bool const real = parser.isReal(0);
    parser.intValue();
    parser.uIntValue();
    parser.realValue();
    if (size > 0) {
        Gk_StringParser open(bytes.data(), 1);
        open.isReal(0);
        open.intValue();
        open.realValue();
    }

    for (std::size_t start = 0; start <= size; ++start) {
        char const* const text = bytes.c_str() + start;
        char* end = nullptr;
        double const value = TOVRFloatUtil::tovrstrtod(text, &end);
        Check(end >= text && end <= bytes.c_str() + size);
        if (end == text) Check(value == 0.0);
    }

    if (real && bytes.find('x') == std::string::npos && std::strlen(bytes.c_str()) == size) {
        char* end = nullptr;
        double const value = TOVRFloatUtil::tovrstrtod(bytes.c_str(), &end);
        Check(*end == '\0');
        if (bytes.find_first_of("dD") == std::string::npos) {
            static locale_t const c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
            double const expected = strtod_l(bytes.c_str(), nullptr, c);
            if (std::isnormal(expected) && std::isfinite(value))
                Check(std::fabs(value - expected) <= std::fabs(expected) * 1e-13);
        }
    }
    return 0;
}
