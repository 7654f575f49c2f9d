/*
 * Drives TOVRStreamFormatter against a sink that records each block it receives and counts flushes
 * and closes, so the tests can tell what was written, in how many pieces and when. A shared
 * fixture pairs the two: a test inserts with << and calls Take for the text since the last call.
 * Numbers are printed with an installed printf format, which is checked when it is set, and
 * doubles are then trimmed of trailing zeros. Further tests cover the margin level under several
 * threads, items that carry their own text, and which stream is flushed after a switch or on
 * destruction.
 */
#include "TOVRStreamFormatter.h"
#include "ByteStreamTestSupport.h"
#include "Gk_ROString.h"
#include "Gk_RWString.h"
#include "Gk_String.h"
#include "TOVREventRecorder.h"
#include "TOVRParamName.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class Formatter : public testing::Test {
protected:
    // What was written since the last call.
    std::string Take() {
        std::string text = sink.text;
        sink.text.clear();
        sink.blocks.clear();
        return text;
    }

    // The formatter flushes its stream when it is destroyed, so sink is declared first and
    // outlives f.
    RecordingOutputStream sink;
    TOVRStreamFormatter f{&sink};
};

TEST(FormatterWithoutStream, WritesNothingAndChains) {
    RecordingOutputStream sink;
    {
        TOVRStreamFormatter f(nullptr);
        EXPECT_EQ(&(f << 1.5 << "text" << 'c' << 7 << f.endline << TOVRString("x")
                      << static_cast<void const*>(nullptr) << f.format("%d", 3) << f.define(9L)),
                  &f);
        f.margin->incr();
        f << f.margin << f.space << f.empty;
        EXPECT_EQ(f.getOutputStream(), nullptr);
        // Nothing was kept back for a stream installed later: it gets only what comes after.
        EXPECT_EQ(f.installOutputStream(&sink), nullptr);
        EXPECT_TRUE(sink.blocks.empty());
        f << "after";
    }
    EXPECT_EQ(sink.blocks, (std::vector<std::string>{"after"}));
    // The flush comes from the formatter's destructor at the end of the scope. The sink still
    // belongs to the caller and is not closed.
    EXPECT_EQ(sink.flushes, 1);
    EXPECT_EQ(sink.closes, 0);
}

TEST_F(Formatter, EachDumpIsWrittenAtOnce) {
    f << 12;
    EXPECT_EQ(sink.text, "12");
    f << "ab" << 'c';
    EXPECT_EQ(sink.blocks, (std::vector<std::string>{"12", "ab", "c"}));
}

struct DoubleCase {
    double value;
    char const* text;
};

class DefaultDouble : public Formatter, public testing::WithParamInterface<DoubleCase> {};

// The default format prints 15 significant digits and keeps the point: 1.0 is printed as
// 1.00000000000000 and trimmed to 1.0, and 1e20 loses the zeros in front of E+20. 123456789012345
// uses up all 15 digits before the point, so nothing follows it and no zero is added. INF has no
// point and stays as it is.
TEST_P(DefaultDouble, IsTrimmedToOneDigitAfterThePoint) {
    f << GetParam().value;
    EXPECT_EQ(Take(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DefaultDouble,
    testing::Values(DoubleCase{1.0, "1.0"}, DoubleCase{0.5, "0.5"}, DoubleCase{100.0, "100.0"},
                    DoubleCase{123.456, "123.456"}, DoubleCase{0.0, "0.0"},
                    DoubleCase{-2.5, "-2.5"}, DoubleCase{1e20, "1.0E+20"},
                    DoubleCase{1e-5, "1.0E-05"}, DoubleCase{123456789012345.0, "123456789012345."},
                    DoubleCase{2.0, "2.0"}, DoubleCase{0.25, "0.25"}, DoubleCase{1e100, "1.0E+100"},
                    DoubleCase{1.0 / 3.0, "0.333333333333333"}, DoubleCase{-0.0, "-0.0"},
                    DoubleCase{1.0 / 0.0, "INF"}, DoubleCase{-1.0 / 0.0, "-INF"}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.value); }));

struct FormatCase {
    char const* format;
    double value;
    char const* text;
};

class InstalledDouble : public Formatter, public testing::WithParamInterface<FormatCase> {};

// The exponent is found whatever format is installed: 1.5e20 never loses its exponent's zero.
TEST_P(InstalledDouble, IsTrimmedBeforeItsExponent) {
    // The setter returns the format it replaces, and that pointer must stay usable, as it is
    // installed again below.
    char const* previous = f.setDoubleFormat(GetParam().format);
    EXPECT_STREQ(previous, "%#.15G");
    f << GetParam().value;
    EXPECT_EQ(Take(), GetParam().text);
    f.setDoubleFormat(previous);
    f << 1.0;
    EXPECT_EQ(Take(), "1.0");
}

// In "value %e" the e of the word must not be taken for the exponent: value 1.000000e+01 becomes
// value 1.0e+01. Hexadecimal forms have their exponent at p, so 0x1.800p+0 becomes 0x1.8p+0, while
// 0x1p+0 has no point and is not touched.
INSTANTIATE_TEST_SUITE_P(
    Formats, InstalledDouble,
    testing::Values(FormatCase{"%.2f", 1.0, "1.0"}, FormatCase{"%.2f", 0.5, "0.5"},
                    FormatCase{"%.2f", 100.0, "100.0"}, FormatCase{"%.15g", 1.5e20, "1.5e+20"},
                    FormatCase{"%e", 1.5e20, "1.5e+20"}, FormatCase{"%E", 1e-20, "1.0E-20"},
                    FormatCase{"%#.6g", 2.5e10, "2.5e+10"}, FormatCase{"%.3a", 1.5, "0x1.8p+0"},
                    FormatCase{"%a", 1.0, "0x1p+0"}, FormatCase{"%.1f", 20.0, "20.0"},
                    FormatCase{"value %e", 10.0, "value 1.0e+01"},
                    FormatCase{"%lf", 0.125, "0.125"}, FormatCase{"%08.3f", -1.5, "-001.5"}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.format, c.value); }));

TEST_F(Formatter, TrimmingOffWritesDoublesAsPrinted) {
    f.SetTrailingZerosMode(0);
    f << 1.0;
    EXPECT_EQ(Take(), "1.00000000000000");
    f.SetTrailingZerosRemovalFormat();
    EXPECT_EQ(f.GetTrailingZerosMode(), 1);
    f << 1.0;
    EXPECT_EQ(Take(), "1.0");
}

TEST_F(Formatter, InitializeFormatsRestoresEveryDefault) {
    f.setDoubleFormat("%.1f");
    f.setIntFormat("%5d");
    f.setLongFormat("%lx");
    f.SetTrailingZerosMode(0);
    f.InitializeFormats();
    f << 2.0 << ' ' << 42 << ' ' << 255L;
    EXPECT_EQ(Take(), "2.0 42 255");
}

struct RefusedCase {
    char const* format;
    int which; // 0 int, 1 unsigned, 2 long, 3 unsigned long, 4 double
};

class RefusedFormat : public Formatter, public testing::WithParamInterface<RefusedCase> {};

// A format that does not take exactly one number of its type never reaches printf.
TEST_P(RefusedFormat, KeepsTheInstalledOne) {
    // The recorder has to exist before the setter runs, since the refusal is reported there. Each
    // branch then checks in two ways that the old format survived: the setter returns it, and the
    // next number is printed with it.
    TOVREventRecorder recorder;
    char const* fmt = GetParam().format;
    char const* kept = nullptr;
    switch (GetParam().which) {
    case 0:
        kept = f.setIntFormat(fmt);
        EXPECT_STREQ(kept, "%d");
        f << -3;
        EXPECT_EQ(Take(), "-3");
        break;
    case 1:
        kept = f.setUIntFormat(fmt);
        EXPECT_STREQ(kept, "%u");
        f << 3u;
        EXPECT_EQ(Take(), "3");
        break;
    case 2:
        kept = f.setLongFormat(fmt);
        EXPECT_STREQ(kept, "%ld");
        f << -3L;
        EXPECT_EQ(Take(), "-3");
        break;
    case 3:
        kept = f.setULongFormat(fmt);
        EXPECT_STREQ(kept, "%lu");
        f << 3UL;
        EXPECT_EQ(Take(), "3");
        break;
    default:
        kept = f.setDoubleFormat(fmt);
        EXPECT_STREQ(kept, "%#.15G");
        f << 3.0;
        EXPECT_EQ(Take(), "3.0");
        break;
    }
    ASSERT_EQ(recorder.Count(), 1u) << "a refused format is reported";
    EXPECT_EQ(recorder.Level(0), TOVREventLevel::Error);
    EXPECT_EQ(recorder.Report(0), "Error : TOVRStreamFormatter: a number format that does not "
                                  "hold exactly one conversion of its type was refused\n");
}

// Length modifiers have to match the type, so %ld is refused for an int and %d for a long. A star
// would take a second argument, and %n would write through a pointer. Width and precision are
// limited too: 128 is refused, while WideFormatsAreCutToTheBuffer installs a width of 127 and a
// precision of 126. The width in the last case does not even fit a long, so reading its digits
// must not overflow.
INSTANTIATE_TEST_SUITE_P(
    Formats, RefusedFormat,
    testing::Values(RefusedCase{nullptr, 0}, RefusedCase{"%s", 0}, RefusedCase{"%d %d", 0},
                    RefusedCase{"%ld", 0}, RefusedCase{"%*d", 0}, RefusedCase{"%.*d", 0},
                    RefusedCase{"%n", 0}, RefusedCase{"no number", 0}, RefusedCase{"%", 0},
                    RefusedCase{"%lld", 0}, RefusedCase{"%f", 0}, RefusedCase{"%p", 1},
                    RefusedCase{"%lu", 1}, RefusedCase{"%d", 2}, RefusedCase{"%s", 2},
                    RefusedCase{"%llu", 3}, RefusedCase{"%lu%n", 3}, RefusedCase{"%Lf", 4},
                    RefusedCase{"%d", 4}, RefusedCase{"%f %f", 4}, RefusedCase{"%s", 4},
                    RefusedCase{"", 4}, RefusedCase{"%128d", 0}, RefusedCase{"%.128f", 4},
                    RefusedCase{"%99999999999999999999d", 2}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.format, c.which); }));

TEST_F(Formatter, AcceptedFormatsKeepTheirLiteralText) {
    // %% prints a percent sign and takes no argument, so it does not count as a second conversion.
    f.setIntFormat("[%5d%%]");
    f.setUIntFormat("%X");
    f.setLongFormat("%+ld");
    f.setULongFormat("%#lx");
    f << 42 << ' ' << 255u << ' ' << 7L << ' ' << 255UL;
    EXPECT_EQ(Take(), "[   42%] FF +7 0xff");
}

TEST_F(Formatter, IntegersAreWrittenInFull) {
    f << INT_MIN << ' ' << UINT_MAX << ' ' << LONG_MIN << ' ' << 5000000000UL << ' ' << ULLONG_MAX;
    EXPECT_EQ(Take(), std::to_string(INT_MIN) + " " + std::to_string(UINT_MAX) + " " +
                          std::to_string(LONG_MIN) + " 5000000000 " + std::to_string(ULLONG_MAX));
}

// A width that fits the buffer may still give a text the buffer cuts; it is never written past.
TEST_F(Formatter, WideFormatsAreCutToTheBuffer) {
    // The buffer holds 127 characters and a terminator, so this width just fills it: 126 spaces
    // and the 5.
    f.setIntFormat("%127d");
    f << 5;
    std::string const text = Take();
    EXPECT_EQ(text, std::string(126, ' ') + "5");
    // 1.0 with 100 decimals has 102 characters and is padded on the left to 120. Trimming takes
    // zeros from the end only, so the 18 spaces stay.
    f.setDoubleFormat("%120.100f");
    f << 1.0;
    EXPECT_EQ(Take(), std::string(18, ' ') + "1.0");
    f.setDoubleFormat("%.126f");
    f << 0.5;
    EXPECT_EQ(Take(), "0.5") << "cut to 127 characters, then trimmed";
    // 11 digits, the point and 120 decimals make 132 characters. The cut drops the last five, all
    // of them zeros after the point, so the trimmed value is still right.
    f.setDoubleFormat("%.120f");
    f << 1e10;
    EXPECT_EQ(Take(), "10000000000.0");
}

TEST_F(Formatter, PointersAreHexadecimalAndNullIsNULL) {
    int target = 0;
    void const* p = &target;
    char expected[32];
    std::snprintf(expected, sizeof expected, "0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(p));
    f << p;
    EXPECT_EQ(Take(), expected);
    f << static_cast<void const*>(nullptr);
    EXPECT_EQ(Take(), "NULL");
    // dump prints a null pointer as a number, 0x0, whereas << and the items from define write
    // NULL.
    f.dump(static_cast<void const*>(nullptr));
    EXPECT_EQ(Take(), "0x0");
    f << f.define(p) << f.refer(p) << f.define(static_cast<void const*>(nullptr));
    EXPECT_EQ(Take(), std::string(expected) + expected + "NULL");
    f << f.define(42L) << ' ' << f.refer(-7L);
    EXPECT_EQ(Take(), "42 -7");
}

TEST_F(Formatter, ItemsWriteThemselves) {
    f << "a" << f.space << "b" << f.empty << f.endline;
    EXPECT_EQ(Take(), "a b\n");
    TOVRStreamFormatter::TOVRStreamFormatterObjectHandle item(
        new TOVRStreamFormatter::TOVRStreamFormatterObject("plain"));
    // A null item pointer writes nothing, and the chain goes on.
    f << item << static_cast<TOVRStreamFormatter::TOVRStreamFormatterObject const*>(nullptr);
    EXPECT_EQ(Take(), "plain");
}

TEST_F(Formatter, MarginWritesFourSpacesPerLevel) {
    f << f.margin;
    EXPECT_EQ(Take(), "");
    f.margin->incr();
    f.margin->incr();
    f << f.margin << "x";
    EXPECT_EQ(Take(), "        x");
    f.margin->decr();
    f << f.margin;
    EXPECT_EQ(Take(), "    ");
}

// Enough threads and steps, started together, that a plain counter loses some of them.
TEST(FormatterMargin, LevelIsSharedSafelyBetweenThreads) {
    constexpr int kThreads = 8;
    constexpr int kSteps = 200000;
    TOVRStreamFormatter f(nullptr);
    RunTogether(kThreads, [&f] {
        for (int i = 0; i < kSteps; ++i)
            f.margin->incr();
    });
    EXPECT_EQ(f.margin->getLevel(), static_cast<long>(kThreads) * kSteps);
    // Each step goes down, up and down, one level down in all, so 1,600,000 steps bring the level
    // back to 0 while both operations compete.
    RunTogether(kThreads, [&f] {
        for (int i = 0; i < kSteps; ++i) {
            f.margin->decr();
            f.margin->incr();
            f.margin->decr();
        }
    });
    EXPECT_EQ(f.margin->getLevel(), 0);
}

// Each item shows the text it was made with, whatever is formatted after it.
TEST_F(Formatter, FormatItemsOwnTheirText) {
    // Both items are made before either is written. With a buffer shared between them, the first
    // would show the text of the second.
    auto first = f.format("%d-%s", 1, "one");
    auto second = f.format("%05.1f", 2.25);
    f << first << ' ' << second;
    EXPECT_EQ(Take(), "1-one 002.2");
    f << f.format(nullptr);
    EXPECT_EQ(Take(), "");
    // An item holds at most 511 characters; a longer text is cut, not refused.
    std::string const longText(600, 'z');
    f << f.format("%s", longText.c_str());
    EXPECT_EQ(Take(), longText.substr(0, 511));
}

TEST_F(Formatter, TextsAreWrittenAsAscii) {
    // Each character outside ASCII becomes one 0x1A byte, so the count of characters is kept.
    f << TOVRString("plain") << TOVRString("") << TOVRString(L"\u00e9t\u00e9");
    EXPECT_EQ(Take(), "plain\x1At\x1A");
    // A null pointer and an empty text do not cause even an empty block; Take cleared the list
    // just before.
    f << static_cast<char const*>(nullptr) << "";
    EXPECT_TRUE(sink.blocks.empty());
}

TEST_F(Formatter, NarrowStringsAreWrittenWithinTheirLength) {
    f << Gk_String("text") << '|' << Gk_String() << '|' << Gk_String("bytes", 5) << '|';
    // Built by append alone, this string has no terminator, so the formatter has to go by the
    // length and not look for a NUL.
    Gk_String unterminated;
    unterminated.append('x');
    unterminated.append('y');
    f << unterminated;
    EXPECT_EQ(Take(), "text||bytes|xy");
    Gk_ROString const view("view");
    Gk_RWString const rw = Gk_String("rw").rwString();
    f << view << ' ' << rw << ' ' << Gk_ROString();
    EXPECT_EQ(Take(), "view rw ");
}

TEST_F(Formatter, ResultsAreWrittenAsTheirCode) {
    f << TOVRResult(TOVR_E_INVALID_ARGUMENT) << ' ' << TOVRResult(TOVR_S_SUCCESS);
    EXPECT_EQ(Take(), "16777227 0");
}

TEST(FormatterStream, DestructionFlushesWithoutClosing) {
    RecordingOutputStream sink;
    {
        TOVRStreamFormatter f(&sink);
        f << "report" << f.endline;
        EXPECT_EQ(sink.flushes, 0);
    }
    EXPECT_EQ(sink.flushes, 1);
    EXPECT_EQ(sink.closes, 0);
    EXPECT_EQ(sink.text, "report\n");
}

TEST(FormatterStream, InstallOutputStreamSwitchesAndReturnsThePrevious) {
    RecordingOutputStream first;
    RecordingOutputStream second;
    {
        TOVRStreamFormatter f(&first);
        f << "a";
        EXPECT_EQ(f.installOutputStream(&second), &first);
        f << "b";
        EXPECT_EQ(f.installOutputStream(nullptr), &second);
        f << "c";
        EXPECT_EQ(f.installOutputStream(&second), nullptr);
    }
    EXPECT_EQ(first.text, "a");
    EXPECT_EQ(second.text, "b");
    // Switching away does not flush, as first shows. The one flush of second comes from the
    // destructor, which acts on the stream installed last. The c inserted while no stream was
    // installed is lost.
    EXPECT_EQ(first.flushes, 0);
    EXPECT_EQ(second.flushes, 1);
}

TEST_F(Formatter, TrimStepsOnTheirOwn) {
    char out[32];
    char in[] = "12.50000";
    EXPECT_EQ(f.TruncateTrailingZeroesKeepingDecimalAndOneZero(in, out), TOVR_S_SUCCESS);
    EXPECT_STREQ(out, "12.5");
    char zeros[] = "7.000";
    f.TruncateTrailingZeroesKeepingDecimalAndOneZero(zeros, out);
    EXPECT_STREQ(out, "7.0");
    // Without a point the zeros are digits of the value: cutting 700 would make it 7.
    char whole[] = "700";
    f.TruncateTrailingZeroesKeepingDecimalAndOneZero(whole, out);
    EXPECT_STREQ(out, "700");
    EXPECT_EQ(f.TruncateTrailingZeroesKeepingDecimalAndOneZero(nullptr, out),
              TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(f.TruncateTrailingZeroesKeepingDecimalAndOneZero(in, nullptr),
              TOVR_E_INVALID_ARGUMENT);

    // The steps below work on the text that the last number left in the formatter's buffer.
    // Trimming is turned off so that it is still as printed: 1.00000000000000E+20 is split in
    // front of the E.
    f.SetTrailingZerosMode(0);
    f << 1e20;
    char base[128];
    char exponent[128];
    EXPECT_TRUE(f.SeparateBaseAndExpPart(base, exponent));
    EXPECT_STREQ(base, "1.00000000000000");
    EXPECT_STREQ(exponent, "E+20");
    f << 2.0;
    EXPECT_FALSE(f.SeparateBaseAndExpPart(base, exponent));
    EXPECT_STREQ(exponent, "");
    EXPECT_FALSE(f.SeparateBaseAndExpPart(nullptr, exponent));
    // This one trims the buffer itself, where 2.00000000000000 still stands after the split calls.
    f.KeepDecimalAndOneZeroForTrailingZeros();
    EXPECT_STREQ(f.getBuffer(), "2.0");
}

TEST_F(Formatter, CharactersAreWrittenAsThemselves) {
    // No character is escaped, and the NUL is written as a byte like the others, so the expected
    // string is given its length.
    f << 'a' << '<' << '\0' << '&';
    EXPECT_EQ(Take(), std::string("a<\0&", 4));
}

} // namespace
