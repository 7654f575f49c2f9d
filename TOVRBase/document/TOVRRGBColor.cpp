/*
 * Keeps a colour as four float channels, nominally 0 to 1, with -1.0 for a channel not given, and
 * converts it to and from bytes, hexadecimal text and stream output. Constructors and setters
 * store the channels and then call SetValidity, which must come last because it judges the stored
 * values. The hexadecimal helpers work on plain numbers and touch no colour object:
 * ConvertRGBToFloat goes through ConvertRGBToShort, which finds where the digits start and then
 * cuts out three pieces.
 */
#include "TOVRRGBColor.h"

#include "TOVRCLocale.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringAsciiCharUtil.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool InUnitRange(float channel) {
    return channel >= 0.0f && channel <= 1.0f;
}

// 255 gives 1.0 and 128 about 0.502. The input is not limited: 300 gives about 1.18, which
// InUnitRange then rejects.
float FromByte(short value) {
    return static_cast<float>(value) / 255.0f;
}

// A piece of a hexadecimal colour text as strtol reads it after "0X": up to the first character
// that is no digit, 0 without digits; the low 16 bits are kept. Characters beyond US-ASCII become
// '_', which ends the number.
unsigned short ParseHexPiece(TOVRString const& piece) {
    // The prefix also stops strtol from accepting a sign or leading space: "-1" becomes "0X-1",
    // which reads as 0.
    TOVRStringAsciiCharUtil const ascii(TOVRString(L"0X") + piece, true, '_');
    char const* const text = ascii;
    if (text == nullptr) return 0;
    long const value = strtol_l(text, nullptr, 16, TOVRCLocale());
    return static_cast<unsigned short>(static_cast<unsigned long>(value) & 0xFFFFu);
}

// The tolerance is far below one byte step (1/255, about 0.0039), so neighbouring byte values stay
// distinct. A NaN channel agrees with nothing, itself included.
bool ChannelsAgree(float a, float b) {
    return static_cast<double>(std::fabs(a - b)) < 0.0001;
}

} // namespace

TOVRRGBColor::TOVRRGBColor()
    : _red(-1.0f), _green(-1.0f), _blue(-1.0f), _alpha(-1.0f), _valid(false) {}

// A negative alpha means "no alpha" and is stored as exactly -1.0, the value the stream operator
// looks for.
TOVRRGBColor::TOVRRGBColor(short red, short green, short blue, short alpha)
    : _red(FromByte(red)), _green(FromByte(green)), _blue(FromByte(blue)),
      _alpha(alpha >= 0 ? FromByte(alpha) : -1.0f), _valid(false) {
    SetValidity();
}

TOVRRGBColor::TOVRRGBColor(float red, float green, float blue, float alpha)
    : _red(red), _green(green), _blue(blue), _alpha(alpha >= 0.0f ? alpha : -1.0f), _valid(false) {
    SetValidity();
}

TOVRRGBColor& TOVRRGBColor::operator=(TOVRRGBColor const& other) {
    _red = other._red;
    _green = other._green;
    _blue = other._blue;
    _alpha = other._alpha;
    _valid = other._valid;
    return *this;
}

TOVRRGBColor::~TOVRRGBColor() = default;

// Alpha within range is enough by itself: channels of -1.0 with alpha 0.5 count as valid. The flag
// is only ever raised here, so the constructors must start it at false.
void TOVRRGBColor::SetValidity() {
    if ((InUnitRange(_red) && InUnitRange(_green) && InUnitRange(_blue)) || InUnitRange(_alpha))
        _valid = true;
}

bool TOVRRGBColor::IsValid() const {
    return _valid;
}

void TOVRRGBColor::SetRGB(short red, short green, short blue, short alpha) {
    _red = FromByte(red);
    _green = FromByte(green);
    _blue = FromByte(blue);
    // A negative alpha keeps the alpha already stored, whereas the constructor replaces it with
    // -1.0.
    if (alpha >= 0) _alpha = FromByte(alpha);
    SetValidity();
}

void TOVRRGBColor::SetRGBA(short* rgba) {
    float* const channels[4] = {&_red, &_green, &_blue, &_alpha};
    for (int i = 0; i < 4; ++i) {
        // Any negative entry leaves its channel alone, so {-1, -1, -1, 128} changes only the
        // alpha.
        if (rgba[i] >= 0) *channels[i] = FromByte(rgba[i]);
    }
    SetValidity();
}

void TOVRRGBColor::SetRGBA(float* rgba) {
    _red = rgba[0];
    _green = rgba[1];
    _blue = rgba[2];
    // Only alpha has this guard; in the float form negative red, green and blue are stored as
    // given.
    if (rgba[3] >= 0.0f) _alpha = rgba[3];
    SetValidity();
}

void TOVRRGBColor::GetRGBA(float& red, float& green, float& blue, float& alpha) const {
    red = _red;
    green = _green;
    blue = _blue;
    alpha = _alpha;
}

void TOVRRGBColor::GetRGBA(short* rgba) const {
    float const channels[4] = {_red, _green, _blue, _alpha};
    for (int i = 0; i < 4; ++i) {
        // Fractions are cut off, not rounded: 0.5 gives 127.5 and so 127. A channel not given,
        // -1.0, comes out as -255, which SetRGBA(short*) skips as negative.
        float const scaled = std::trunc(channels[i] * 255.0f);
        // Converting a float that does not fit a short is undefined, so NaN becomes 0 and the rest
        // is held to the limits: a channel of 200.0 scales to 51000 and returns 32767.
        if (std::isnan(scaled))
            rgba[i] = 0;
        else if (scaled <= -32768.0f)
            rgba[i] = -32768;
        else if (scaled >= 32767.0f)
            rgba[i] = 32767;
        else
            rgba[i] = static_cast<short>(scaled);
    }
}

void TOVRRGBColor::GetRGB(float* rgb) const {
    rgb[0] = _red;
    rgb[1] = _green;
    rgb[2] = _blue;
}

void TOVRRGBColor::GetRGBA(float* rgba) const {
    GetRGB(rgba);
    rgba[3] = _alpha;
}

bool TOVRRGBColor::operator==(TOVRRGBColor const& other) const {
    return ChannelsAgree(_red, other._red) && ChannelsAgree(_green, other._green) &&
           ChannelsAgree(_blue, other._blue) && ChannelsAgree(_alpha, other._alpha);
}

bool TOVRRGBColor::operator!=(TOVRRGBColor const& other) const {
    // The validity flags are compared first, so colours with equal channels still differ here when
    // only one is valid; operator== looks at the channels alone.
    return _valid != other._valid || !(*this == other);
}

int TOVRRGBColor::hashCode() const {
    // The different weights make the channel order count: red alone at 1.0 adds 1, blue alone 13.
    // The default colour, all -1.0, sums to -38.
    float const s = _alpha * 17.0f + (_blue * 13.0f + (_green * 7.0f + _red));
    // The conversion of a float outside the int range is undefined: hold it to the range.
    int h = 0;
    if (std::isnan(s))
        h = 0;
    else if (s <= static_cast<float>(INT_MIN))
        h = INT_MIN;
    else if (s >= static_cast<float>(INT_MAX))
        h = INT_MAX;
    else
        h = static_cast<int>(s);
    if (TOVRHashOption::GetUseStdHash()) return h;
    return TOVRHashFunctions::IntegerMix(h);
}

TOVRString TOVRRGBColor::ConvertToHexString(unsigned short red, unsigned short green,
                                            unsigned short blue) {
    char text[16];
    // Two digits are a minimum, not a limit: 255, 128, 0 gives "FF8000", but a value above 255
    // takes three or four. The longest text, 12 digits and the terminator, fits the buffer.
    std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<unsigned int>(red),
                  static_cast<unsigned int>(green), static_cast<unsigned int>(blue));
    return TOVRString(text);
}

void TOVRRGBColor::ConvertRGBToShort(TOVRString const& text, unsigned short& red,
                                     unsigned short& green, unsigned short& blue) {
    // Must start at 0, since GetOffset writes only when it finds a longer text.
    int offset = 0;
    GetOffset(text, offset);
    GetShortValues(text, offset, red, green, blue);
}

void TOVRRGBColor::ConvertRGBToFloat(TOVRString const& text, float& red, float& green,
                                     float& blue) {
    unsigned short r = 0;
    unsigned short g = 0;
    unsigned short b = 0;
    ConvertRGBToShort(text, r, g, b);
    // Pieces can exceed 255, so a result above 1.0 is possible; "FF8000" gives 1.0, about 0.502
    // and 0.
    red = static_cast<float>(r) / 255.0f;
    green = static_cast<float>(g) / 255.0f;
    blue = static_cast<float>(b) / 255.0f;
}

void TOVRRGBColor::GetOffset(TOVRString const& text, int& offset) {
    // The length alone decides; the two skipped characters are not examined. "0xFF8000" starts at
    // 2, "FF8000" at 0.
    if (text.length() == 8) offset = 2;
}

void TOVRRGBColor::GetShortValues(TOVRString const& text, int offset, unsigned short& red,
                                  unsigned short& green, unsigned short& blue) {
    // A piece outside the text is the empty text, as substring gives it, and reads as 0.
    red = ParseHexPiece(text.substring(offset, offset + 2));
    green = ParseHexPiece(text.substring(offset + 2, offset + 4));
    // Blue takes the whole rest of the text, not just two digits: in "FF8000A" it reads "00A",
    // which is 10.
    blue = ParseHexPiece(text.substring(offset + 4));
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRRGBColor const& color) {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    color.GetRGBA(red, green, blue, alpha);
    // Two decimals as written, "-1.00" not "-1.0": the trimming of trailing zeros is off while
    // the colour is written, and both settings go back to what they were.
    char const* const format = f.setDoubleFormat("%.2f");
    int const trimming = f.GetTrailingZerosMode();
    f.SetTrailingZerosMode(0);
    f << "Color[" << static_cast<double>(red) << ";" << static_cast<double>(green) << ";"
      << static_cast<double>(blue);
    // An exact comparison works because a missing alpha is stored as this very constant. Without
    // alpha the text is like "Color[1.00;0.50;0.00]"; with it a fourth number follows.
    if (alpha == -1.0f)
        f << "]";
    else
        f << ";" << static_cast<double>(alpha) << "]";
    f.SetTrailingZerosMode(trimming);
    f.setDoubleFormat(format);
    return f;
}
