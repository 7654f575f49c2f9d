// Texts and numbers from arbitrary bytes (as a broken file hands them to a translator) through
// the document records: unit names and scale factors, hexadecimal colour texts, colour channels,
// layer lists and shell arrays. Nothing may crash, read out of bounds or be undefined; the results
// promised whatever the input are checked.
#include "TOVRLayerFilterC.h"
#include "TOVRRGBColor.h"
#include "TOVRString.h"
#include "TOVRSurfacicShell.h"
#include "TOVRUnit.h"
#include "TOVRUnitValue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool IsUnit(TOVRUnit unit) {
    return unit >= 0 && unit < TOVRUnit_Count;
}

double DoubleAt(std::uint8_t const* data, std::size_t size) {
    double v = 0.0;
    if (size >= sizeof v) std::memcpy(&v, data, sizeof v);
    return v;
}

void Units(TOVRString const& text, double factor, int selector) {
    TOVRUnit unit = static_cast<TOVRUnit>(-7);
    if (TOVRUnitValue::GetUnitFromString(unit, text).IsSuccess()) {
        Check(IsUnit(unit));
        TOVRString name;
        TOVRUnitValue::GetUnitAsString(unit, name);
    } else {
        Check(unit == -7);
    }

    unit = static_cast<TOVRUnit>(-7);
    if (GetUnitFromMeterScaleFactor(factor, unit).IsSuccess())
        Check(IsUnit(unit));
    else
        Check(unit == -7 && factor <= 0.0);

    TOVRUnit const parent = static_cast<TOVRUnit>(selector % 17 - 1);
    TOVRString child(L"x");
    if (!TOVRUnitValue::GetChildUnitFromParentUnitAndScaleFactor(parent, factor, child).IsSuccess())
        Check(child.length() == 0);
    (void)TOVRUnitValue::GetScalingFactor(parent, static_cast<TOVRUnit>(selector / 17 % 17 - 1));
}

void Colours(TOVRString const& text, std::uint8_t const* data, std::size_t size) {
    unsigned short r = 0;
    unsigned short g = 0;
    unsigned short b = 0;
    TOVRRGBColor::ConvertRGBToShort(text, r, g, b);
    float channels[4] = {0, 0, 0, 0};
    if (size > 0) std::memcpy(channels, data, size < sizeof channels ? size : sizeof channels);
    TOVRRGBColor const colour(channels[0], channels[1], channels[2], channels[3]);
    TOVRRGBColor copy;
    copy.SetRGBA(channels);
    short s[4];
    colour.GetRGBA(s);
    (void)colour.hashCode();
    (void)(colour == copy);
    (void)(colour != copy);
}

void Layers(std::uint8_t const* data, std::size_t size, int selector) {
    std::vector<int> layers(size / sizeof(int));
    if (!layers.empty()) std::memcpy(layers.data(), data, layers.size() * sizeof(int));
    int const count = static_cast<int>(layers.size());
    TOVRLayerFilterC filter;
    // Counts outside the list, and a missing list, are what a broken file gives.
    int const asked = selector % 3 == 0 ? -count : count;
    TOVRResult const result = filter.Set(asked, count > 0 ? layers.data() : nullptr,
                                         TOVRString(L"f"), true, TOVRLayerFilterC::eSelectedLayers);
    int n = -1;
    filter.GetNumLayers(n);
    Check(result.IsSuccess() ? n == asked : n == 0);
    int layer = 0;
    Check(!filter.GetLayerAt(n, layer).IsSuccess() && layer == -1);
    TOVRLayerFilterC const copy(filter);
    TOVRLayerFilterC other;
    other = copy;
    other.init(other);
}

void Shells(std::uint8_t const* data, std::size_t size, int selector) {
    std::vector<float> floats(size / sizeof(float) + 1);
    if (size >= sizeof(float))
        std::memcpy(floats.data(), data, size / sizeof(float) * sizeof(float));
    int const items = static_cast<int>(floats.size() / 3);
    TOVRSurfacicShell shell(1, 0, 0);
    int const sign = selector % 2 == 0 ? 1 : -1;
    TOVRResult const result = shell.CopyData(items, floats.data(), sign * items, floats.data(), 0,
                                             nullptr, items, floats.data());
    Check(result.IsSuccess() == (sign > 0 || items == 0));
    int n = 0;
    float* points = nullptr;
    shell.GetPoints(n, points);
    // Again from its own arrays, of the same and of other sizes.
    float* normals = nullptr;
    int normalCount = 0;
    shell.GetNormals(normalCount, normals);
    shell.CopyData(n, points, normalCount, points, 0, nullptr, n > 0 ? n - 1 : 0, normals);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    int const selector = size > 0 ? data[0] : 0;
    std::string const text =
        size > 0 ? std::string(reinterpret_cast<char const*>(data), size) : std::string();
    // The bytes up to the first NUL, read as UTF-8 (what does not decode becomes U+FFFD).
    TOVRString const decoded(text.c_str());
    Units(decoded, DoubleAt(data, size), selector);
    Colours(decoded, data, size);
    Layers(data, size, selector);
    Shells(data, size, selector);
    return 0;
}
