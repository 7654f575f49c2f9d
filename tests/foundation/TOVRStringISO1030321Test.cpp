// The ISO 10303-21 string escapes: the reader's escapes, line breaks and the point where
// decoding stops, characters beyond US-ASCII around escapes, long strings; the writer's segments;
// and the single-escape readers and the segment writer.
#include "TOVRStringISO1030321Reader.h"
#include "TOVRStringISO1030321Writer.h"
#include "TOVRStringISO10646Reader.h"
#include "TOVRStringISO10646Writer.h"
#include "TOVRStringISO8859Reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

TOVRString U8(std::string const& utf8) {
    return TOVRString(utf8.c_str(), "UTF-8");
}

std::string Utf8(TOVRString const& text) {
    int const size = text.getConvertToUTF8Size();
    // Even an empty text needs room for its terminator, so a size below 1 means there is nothing
    // to convert. The marker keeps that case from passing for an empty text.
    if (size < 1) return "<none>";
    std::vector<char> buffer(static_cast<std::size_t>(size));
    EXPECT_EQ(text.convertToUTF8(buffer.data(), size), TOVR_S_SUCCESS);
    return buffer.data();
}

std::string Read(char const* input, bool lineBreaks = false) {
    TOVRStringISO1030321Reader reader;
    // The marker text shows that a conversion replaces the output even when the input is empty or
    // null.
    TOVRString out(L"unchanged");
    EXPECT_EQ(reader.ConvertFromASCII(input, out, lineBreaks), TOVR_S_SUCCESS);
    return Utf8(out);
}

std::string Write(TOVRString const& text) {
    TOVRStringISO1030321Writer writer;
    char const* out = "unchanged";
    EXPECT_EQ(writer.ConvertToASCII(text, out), TOVR_S_SUCCESS);
    // The characters belong to the writer, which dies on return, so they are copied into the
    // result first. Null gets a marker, because a std::string must not be built from a null
    // pointer.
    return out == nullptr ? "<null>" : out;
}

} // namespace

// The S escape adds 0x80 to the character after it: 'a' is 0x61 and gives 0xE1. The X escape takes
// two hexadecimal digits. An X2 segment holds UTF-16 units of four digits each, so D83D and DE00
// combine to 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600. A zero unit adds nothing to the text.
TEST(TOVRStringISO1030321Reader, DecodesEachEscape) {
    struct Case {
        char const* input;
        char const* expected;
    } const cases[] = {
        {"A\\X\\E9B", "A\u00E9B"},
        {"A\\S\\aB", "A\u00E1B"},
        {"\\S\\ ", "\u00A0"},
        {"\\X2\\00E900E8\\X0\\", "\u00E9\u00E8"},
        {"\\X2\\0000\\X0\\", ""},
        {"\\X2\\D83DDE00\\X0\\!", "\U0001F600!"},
        {"\\X\\e9\\X\\4a", "\u00E9J"},
        // Several kinds, left to right.
        {"\\S\\a-\\X\\E9-\\X2\\00E8\\X0\\-z", "\u00E1-\u00E9-\u00E8-z"},
        // What strtoul cannot read gives nothing; a negative number no code point.
        {"a\\X\\ZZb", "ab"},
        {"a\\X\\-1b", "a\uFFFDb"},
        // Not escapes of this reader: they pass as they are.
        {"\\PA\\it''s\\\\\\X4\\0001F600\\X0\\", "\\PA\\it''s\\\\\\X4\\0001F600\\X0\\"},
        {"plain", "plain"},
        {"", ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Read(c.input), c.expected) << c.input;
}

TEST(TOVRStringISO1030321Reader, LineBreaksStayEscapedUnlessAskedFor) {
    // By default the escapes for 0D and 0A stay exactly as written, including the case of their
    // digits, and do not stop the decoding of the escapes around them.
    EXPECT_EQ(Read("a\\X\\0Db\\X\\0A"), "a\\X\\0Db\\X\\0A");
    EXPECT_EQ(Read("\\S\\a\\X\\0D\\X\\E9\\X\\0a"), "\u00E1\\X\\0D\u00E9\\X\\0a");
    EXPECT_EQ(Read("a\\X\\0Db\\X\\0A", true), "a\rb\n");
    EXPECT_EQ(Read("\\X2\\00E9\\X0\\\\X\\0D", true), "\u00E9\r");
}

// What was decoded before the bad escape is kept, and all that follows is appended raw, even
// escapes that would be valid by themselves, such as the final one in the first case. The
// conversion still reports success, as Read checks, so a caller cannot tell from the result code
// that decoding stopped early.
TEST(TOVRStringISO1030321Reader, StopsAtAnEscapeThatCannotBeDecoded) {
    struct Case {
        char const* input;
        char const* expected;
    } const cases[] = {
        // No whole quadruplet, or no closing "\X0\": the rest stays as it was read.
        {"\\X\\E9x\\X2\\\\X0\\y\\S\\a", "\u00E9x\\X2\\\\X0\\y\\S\\a"},
        {"\\S\\az\\X2\\00E9", "\u00E1z\\X2\\00E9"},
        {"\\X2\\00E9\\X0\\\\X2\\00E\\X0\\\\S\\a", "\u00E9\\X2\\00E\\X0\\\\S\\a"},
        // The two delimiters overlap.
        {"\\X2\\X0\\", "\\X2\\X0\\"},
        // "\S\" at the very end has no character to take.
        {"\\X\\41\\S\\", "A\\S\\"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Read(c.input), c.expected) << c.input;
}

TEST(TOVRStringISO1030321Reader, KeepsCharactersBeyondUSAsciiAfterAnEscape) {
    // The input is read in the default code page, whatever it is; after the escapes its
    // characters stay what that code page made of them, not U+001A.
    std::string const tail = "\xC3\xA9\xE2\x82\xAC";
    // A null encoding name selects the default code page, the same one the reader uses, so the
    // expected text is right wherever the test runs.
    TOVRString const decodedTail(tail.c_str(), nullptr);
    std::string const input = "\\X\\41" + tail + "\\S\\a" + tail;
    TOVRStringISO1030321Reader reader;
    TOVRString out;
    reader.ConvertFromASCII(input.c_str(), out, false);
    EXPECT_EQ(Utf8(out), "A" + Utf8(decodedTail) + "\u00E1" + Utf8(decodedTail));
    EXPECT_EQ(out.indexOf(static_cast<unsigned short>(0x1A)), -1);
    // "\S\" before such a character is no 7-bit escape: it stops decoding and keeps it.
    std::string const odd = "\\S\\" + tail + "\\X\\41";
    reader.ConvertFromASCII(odd.c_str(), out, false);
    // Nothing of this input is decoded, not even the valid escape at its end, so the result equals
    // the whole input read in the default code page.
    EXPECT_EQ(Utf8(out), Utf8(TOVRString(odd.c_str(), nullptr)));
}

TEST(TOVRStringISO1030321Reader, DecodesLongStringsInOnePass) {
    // Half a million escapes: a decoder that recursed per escape would run out of stack.
    std::string input;
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        input += "\\X\\E9\\S\\a\\X2\\00E800E8\\X0\\z";
        expected += "\u00E9\u00E1\u00E8\u00E8z";
    }
    EXPECT_EQ(Read(input.c_str()), expected);
}

TEST(TOVRStringISO1030321Reader, DecodesRunsAndSegmentsOfAnyLength) {
    // Longer than any buffer a decoder would fill at a time, on either side of escapes.
    std::string const run(50001, 'r');
    std::string segment = "\\X2\\";
    std::string units;
    for (int i = 0; i < 20001; ++i) {
        segment += "00E9";
        units += "\u00E9";
    }
    segment += "\\X0\\";
    EXPECT_EQ(Read((run + segment + run).c_str()), run + units + run);
    EXPECT_EQ(Read((segment + "\\S\\a" + run + "\\X\\0D").c_str(), true),
              units + "\u00E1" + run + "\r");
    // Decoding stops at an unclosed segment after a long run: the long rest stays as it is.
    std::string const unclosed = run + "\\X\\E9" + run + "\\X2\\00E9" + run;
    EXPECT_EQ(Read(unclosed.c_str()), run + "\u00E9" + run + "\\X2\\00E9" + run);
}

namespace {

// Shows the owned string.
class OwningReader : public TOVRStringISO1030321Reader {
public:
    // Gives access to the reader's protected string. It is the reader's own and is replaced by the
    // next conversion, so the pointer is not to be kept.
    char const* Owned() const { return usAsciiString; }
    // Converts the owned string from position k on, an input that lies in it.
    void ConvertOwnTail(std::size_t k, TOVRString& out) {
        // The input lies inside the very string that this conversion replaces, so the reader has
        // to copy it before it frees or overwrites the old one.
        ConvertFromASCII(usAsciiString + k, out, false);
    }
};

} // namespace

TEST(TOVRStringISO1030321Reader, OwnedStringIsACopyOfEachInput) {
    OwningReader reader;
    TOVRString out;
    // The lengths fall, rise and fall again down to zero. A reader that reuses its storage must
    // therefore end a shorter string anew and make room for a longer one.
    std::string const inputs[] = {std::string(3000, 'a') + "\\X\\E9",
                                  std::string(2000, 'b'),
                                  "short",
                                  std::string(9000, 'c'),
                                  std::string(8999, 'd'),
                                  ""};
    for (std::string const& input : inputs) {
        reader.ConvertFromASCII(input.c_str(), out, false);
        ASSERT_NE(reader.Owned(), input.c_str());
        EXPECT_EQ(std::string(reader.Owned()), input);
    }
    reader.ConvertFromASCII("0123\\S\\a56789", out, false);
    // Position 4 skips "0123", so the new input begins at the escape.
    reader.ConvertOwnTail(4, out);
    EXPECT_EQ(std::string(reader.Owned()), "\\S\\a56789");
    EXPECT_EQ(Utf8(out), "\u00E156789");
    reader.ConvertFromASCII(nullptr, out, false);
    // Null input leaves no owned string at all, while the empty input above left an empty one.
    EXPECT_EQ(reader.Owned(), nullptr);
}

TEST(TOVRStringISO1030321Reader, NullInputGivesTheEmptyText) {
    EXPECT_EQ(Read(nullptr), "");
}

TEST(TOVRStringISO1030321Writer, EncodesRunsBeyondUSAscii) {
    EXPECT_EQ(Write(U8("\u00E9x")), "\\X2\\00E9\\X0\\x");
    // Neighbouring characters beyond US-ASCII share one segment, and the next US-ASCII character
    // closes it, so this text needs two segments. A character above U+FFFF is written as its two
    // surrogate units, as in the next check.
    EXPECT_EQ(Write(U8("a\u00E9\u00E8b\u00FF")), "a\\X2\\00E900E8\\X0\\b\\X2\\00FF\\X0\\");
    EXPECT_EQ(Write(U8("\U0001F600")), "\\X2\\D83DDE00\\X0\\");
    // US-ASCII text stays as it is: apostrophes and backslashes are not doubled.
    EXPECT_EQ(Write(U8("it's a\\b")), "it's a\\b");
    // An empty text gives a null pointer and not an empty string, so callers have to test the
    // result before using it.
    EXPECT_EQ(Write(TOVRString()), "<null>");
    EXPECT_EQ(Write(TOVRString(static_cast<void*>(nullptr))), "<null>");
}

TEST(TOVRStringISO1030321Writer, EachConversionReplacesTheOwnedString) {
    TOVRStringISO1030321Writer writer;
    char const* first = nullptr;
    char const* second = nullptr;
    writer.ConvertToASCII(U8("\u00E9"), first);
    // From here on the pointer in first is not looked at again, since this call replaces the
    // string it pointed to.
    writer.ConvertToASCII(U8("plain"), second);
    EXPECT_STREQ(second, "plain");
    writer.ConvertToASCII(TOVRString(), second);
    EXPECT_EQ(second, nullptr);
}

TEST(TOVRStringISO1030321, WriterAndReaderRoundTrip) {
    // The fixed seed gives the same 200 texts on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> code_points;
        for (int i = rng() % 40; i > 0; --i) {
            int cp;
            // The ranges are the letters a to z, 0x80 to 0x7FF, 0x10000 to 0x1FFFE and 0xE000 to
            // 0xEFFF. They leave out zero, which would end the text, and lone surrogates. They
            // also leave out the backslash: the writer does not escape it, so a text that itself
            // looks like an escape would not survive the round trip.
            switch (rng() % 4) {
            case 0:
                cp = 'a' + static_cast<int>(rng() % 26);
                break;
            case 1:
                cp = 0x80 + static_cast<int>(rng() % 0x780);
                break;
            case 2:
                cp = 0x10000 + static_cast<int>(rng() % 0xFFFF);
                break;
            default:
                cp = 0xE000 + static_cast<int>(rng() % 0x1000);
            }
            code_points.push_back(cp);
        }
        // The constructor takes no length, so the code points need a closing zero.
        code_points.push_back(0);
        TOVRString const text(code_points.data());
        TOVRStringISO1030321Writer writer;
        char const* encoded = nullptr;
        writer.ConvertToASCII(text, encoded);
        TOVRStringISO1030321Reader reader;
        TOVRString back;
        // A round can draw no characters at all. The writer then gives null, which the reader
        // turns back into the empty text.
        reader.ConvertFromASCII(encoded, back, false);
        ASSERT_EQ(Utf8(back), Utf8(text)) << (encoded != nullptr ? encoded : "<null>");
    }
}

TEST(TOVRStringISO8859Reader, DecodesOnce) {
    char escape[] = "\\S\\a";
    TOVRStringISO8859Reader reader(escape);
    TOVRString out;
    EXPECT_EQ(reader.GetResult(out), TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "\u00E1");
    // Settled: the stored text, and a failure.
    out = TOVRString(L"x");
    // The second call fails but still hands out the text from the first one, so the output is
    // overwritten even on failure.
    EXPECT_EQ(reader.GetResult(out), TOVR_E_FAILURE);
    EXPECT_EQ(Utf8(out), "\u00E1");

    TOVRStringISO8859Reader determined(escape);
    // DetermineEncoding uses up the single decoding without producing a text: GetResult then fails
    // and replaces the earlier output with an empty one.
    determined.DetermineEncoding();
    EXPECT_EQ(determined.GetResult(out), TOVR_E_FAILURE);
    EXPECT_EQ(Utf8(out), "");

    char other[] = "\\X\\a";
    EXPECT_EQ(TOVRStringISO8859Reader(other).GetResult(out), TOVR_E_FAILURE);
}

TEST(TOVRStringISO8859Reader, NeverReadsBeyondAShortString) {
    // Exactly as long as the strings: a read beyond shows under the sanitizer.
    std::unique_ptr<char[]> const bare(new char[4]{'\\', 'S', '\\', '\0'});
    TOVRString out;
    // The character after the escape is the terminator here: 0 + 0x80 gives U+0080, and the call
    // succeeds. The whole-string reader behaves differently and stops at such an ending.
    EXPECT_EQ(TOVRStringISO8859Reader(bare.get()).GetResult(out), TOVR_S_SUCCESS);
    EXPECT_EQ(out.length(), 1);
    EXPECT_EQ(out.charAt(0), 0x80);
    std::unique_ptr<char[]> const shorter(new char[2]{'\\', '\0'});
    EXPECT_EQ(TOVRStringISO8859Reader(shorter.get()).GetResult(out), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRStringISO8859Reader(nullptr).GetResult(out), TOVR_E_FAILURE);
}

TEST(TOVRStringISO10646Reader, DecodesOneSegment) {
    TOVRStringISO10646Reader reader("\\X2\\00E9d83d\\X0\\");
    EXPECT_EQ(reader.GetNumberOfQuadruplets(), 2);
    // Room for four digits and the terminating zero, which GetQuadrupletAt writes as well.
    char quadruplet[5] = "----";
    reader.GetQuadrupletAt(1, quadruplet);
    EXPECT_STREQ(quadruplet, "d83d");
    // Positions count from 0, so 2 is one past the last of the two quadruplets. A position outside
    // the segment leaves the buffer as it was.
    reader.GetQuadrupletAt(2, quadruplet);
    reader.GetQuadrupletAt(-1, quadruplet);
    EXPECT_STREQ(quadruplet, "d83d");
    TOVRString out;
    EXPECT_EQ(reader.GetResult(out), TOVR_S_SUCCESS);
    ASSERT_EQ(out.length(), 2);
    EXPECT_EQ(out.charAt(0), 0xE9);
    EXPECT_EQ(out.charAt(1), 0xD83D); // an unpaired surrogate passes
    EXPECT_EQ(reader.GetResult(out), TOVR_E_FAILURE);
    EXPECT_EQ(out.length(), 2);
}

TEST(TOVRStringISO10646Reader, RefusesWhatIsNoSegment) {
    // In order: no quadruplet, no closing delimiter, only three digits, and no leading backslash.
    for (char const* text : {"\\X2\\\\X0\\", "\\X2\\00E9", "\\X2\\00E\\X0\\", "X2\\00E9\\X0\\"}) {
        TOVRStringISO10646Reader reader(text);
        TOVRString out;
        EXPECT_EQ(reader.GetResult(out), TOVR_E_FAILURE) << text;
        EXPECT_EQ(out.length(), 0);
    }
    TOVRStringISO10646Reader none(nullptr);
    TOVRString out;
    EXPECT_EQ(none.GetNumberOfQuadruplets(), 0);
    EXPECT_EQ(none.GetResult(out), TOVR_E_FAILURE);
    EXPECT_EQ(TOVRStringISO10646Reader("\\X2").GetNumberOfQuadruplets(), 0);
    // A copy keeps its own segment.
    TOVRStringISO10646Reader original("\\X2\\0041\\X0\\");
    TOVRStringISO10646Reader copy(original);
    // Overwriting the original with an empty reader must not reach the copy, which still has its
    // decoding ahead of it.
    original = none;
    EXPECT_EQ(copy.GetResult(out), TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "A");
}

// Leading space and a 0x prefix are accepted, and text without a hexadecimal digit gives 0. Of
// more than four digits the low 16 bits remain, so 12345 becomes 0x2345.
TEST(TOVRStringISO10646Reader, ReadsUnitsAsTheScanFormatDoes) {
    struct Case {
        char const* text;
        unsigned short unit;
    } const cases[] = {{"00e9", 0xE9}, {"FFFF", 0xFFFF}, {"zz", 0},        {"", 0},
                       {" 1", 1},      {"0x1F", 0x1F},   {"12345", 0x2345}};
    for (Case const& c : cases) {
        // GetUChar needs a writable character pointer, hence the copy. For the empty case, the
        // address of element 0 is that of the terminator, which may be read.
        std::string text = c.text;
        EXPECT_EQ(TOVRStringISO10646Reader::GetUChar(&text[0]), c.unit) << c.text;
    }
    EXPECT_TRUE(TOVRStringISO10646Reader::IsLeadSurrogate(0xD83D));
    EXPECT_FALSE(TOVRStringISO10646Reader::IsLeadSurrogate(0xDE00));
    EXPECT_TRUE(TOVRStringISO10646Reader::IsTrailSurrogate(0xDE00));
}

TEST(TOVRStringISO10646Writer, FindsAndEncodesRuns) {
    int start = 0, end = 0;
    EXPECT_EQ(TOVRStringISO10646Writer::GetFirstNonAsciiSubstring(U8("ab\u00E9\u00E8c\u00FF"),
                                                                  start, end),
              TOVR_S_SUCCESS);
    // The end is one past the run: the two accented letters stand at 2 and 3. The later run after
    // the 'c' is not reported.
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(TOVRStringISO10646Writer::GetFirstNonAsciiSubstring(U8("abc"), start, end),
              TOVR_E_FAILURE);
    // On failure both positions are set to -1, so the values of the earlier call do not linger.
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);
    TOVRString out;
    EXPECT_EQ(TOVRStringISO10646Writer::GetEncodedAsciiString(U8("\u00E9\u00E8"), out),
              TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "\\X2\\00E900E8\\X0\\");
    TOVRStringISO10646Writer::GetEncodedAsciiString(TOVRString(), out);
    // An empty text gives no delimiters either, which matters because a segment without a
    // quadruplet is refused by the reader.
    EXPECT_EQ(Utf8(out), "");
    TOVRStringISO10646Writer::GetQuadrupletAsciiString(0xAB, out);
    // The unit is padded with zeros to four digits and written in capitals.
    EXPECT_EQ(Utf8(out), "00AB");
    TOVRStringISO10646Writer writer(U8("x\u00E9y"));
    EXPECT_EQ(writer.GetResult(out), TOVR_S_SUCCESS);
    EXPECT_EQ(Utf8(out), "x\\X2\\00E9\\X0\\y");
}
