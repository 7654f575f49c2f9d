/*
 * Pins down how TOVRRGBColor stores, converts, compares, hashes and prints its channels, and what
 * a new TOVRMaterialAttribute holds. Channels are floats in which 1.0 matches the integer 255, and
 * a negative alpha stands for no alpha. A validity flag is kept beside them: constructors and
 * setters derive it from the channels, but a setter never takes it away again. Most tests build a
 * colour, read it back through the Of helper and compare exact values. The hash tests depend on a
 * process-wide option, so their expected numbers come in two sets.
 */
#include "TOVRRGBColor.h"

#include "DocumentTestSupport.h"
#include "TOVRChildProcess.h"
#include "TOVRDumpedText.h"
#include "TOVRHashOption.h"
#include "TOVRMaterialAttribute.h"
#include "TOVRMemoryManager.h"
#include "TOVRParamName.h"
#include "TOVRStreamFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

using doctest::Narrow;
using tovrtest::Dumped;
using tovrtest::TextSink;

namespace {

// NaN compares false with everything, so it shows which way the range and equality tests fall when
// no comparison holds.
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();

struct Channels {
    float r, g, b, a;
};

// The result starts at zero, so a -1 seen by a test was really written by GetRGBA.
Channels Of(TOVRRGBColor const& color) {
    Channels c{};
    color.GetRGBA(c.r, c.g, c.b, c.a);
    return c;
}

// A colour whose class derives from the colour, to show deletion through the base.
class CountedColor : public TOVRRGBColor {
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the colour.
    explicit CountedColor(int& destroyed) : _destroyed(destroyed) {}
    ~CountedColor() override { ++_destroyed; }

private:
    int& _destroyed;
};

TEST(Color, DefaultIsInvalidWithoutChannels) {
    TOVRRGBColor const color;
    EXPECT_FALSE(color.IsValid());
    Channels const c = Of(color);
    EXPECT_EQ(c.r, -1.0f);
    EXPECT_EQ(c.g, -1.0f);
    EXPECT_EQ(c.b, -1.0f);
    EXPECT_EQ(c.a, -1.0f);
}

TEST(Color, IntegerChannels) {
    TOVRRGBColor const red(255, 0, 0, -1);
    EXPECT_TRUE(red.IsValid());
    Channels c = Of(red);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.a, -1.0f);
    // The alpha alone makes it valid, as the rule says.
    TOVRRGBColor const bright(300, 0, 0, 128);
    EXPECT_TRUE(bright.IsValid());
    // 300 / 255 is about 1.18, and it is stored as it is, without clamping to 1.
    EXPECT_GT(Of(bright).r, 1.0f);
    EXPECT_EQ(Of(bright).a, 128.0f / 255.0f);
    // -255 / 255 is -1, outside the range, and there is no alpha to make the colour valid, unlike
    // the case above.
    TOVRRGBColor const negative(-255, 0, 0, -1);
    EXPECT_FALSE(negative.IsValid());
    EXPECT_EQ(Of(negative).r, -1.0f);
    // The short form is the same.
    short const s255 = 255;
    short const s0 = 0;
    // An alpha of 0 is a real alpha and stays distinct from -1, which means none.
    EXPECT_EQ(Of(TOVRRGBColor(s255, s0, s0, s0)).a, 0.0f);
}

TEST(Color, FloatChannels) {
    // The negative alpha is normalised to -1, while the blue of 2.0 is kept unclamped and makes
    // the colour invalid.
    TOVRRGBColor const color(0.5f, 0.25f, 2.0f, -3.0f);
    EXPECT_FALSE(color.IsValid());
    EXPECT_EQ(Of(color).a, -1.0f);
    EXPECT_EQ(Of(color).b, 2.0f);
    // A NaN alpha counts as no alpha, and the three channels in range then decide validity. A NaN
    // red, below, is stored as NaN and makes the colour invalid.
    TOVRRGBColor const nanAlpha(0.5f, 0.5f, 0.5f, kNaNf);
    EXPECT_EQ(Of(nanAlpha).a, -1.0f);
    EXPECT_TRUE(nanAlpha.IsValid());
    TOVRRGBColor const nanRed(kNaNf, 0.5f, 0.5f, -1.0f);
    EXPECT_FALSE(nanRed.IsValid());
    EXPECT_TRUE(std::isnan(Of(nanRed).r));
    EXPECT_TRUE(TOVRRGBColor(5.0f, 5.0f, 5.0f, 1.0f).IsValid());
    EXPECT_TRUE(TOVRRGBColor(0.0f, 1.0f, 0.0f, -1.0f).IsValid());
}

TEST(Color, SettersNeverMakeAValidColourInvalid) {
    TOVRRGBColor color(0.1f, 0.2f, 0.3f, 0.4f);
    // The three 5s replace the channels although they are out of range, and the flag stays set.
    // The negative alpha means keep, so 0.4 survives.
    float far[4] = {5, 5, 5, -1};
    color.SetRGBA(far);
    EXPECT_TRUE(color.IsValid());
    Channels c = Of(color);
    EXPECT_EQ(c.r, 5.0f);
    EXPECT_EQ(c.a, 0.4f);

    TOVRRGBColor invalid;
    // The flag can go the other way: channels in range make an invalid colour valid, and the NaN
    // alpha leaves the stored -1 alone.
    float inRange[4] = {0.5f, 0.5f, 0.5f, kNaNf};
    invalid.SetRGBA(inRange);
    EXPECT_TRUE(invalid.IsValid());
    EXPECT_EQ(Of(invalid).a, -1.0f);
}

TEST(Color, ShortSettersKeepChannelsGivenAsNegative) {
    TOVRRGBColor color;
    // 51 / 255 is exactly the 0.2 expected below. The alpha of -1 keeps what was stored, here the
    // default -1.
    color.SetRGB(255, 0, 51, -1);
    Channels c = Of(color);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.b, 0.2f);
    EXPECT_EQ(c.a, -1.0f);
    EXPECT_TRUE(color.IsValid());
    color.SetRGB(0, 0, 0, 255);
    EXPECT_EQ(Of(color).a, 1.0f);

    // Red and blue keep their default -1, green becomes 1 and alpha 0. The colour is valid through
    // its alpha, although two channels are still unset.
    short values[4] = {-1, 255, -7, 0};
    TOVRRGBColor kept;
    kept.SetRGBA(values);
    c = Of(kept);
    EXPECT_EQ(c.r, -1.0f);
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_EQ(c.b, -1.0f);
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_TRUE(kept.IsValid());
}

TEST(Color, SetValidityAppliesTheRuleToTheChannels) {
    TOVRRGBColor color;
    color.SetValidity();
    EXPECT_FALSE(color.IsValid());
}

TEST(Color, Getters) {
    TOVRRGBColor const color(0.5f, 1.0f, 0.0f, -1.0f);
    short s[4];
    color.GetRGBA(s);
    // 0.5 * 255 is 127.5 and the fraction is dropped, not rounded.
    EXPECT_EQ(s[0], 127);
    EXPECT_EQ(s[1], 255);
    EXPECT_EQ(s[2], 0);
    // The missing alpha is scaled like the other channels, so the integer form reports it as -255
    // and not as -1.
    EXPECT_EQ(s[3], -255);
    float rgb[3];
    color.GetRGB(rgb);
    EXPECT_EQ(rgb[0], 0.5f);
    float rgba[4];
    color.GetRGBA(rgba);
    EXPECT_EQ(rgba[3], -1.0f);
    // Out of the short range, and NaN.
    TOVRRGBColor const wild(1e6f, -1e6f, kNaNf, 0.5f);
    wild.GetRGBA(s);
    EXPECT_EQ(s[0], 32767);
    EXPECT_EQ(s[1], -32768);
    EXPECT_EQ(s[2], 0);
    EXPECT_EQ(s[3], 127);
}

// Dividing by 255 and multiplying again could land just below the whole number, and dropping the
// fraction would then give v - 1. The loop covers the 256 byte values because such an error would
// touch only some of them.
TEST(Color, EveryByteChannelReadsBackAsItself) {
    for (short v = 0; v <= 255; ++v) {
        short out[4];
        TOVRRGBColor(v, v, v, v).GetRGBA(out);
        EXPECT_EQ(out[0], v);
        EXPECT_EQ(out[3], v);
    }
}

TEST(Color, EqualityIgnoresTheFlagWhileInequalityComparesIt) {
    TOVRRGBColor const a(0.5f, 0.5f, 0.5f, -1.0f);
    // The tolerance per channel is about 0.0001: this difference already counts, while the 0.00009
    // of the next colour does not.
    TOVRRGBColor const b(0.5001f, 0.5f, 0.5f, -1.0f);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    TOVRRGBColor const close(0.50009f, 0.5f, 0.5f, -1.0f);
    EXPECT_TRUE(a == close);
    EXPECT_FALSE(a != close);

    // Same channels, one valid (it was valid before its channels left the range) and one not:
    // both == and !=.
    TOVRRGBColor const invalid(5.0f, 5.0f, 5.0f, -1.0f);
    // Starts with channels in range to get the flag, then moves to the same out-of-range channels
    // as the invalid colour.
    TOVRRGBColor valid(0.1f, 0.1f, 0.1f, -1.0f);
    float channels[4] = {5.0f, 5.0f, 5.0f, -1.0f};
    valid.SetRGBA(channels);
    ASSERT_TRUE(valid.IsValid());
    ASSERT_FALSE(invalid.IsValid());
    EXPECT_TRUE(invalid == valid);
    EXPECT_TRUE(invalid != valid);
    TOVRRGBColor const copy(valid);
    EXPECT_TRUE(copy == valid);
    EXPECT_FALSE(copy != valid);

    // A NaN channel is never equal, and so unequal.
    TOVRRGBColor const nan(kNaNf, 0.0f, 0.0f, -1.0f);
    // Even comparing an object with itself gives false, so the operator has no shortcut for the
    // same address.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
}

// Unlike the setters, assignment can make a valid colour invalid, because the flag is copied with
// the channels.
TEST(Color, AssignmentCopiesChannelsAndFlag) {
    TOVRRGBColor target(0.1f, 0.1f, 0.1f, -1.0f);
    TOVRRGBColor const source;
    target = source;
    EXPECT_FALSE(target.IsValid());
    EXPECT_EQ(Of(target).r, -1.0f);
}

TEST(Color, HashOfTheDefaultColour) {
    TOVRRGBColor const color;
    // The expected number depends on the option in force. 4294967258 is 2^32 - 38, the bit pattern
    // of the int -38.
    if (TOVRHashOption::GetUseStdHash())
        EXPECT_EQ(static_cast<std::uint32_t>(color.hashCode()), 4294967258u);
    else
        EXPECT_EQ(color.hashCode(), 1128636785);
}

TEST(Color, HashOnTheLibrarysOwnTables) {
    TOVR_RUN_IN_CHILD({{"TOVR_USE_STD_HASH", "false"}});
    // The number below holds only for the library's own tables, so the test first makes sure that
    // the setting took effect.
    ASSERT_FALSE(TOVRHashOption::GetUseStdHash());
    EXPECT_EQ(TOVRRGBColor().hashCode(), 1128636785);
}

TEST(Color, HashOfWildChannelsIsDefined) {
    // Beyond the int range and NaN: no undefined conversion (the sanitizer configuration
    // checks).
    TOVRRGBColor const huge(3e9f, 0.0f, 0.0f, -1.0f);
    TOVRRGBColor const nan(kNaNf, 0.0f, 0.0f, -1.0f);
    TOVRRGBColor const low(-3e9f, 0.0f, 0.0f, -1.0f);
    if (TOVRHashOption::GetUseStdHash()) {
        // 3e9 does not fit an int, so the conversion stops at the largest or smallest int, and NaN
        // gives 0. With the own tables only the difference between the two extremes is checked.
        EXPECT_EQ(huge.hashCode(), std::numeric_limits<int>::max());
        EXPECT_EQ(low.hashCode(), std::numeric_limits<int>::min());
        EXPECT_EQ(nan.hashCode(), 0);
    } else {
        EXPECT_NE(huge.hashCode(), low.hashCode());
    }
}

TEST(Color, ColoursInAHashSet) {
    TOVRHashList<TOVRRGBColor> set(12, true);
    EXPECT_TRUE(set.Add(TOVRRGBColor(255, 0, 0, -1)));
    EXPECT_TRUE(set.Add(TOVRRGBColor(0, 255, 0, -1)));
    // The same red built from floats is equal to the one built from integers and must hash alike,
    // so the set refuses it as a duplicate and the count stays at 2.
    EXPECT_FALSE(set.Add(TOVRRGBColor(1.0f, 0.0f, 0.0f, -1.0f)));
    EXPECT_EQ(set.Count(), 2);
    TOVRRGBColor found;
    EXPECT_TRUE(set.Get(TOVRRGBColor(0.0f, 1.0f, 0.0f, -1.0f), found));
    EXPECT_TRUE(found.IsValid());
}

TEST(Color, HexText) {
    EXPECT_EQ(Narrow(TOVRRGBColor::ConvertToHexString(255, 0, 16)), "FF0010");
    EXPECT_EQ(Narrow(TOVRRGBColor::ConvertToHexString(0, 0, 0)), "000000");
    // Two digits are a minimum, not a limit: 256 gives 100, 65535 gives FFFF and 1 gives 01, so
    // the text can be longer than six characters.
    EXPECT_EQ(Narrow(TOVRRGBColor::ConvertToHexString(256, 65535, 1)), "100FFFF01");
}

struct HexCase {
    wchar_t const* text;
    unsigned short r, g, b;
};
void PrintTo(HexCase const& c, std::ostream* os) {
    *os << '"' << Narrow(TOVRString(c.text)) << '"';
}

class HexParsing : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexParsing, ReadsThePieces) {
    // Starting from 1 shows that pieces which cannot be read are set to 0 and not skipped.
    unsigned short r = 1;
    unsigned short g = 1;
    unsigned short b = 1;
    TOVRRGBColor::ConvertRGBToShort(TOVRString(GetParam().text), r, g, b);
    EXPECT_EQ(r, GetParam().r);
    EXPECT_EQ(g, GetParam().g);
    EXPECT_EQ(b, GetParam().b);
    float fr = -1.0f;
    float fg = -1.0f;
    float fb = -1.0f;
    TOVRRGBColor::ConvertRGBToFloat(TOVRString(GetParam().text), fr, fg, fb);
    // The float form is the integer piece divided by 255, again without clamping: a blue of 257
    // gives slightly more than 1.
    EXPECT_EQ(fr, GetParam().r / 255.0f);
    EXPECT_EQ(fb, GetParam().b / 255.0f);
}

// Red and green take two characters each and blue takes the rest, so FF00101 ends in 101, which is
// 257. Only a text of exactly eight characters skips its first two, whatever they are: FF00AA12
// reads as 00, AA, 12, while the ten characters of 0102030405 are read from the start. A # is not
// skipped either and spoils the red piece.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexParsing,
    ::testing::Values(HexCase{L"FF0010", 255, 0, 16}, HexCase{L"0xFF0010", 255, 0, 16},
                      HexCase{L"ff0010", 255, 0, 16}, HexCase{L"FF00AA12", 0, 170, 18},
                      HexCase{L"FF00101", 255, 0, 257}, HexCase{L"", 0, 0, 0},
                      HexCase{L"#FF0010", 0, 240, 16}, HexCase{L"F", 15, 0, 0},
                      HexCase{L"GG0010", 0, 0, 16}, HexCase{L"12345", 18, 52, 5},
                      HexCase{L"\u00e900010", 0, 0, 16}, HexCase{L"zzzzzzzzzzzz", 0, 0, 0},
                      // Far too long: the blue piece saturates and keeps its low 16 bits.
                      HexCase{L"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", 255, 255, 65535},
                      HexCase{L"0102030405", 1, 2, 0x30405 & 0xFFFF}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

TEST(Color, OffsetAndPieces) {
    // GetOffset writes only for eight characters; for seven the caller's value stays, so it has to
    // be initialised before the call.
    int offset = 5;
    TOVRRGBColor::GetOffset(TOVRString(L"1234567"), offset);
    EXPECT_EQ(offset, 5);
    TOVRRGBColor::GetOffset(TOVRString(L"12345678"), offset);
    EXPECT_EQ(offset, 2);
    unsigned short r = 0;
    unsigned short g = 0;
    unsigned short b = 0;
    TOVRRGBColor::GetShortValues(TOVRString(L"xxAABBCC"), 2, r, g, b);
    EXPECT_EQ(r, 0xAA);
    EXPECT_EQ(b, 0xCC);
    // Offsets beyond the text and below 0 read empty pieces.
    TOVRRGBColor::GetShortValues(TOVRString(L"AABBCC"), 40, r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b, 0);
    // The pieces start at -4, -2 and 0. The first two are empty, and blue reads the whole text,
    // 0xAABBCC, of which the low 16 bits 0xBBCC remain.
    TOVRRGBColor::GetShortValues(TOVRString(L"AABBCC"), -4, r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0xBBCC);
}

TEST(Color, DumpWritesTwoDecimalsWhateverTheTrimming) {
    // A negative alpha is left out of the text, while an alpha of 0 is written as a fourth number.
    EXPECT_EQ(Dumped(TOVRRGBColor()), "Color[-1.00;-1.00;-1.00]");
    EXPECT_EQ(Dumped(TOVRRGBColor(255, 0, 0, -1)), "Color[1.00;0.00;0.00]");
    EXPECT_EQ(Dumped(TOVRRGBColor(0, 0, 255, 128)), "Color[0.00;0.00;1.00;0.50]");
    EXPECT_EQ(Dumped(TOVRRGBColor(0.25f, 0.5f, 0.75f, 0.0f)), "Color[0.25;0.50;0.75;0.00]");
}

TEST(Color, DumpRestoresTheFormattersSettings) {
    TextSink sink;
    {
        TOVRStreamFormatter f(&sink);
        static char const format[] = "%.3f";
        f.setDoubleFormat(format);
        // Mode 1 trims the 2.5 printed after the colour, and mode 7 leaves it as 2.500. The colour
        // reads the same both times, so it uses settings of its own and puts the caller's back.
        f.SetTrailingZerosMode(1);
        f << TOVRRGBColor(1.0f, 0.0f, 0.0f, -1.0f) << " " << 2.5;
        EXPECT_EQ(f.getDoubleFormat(), format);
        EXPECT_EQ(f.GetTrailingZerosMode(), 1);
        f.SetTrailingZerosMode(7);
        f << " " << TOVRRGBColor(1.0f, 0.0f, 0.0f, -1.0f) << " " << 2.5;
        EXPECT_EQ(f.GetTrailingZerosMode(), 7);
    }
    EXPECT_EQ(sink.text, "Color[1.00;0.00;0.00] 2.5 Color[1.00;0.00;0.00] 2.500");
}

TEST(Color, DeletedWholeThroughTheBaseAndTheMemoryManager) {
    int destroyed = 0;
    TOVRRGBColor* color = new CountedColor(destroyed);
    // The pointer is passed by reference and set to null after deletion. A count of 1 shows that
    // the derived destructor ran, and a null pointer is accepted.
    DeleteTOVRObject(color);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(destroyed, 1);
    TOVRRGBColor* none = nullptr;
    DeleteTOVRObject(none);
    EXPECT_EQ(none, nullptr);
}

TEST(Material, Defaults) {
    TOVRMaterialAttribute material;
    TOVRString name(L"before");
    material.GetMaterialName(name);
    EXPECT_EQ(Narrow(name), "");
    EXPECT_FALSE(material.m_AmbientColor.IsValid());
    EXPECT_FALSE(material.m_DiffuseColor.IsValid());
    EXPECT_FALSE(material.m_SpecularColor.IsValid());
    EXPECT_FALSE(material.m_EmissiveColor.IsValid());
    EXPECT_EQ(Of(material.m_DiffuseColor).r, -1.0f);
    EXPECT_EQ(material.m_Shininess, -1.0f);
    EXPECT_EQ(material.m_Transparency, -1.0f);
    // This default is -0.1, not the -1 of shininess and transparency, so a comparison with -1 does
    // not recognise it.
    EXPECT_EQ(material.m_Reflectivity, -0.1f);
    EXPECT_EQ(material.m_Flags, 0);
    EXPECT_EQ(material.m_UserData, nullptr);
    // The texture id is a text and the material id a number, though both use -1 as the default.
    EXPECT_EQ(Narrow(material.m_TextureId), "-1");
    EXPECT_EQ(material.m_MaterialId, -1);
    TOVRString steel(L"Steel");
    material.SetMaterialName(steel);
    material.GetMaterialName(name);
    EXPECT_EQ(Narrow(name), "Steel");
}

} // namespace
