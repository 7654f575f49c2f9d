// TOVRRGBColor: the colour value that translators exchange: red, green, blue and an optional
// alpha in single precision, from 0 to 1, with a validity flag, 0..255 and hexadecimal forms,
// a tolerant comparison, a hash for the hash containers and a dump.
#ifndef TOVRRGBCOLOR_H
#define TOVRRGBCOLOR_H

#include "TOVRBaseExport.h"
#include "TOVRHashList.h"
#include "TOVRString.h"

class TOVRStreamFormatter;

// An alpha of -1.0 means the colour has none. The validity rule, applied by every constructor
// and setter after it stores its channels: the colour becomes valid when red, green and blue all
// lie in [0, 1], or when the alpha does. The rule only ever sets the flag: no setter makes a valid
// colour invalid, and (300, 0, 0, 128) is valid through its alpha. Translators rely on exactly
// this rule, odd as it is. Integer channels are 0..255: a value v becomes v / 255.
class TOVRBASE_EXPORT TOVRRGBColor {
public:
    // Channels -1.0, invalid.
    TOVRRGBColor();
    // Red, green, blue = value / 255 (a negative value gives a negative channel); the alpha
    // likewise when 0 or more, else -1.0.
    TOVRRGBColor(short red, short green, short blue, short alpha);
    // The same for int arguments, so that TOVRRGBColor(255, 0, 0, -1) reads as integer channels;
    // each value is taken as a short.
    TOVRRGBColor(int red, int green, int blue, int alpha)
        : TOVRRGBColor(static_cast<short>(red), static_cast<short>(green), static_cast<short>(blue),
                       static_cast<short>(alpha)) {}
    // Red, green, blue as given; the alpha when 0 or more, else (also for NaN) -1.0.
    TOVRRGBColor(float red, float green, float blue, float alpha);
    TOVRRGBColor(TOVRRGBColor const& other) = default;
    TOVRRGBColor& operator=(TOVRRGBColor const& other);

    virtual bool IsValid() const;
    // Red, green, blue = value / 255; the alpha only when the value is 0 or more (else it stays).
    virtual void SetRGB(short red, short green, short blue, short alpha);
    // Each channel = value / 255 when the value is 0 or more; a negative value leaves that
    // channel as it was, red, green and blue included.
    virtual void SetRGBA(short* rgba);
    // Red, green, blue from the first three; the alpha from the fourth only when it is 0 or more.
    virtual void SetRGBA(float* rgba);
    virtual void GetRGBA(float& red, float& green, float& blue, float& alpha) const;
    // Each channel * 255 in single precision, truncated toward zero and held to -32768..32767
    // (an alpha of -1.0 gives -255; a NaN channel gives 0).
    virtual void GetRGBA(short* rgba) const;
    virtual void GetRGB(float* rgb) const;
    virtual void GetRGBA(float* rgba) const;
    // Through a pointer to this class a derived colour is destroyed whole.
    virtual ~TOVRRGBColor();

    // Applies the validity rule to the stored channels.
    void SetValidity();

    // Each of the four channels within 0.0001 (the float difference, compared in double); the
    // flags are not compared. != also compares the flags, so two colours with equal channels
    // and different flags are both == and !=: callers rely on both.
    bool operator==(TOVRRGBColor const& other) const;
    bool operator!=(TOVRRGBColor const& other) const;

    // s = alpha * 17 + (blue * 13 + (green * 7 + red)) in single precision, truncated to an int
    // (held to the int range, NaN as 0); beside the library's own hash tables mixed further. The
    // values are fixed: tables written by older code depend on them.
    int hashCode() const;

    // "%02X%02X%02X": two upper-case digits per channel, more above 255.
    static TOVRString ConvertToHexString(unsigned short red, unsigned short green,
                                         unsigned short blue);
    // A text of exactly 8 units skips its first two (a prefix such as "0x"); red is the next two
    // units, green the two after, blue every unit that is left (so "FF00101" has blue 0x101).
    // Each piece is read as a hexadecimal number up to its first non-digit, 0 without digits,
    // and kept to its low 16 bits. Nothing is reported for a malformed text.
    static void ConvertRGBToShort(TOVRString const& text, unsigned short& red,
                                  unsigned short& green, unsigned short& blue);
    // As ConvertRGBToShort, each value then / 255.
    static void ConvertRGBToFloat(TOVRString const& text, float& red, float& green, float& blue);
    // 2 for a text of exactly 8 units; otherwise offset is left as it is.
    static void GetOffset(TOVRString const& text, int& offset);
    static void GetShortValues(TOVRString const& text, int offset, unsigned short& red,
                               unsigned short& green, unsigned short& blue);

private:
    float _red;
    float _green;
    float _blue;
    float _alpha;
    bool _valid;
};

// "Color[r;g;b]" without an alpha (exactly -1.0), else "Color[r;g;b;a]", each channel as a double
// with two decimals ("Color[-1.00;-1.00;-1.00]") whatever the formatter's trimming of zeros. The
// formatter's double format and trimming are restored as they were.
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRRGBColor const& color);

// Colours are elements of TOVRHashList through their own hash and comparison.
template <>
inline int TOVRHashList<TOVRRGBColor>::GetHashValue(TOVRRGBColor const& key) {
    return key.hashCode();
}
template <>
inline bool TOVRHashList<TOVRRGBColor>::HashEqualFunction(TOVRRGBColor const& a,
                                                          TOVRRGBColor const& b) {
    return a == b;
}

#endif
