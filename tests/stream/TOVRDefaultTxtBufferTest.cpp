/*
 * Checks how the text buffer turns characters into numbers, strings and lines, mostly over short
 * texts held in memory. A test reads field after field from one buffer, so each read starts where
 * the last one left the cursor, and a wrong stop shows up in the next value as well. Unset fields
 * and the end of the data often count as success with a marker value, which is why result, value
 * and cursor are checked together. The last tests cover the process locale, which a text buffer
 * switches to "C" while it lives, and need processes of their own for it.
 */
#include "TOVRDefaultTxtBuffer.h"
#include "TOVRGen6System.h"
#include "TOVRNumFormatter.h"
#include "TOVRPoint3D.h"
#include "TOVRString.h"
#include "TOVRVector.h"

#include "TOVRCommaLocale.h"

#include "BufferTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>

using tovrtest::CountReports;
using tovrtest::Data;
using tovrtest::FileOn;
using tovrtest::Narrow;
using tovrtest::ReadFile;
using tovrtest::TempDir;
using tovrtest::WriteFile;

namespace {

// Integer reads store this for a '?' and at the end of the data, both with success, and also for a
// refused field, so the result code is what tells them apart. It fits in a short, and ReadShort
// stores the same value.
constexpr int kUnset = -32764;
// Compared with exact equality, so it has to be the very double the buffer stores; a test below
// also checks it against TOVRDatConsts::_unsetDouble.
constexpr double kUnsetDouble = -31415800000000.0;

// Callers pass temporaries such as longest + " 1", so the buffer must not depend on the text once
// this returns.
TOVRDefaultTxtBuffer Over(std::string const& text) {
    return TOVRDefaultTxtBuffer(Data(text), static_cast<unsigned int>(text.size()));
}

unsigned long long Offset(TOVRDefaultBuffer& buffer) {
    unsigned long long offset = 0;
    buffer.GetOffset(offset);
    return offset;
}

// In "  12 34" the first read skips two blanks, takes "12" and consumes the blank at index 4,
// which puts the cursor on 5. The third read succeeds with nothing left, so a loop over values
// cannot rely on the result code to stop.
TEST(TxtBuffer, IntegersAreTheValuesBetweenBlanks) {
    auto buffer = Over("  12 34");
    int v = 0;
    ASSERT_EQ(buffer.ReadInt(v), TOVR_S_SUCCESS);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(Offset(buffer), 5u) << "the blank that ends a value is consumed";
    ASSERT_EQ(buffer.ReadInt(v), TOVR_S_SUCCESS);
    EXPECT_EQ(v, 34);
    // At the end of the data the field counts as unset.
    ASSERT_EQ(buffer.ReadInt(v), TOVR_S_SUCCESS);
    EXPECT_EQ(v, kUnset);
}

TEST(TxtBuffer, NumberReadsOverTheirFields) {
    // Some ends traced: "2147483648" has ten digits and ends at 11 through the failed fetch, and
    // "99999999999 1" ends at 12 because its blank is consumed although the value is refused. The
    // lone "x" stays at 0: a character that cannot start a number is not consumed, so repeating
    // the read would fail in the same place.
    struct Case {
        char const* text;
        int value;
        TOVRResult result;
        unsigned long long end;
    };
    // A field that runs to the end of the data ends with a failed fetch, which moves the cursor
    // one past the end.
    Case const cases[] = {
        {"12,5", 12, TOVR_S_SUCCESS, 2},      // the comma is left for the next read
        {"? 7", kUnset, TOVR_S_SUCCESS, 1},   // '?' is consumed, the blank is not
        {"12\n34 ", 1234, TOVR_S_SUCCESS, 6}, // a line break inside the field is passed over
        {"-2147483648", INT_MIN, TOVR_S_SUCCESS, 12},
        {"2147483648", kUnset, TOVR_E_FAILURE, 11},
        {"99999999999 1", kUnset, TOVR_E_FAILURE, 12},
        {"1.9", 1, TOVR_S_SUCCESS, 4}, // leading digits, as atoi takes them
        {"-", 0, TOVR_S_SUCCESS, 2},
        {"x", kUnset, TOVR_E_FAILURE, 0},
    };
    for (Case const& c : cases) {
        auto buffer = Over(c.text);
        // A start value that no row expects, so a read that stores nothing is noticed, on failure
        // too.
        int v = 99;
        EXPECT_EQ(buffer.ReadInt(v), c.result) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(Offset(buffer), c.end) << c.text;
    }
}

TEST(TxtBuffer, DoublesShortsAndUnsignedInts) {
    // The line break does not end the first number; the '?' does, and it is left for the second
    // read, which returns unset. 40000 lies above 32767 and tests the range of a short. 4000000000
    // would fit 32 unsigned bits but lies above INT_MAX, and the unsigned read refuses it.
    auto buffer = Over("1.5E+3\n? 40000 -7 12 1.5 4000000000 3");
    double d = 0;
    ASSERT_EQ(buffer.ReadDouble(d), TOVR_S_SUCCESS);
    EXPECT_EQ(d, 1500.0);
    ASSERT_EQ(buffer.ReadDouble(d), TOVR_S_SUCCESS);
    EXPECT_EQ(d, kUnsetDouble);
    EXPECT_EQ(d, TOVRDatConsts::_unsetDouble);
    TOVREventRecorder events;
    short s = 5;
    EXPECT_EQ(buffer.ReadShort(s), TOVR_E_FAILURE);
    EXPECT_EQ(s, kUnset);
    EXPECT_EQ(CountReports(events, "\n Found short with value out of range.\n"), 1);
    ASSERT_EQ(buffer.ReadShort(s), TOVR_S_SUCCESS);
    EXPECT_EQ(s, -7);
    unsigned int u = 0;
    ASSERT_EQ(buffer.ReadULngInt(u), TOVR_S_SUCCESS);
    EXPECT_EQ(u, 12u);
    // A field the integer parser refuses is a failure, not an exception.
    EXPECT_EQ(buffer.ReadShort(s), TOVR_E_FAILURE);
    u = 77;
    EXPECT_EQ(buffer.ReadULngInt(u), TOVR_E_FAILURE);
    EXPECT_EQ(u, 77u);
    // Signed and unsigned int may alias each other, so u can be read through an int reference.
    // Getting 3 also shows that the refused field before it was consumed whole.
    ASSERT_EQ(buffer.ReadSingleByteAsInt(*reinterpret_cast<int*>(&u)), TOVR_S_SUCCESS);
    EXPECT_EQ(u, 3u);
    // Nothing left: unset, and the unsigned read keeps its value.
    u = 9;
    EXPECT_EQ(buffer.ReadULngInt(u), TOVR_S_SUCCESS);
    EXPECT_EQ(u, 9u);
}

// This read does not skip leading blanks. The blank at index 0 ends a field with no digits, which
// fails, but it is consumed, and so the second call finds the 5.
TEST(TxtBuffer, AnEmptyFieldIsAWarnedFailure) {
    auto buffer = Over(" 5");
    TOVREventRecorder events;
    int v = 0;
    EXPECT_EQ(buffer.ReadIntOrWhiteSpace(v), TOVR_E_FAILURE);
    EXPECT_EQ(v, kUnset);
    EXPECT_EQ(CountReports(events, " Found number with invalid digit length.\n"), 1);
    ASSERT_EQ(buffer.ReadIntOrWhiteSpace(v), TOVR_S_SUCCESS);
    EXPECT_EQ(v, 5);
}

TEST(TxtBuffer, NumbersLongerThan127CharactersFailAsAWhole) {
    std::string const longest(127, '7');
    auto fits = Over(longest + " 1");
    double d = 0;
    ASSERT_EQ(fits.ReadDouble(d), TOVR_S_SUCCESS);
    EXPECT_EQ(d, std::strtod(longest.c_str(), nullptr));
    TOVREventRecorder events;
    // That makes 128 digits, one too many. The line break does not end the field, so "99" still
    // belongs to it and is dropped with the rest; the blank ends it and the next value is 1.
    auto tooLong = Over(longest + "8\n99 1");
    EXPECT_EQ(tooLong.ReadDouble(d), TOVR_E_FAILURE);
    EXPECT_EQ(d, kUnsetDouble);
    EXPECT_EQ(CountReports(events, " Found number with digit length more than maximum possible "
                                   "length of 128.\n"),
              1);
    // Its tail is not read as a number of its own.
    int v = 0;
    ASSERT_EQ(tooLong.ReadInt(v), TOVR_S_SUCCESS);
    EXPECT_EQ(v, 1);
}

// A read that reports success moves on, so that a loop over values always ends.
TEST(TxtBuffer, ATrailingExponentLetterNeverLeavesTheCursorStandingStill) {
    // The 'E' could open an exponent, but 'X' cannot continue one. The number ends as 1.5 and the
    // cursor goes back to 3, onto the letter.
    auto buffer = Over("1.5EX");
    double d = 0;
    ASSERT_EQ(buffer.ReadDouble(d), TOVR_S_SUCCESS);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(Offset(buffer), 3u) << "the letter is read again by the next read";
    for (char const* text : {"EX", "eX", "1.5EX", "E", "E\nX"}) {
        auto values = Over(text);
        // Doubles and integers alternate because a letter that one kind of read gives back is met
        // next by the other kind.
        for (int i = 0; i < 6; ++i) {
            unsigned long long const before = Offset(values);
            int v = 0;
            TOVRResult const result = i % 2 == 0 ? values.ReadDouble(d) : values.ReadInt(v);
            // A failed read may stay where it is, as the "x" case above does. Success without
            // movement is what would keep a loop over values running forever.
            if (result.IsSuccess()) {
                EXPECT_GT(Offset(values), before) << text << " read " << i;
            }
        }
    }
}

TEST(TxtBuffer, CharactersAndBooleans) {
    auto buffer = Over(" T\tF ? x");
    bool b = false;
    ASSERT_EQ(buffer.ReadBoolean(b), TOVR_S_SUCCESS);
    EXPECT_TRUE(b);
    ASSERT_EQ(buffer.ReadBoolean(b), TOVR_S_SUCCESS);
    EXPECT_FALSE(b);
    // Set to true so that the next check can see the failed read clear it. The '?' is consumed all
    // the same, because the following ReadChar returns 'x'.
    b = true;
    EXPECT_EQ(buffer.ReadBoolean(b), TOVR_E_FAILURE);
    EXPECT_FALSE(b);
    char c = 0;
    ASSERT_EQ(buffer.ReadChar(c), TOVR_S_SUCCESS);
    EXPECT_EQ(c, 'x');
    // At the end the character handed out is '?', the same as a real '?' in the data, so the
    // result code has to decide.
    EXPECT_EQ(buffer.ReadChar(c), TOVR_E_FAILURE);
    EXPECT_EQ(c, '?');
    EXPECT_TRUE(buffer.IsTxtBuffer());
}

TEST(TxtBuffer, NullAndUnsetFields) {
    // The first '?' is at index 2 and is consumed, which leaves the cursor on the 'x' at 3.
    // IsUnsetField looks at the current character alone: it says no on the blank at 4, and yes
    // once SkipChars has moved to the '?' at 5.
    auto buffer = Over("  ?x ?");
    EXPECT_TRUE(buffer.IsNull());
    EXPECT_FALSE(buffer.IsNull());
    EXPECT_EQ(Offset(buffer), 3u) << "the character is given back, the white space stays skipped";
    EXPECT_FALSE(buffer.IsUnsetField());
    char c;
    buffer.ReadChar(c);
    EXPECT_FALSE(buffer.IsUnsetField()) << "nothing is skipped";
    buffer.SkipChars(" ");
    EXPECT_TRUE(buffer.IsUnsetField());
    EXPECT_TRUE(buffer.IsUnsetField()) << "the end of the data counts as '?'";
}

TEST(TxtBuffer, VectorsAndIntervalsOfUnsetFields) {
    // One '?' stands for the whole vector: the read succeeds, v keeps its values and the cursor
    // stops right behind it at 2. An interval has no such short form; each bound is a field of its
    // own, so high alone becomes unset.
    auto buffer = Over(" ? 1.0 ?");
    TOVRVector v(1, 2, 3);
    ASSERT_EQ(buffer.ReadVector(v), TOVR_S_SUCCESS);
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[2], 3.0);
    EXPECT_EQ(Offset(buffer), 2u);
    double low = 0, high = 0;
    ASSERT_EQ(buffer.ReadInterval(low, high), TOVR_S_SUCCESS);
    EXPECT_EQ(low, 1.0);
    EXPECT_EQ(high, kUnsetDouble);
    auto point = Over("1 2 3");
    TOVRPoint3D p;
    ASSERT_EQ(point.ReadPoint(p), TOVR_S_SUCCESS);
    EXPECT_EQ(p[1], 2.0);
}

TEST(TxtBuffer, CharacterArraysUndoTheirEscapes) {
    // The count is in characters after expansion. The first row needs 14: "ab", one backslash for
    // the doubled one, "c", nine blanks for "\9", and "d". A backslash before a line break
    // vanishes together with the break, and an unknown escape such as "\x" keeps both characters.
    struct Case {
        std::string text;
        unsigned long long count;
        std::string value;
        TOVRResult result;
    };
    Case const cases[] = {
        {"ab\\\\c\\9d", 14, "ab\\c" + std::string(9, ' ') + "d", TOVR_S_SUCCESS},
        {"ab\\\nc", 3, "abc", TOVR_S_SUCCESS},
        {"a\r\n\nb", 2, "ab", TOVR_S_SUCCESS},
        {"\\x", 2, "\\x", TOVR_S_SUCCESS},
        // The expansion never goes past the count.
        {"\\9x", 3, "   ", TOVR_S_SUCCESS},
        {"ab\\9", 4, "ab  ", TOVR_S_SUCCESS},
        {"abc", 5, "abc", TOVR_E_FAILURE},
        {"ab\\", 5, "ab\\", TOVR_E_FAILURE},
    };
    for (Case const& c : cases) {
        auto buffer = Over(c.text);
        // The read allocates the array and the caller frees it with delete[], also after a
        // failure, where it holds what was read so far.
        char* out = nullptr;
        EXPECT_EQ(buffer.ReadCharArray(out, c.count), c.result) << c.text;
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::string(out), c.value) << c.text;
        delete[] out;
    }
    auto buffer = Over("abc");
    // The buffer's address merely serves as a recognisable non-null pointer and is never
    // dereferenced. With a count of 0 nothing is allocated, so the pointer must come back
    // unchanged and must not be freed.
    char* untouched = reinterpret_cast<char*>(&buffer);
    EXPECT_EQ(buffer.ReadCharArray(untouched, 0), TOVR_S_SUCCESS);
    EXPECT_EQ(untouched, reinterpret_cast<char*>(&buffer));
}

TEST(TxtBuffer, HugeCountsAllocateForTheDataOnly) {
    auto buffer = Over("a\\9b");
    // The counts asked for are 2 to the power 60 and UINT_MAX, over four and three bytes of text.
    // Reserving memory by the count would break the limit of 4096 bytes checked at the end, or
    // fail outright.
    tovrtest::LargestAllocation largest;
    char* out = nullptr;
    EXPECT_EQ(buffer.ReadCharArray(out, 1ULL << 60), TOVR_E_FAILURE);
    EXPECT_EQ(std::string(out), "a" + std::string(9, ' ') + "b");
    delete[] out;
    auto more = Over("xyz");
    TOVRString text;
    EXPECT_EQ(more.ReadLngString(text, UINT_MAX), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(text), "xyz");
    EXPECT_LT(largest.Size(), 4096u);
}

TEST(TxtBuffer, StringReadsBuiltOnCharacterArrays) {
    auto buffer = Over("h\\9i rest");
    TOVRString text("old");
    // "h\9i" takes four characters of text but fills the count of 11: one letter, nine blanks and
    // one letter.
    ASSERT_EQ(buffer.ReadAsciiString(text, 11, nullptr), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(text), "h" + std::string(9, ' ') + "i");
    EXPECT_EQ(buffer.ReadAsciiString(text, 0, nullptr), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(text), "");
    // Filled with 'z' so that a missing terminator would show: three characters are read, and the
    // '\0' has to go into the fourth place.
    char chars[6] = "zzzzz";
    ASSERT_EQ(buffer.GetCharString(3, chars), TOVR_S_SUCCESS);
    EXPECT_STREQ(chars, " re");
    EXPECT_EQ(buffer.ReadAsciiString(text, 10, nullptr), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(text), "st") << "a failed read gives what was read";
}

TEST(TxtBuffer, RawStringsAndLinesWithoutTheirBreaks) {
    // ReadLngString takes its four characters as they stand, with the leading blank and the line
    // break. The next read skips the blank at 4, takes "c" and passes the "\r\n" at 6 and 7, which
    // gives offset 8.
    auto buffer = Over(" a\nb c\r\n  next line\n");
    TOVRString text;
    ASSERT_EQ(buffer.ReadLngString(text, 4), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(text), " a\nb");
    char chars[20];
    char* out = chars;
    // 19 characters leave room for the terminator in the array of 20.
    ASSERT_EQ(buffer.ReadAsciiStringWithoutLineFeed(out, 19), TOVR_S_SUCCESS);
    EXPECT_STREQ(chars, "c");
    EXPECT_EQ(Offset(buffer), 8u) << "the line break is consumed with its run";
    ASSERT_EQ(buffer.ReadAsciiStringWithoutLineFeed(out, 4), TOVR_S_SUCCESS);
    EXPECT_STREQ(chars, "next");
    ASSERT_EQ(buffer.ReadAsciiStringWithoutLineFeed(out, 19), TOVR_S_SUCCESS);
    EXPECT_STREQ(chars, "line");
    EXPECT_EQ(buffer.ReadAsciiStringWithoutLineFeed(out, 19), TOVR_E_FAILURE);
    EXPECT_STREQ(chars, "");
}

TEST(TxtBuffer, LinesEndAtTheirBreakAndAt81Characters) {
    // Two blanks, ten characters and the two-character break add up to 14. The last line has no
    // break and still succeeds; it is the read after it that fails.
    auto buffer = Over("  first line\r\nsecond");
    TOVRString line;
    ASSERT_EQ(buffer.ReadLine(line), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(line), "first line");
    EXPECT_EQ(Offset(buffer), 14u);
    ASSERT_EQ(buffer.ReadLine(line), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(line), "second");
    TOVREventRecorder events;
    EXPECT_EQ(buffer.ReadLine(line), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(line), "");
    EXPECT_EQ(CountReports(events, "\n Found line with invalid length.\n"), 1);
    // The cut at 81 loses nothing: the remaining nine characters come back as the next line, so
    // one long line in the data takes two reads.
    std::string const longLine(90, 'w');
    auto longer = Over(longLine + "\nz");
    ASSERT_EQ(longer.ReadLine(line), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(line), longLine.substr(0, 81));
    ASSERT_EQ(longer.ReadLine(line), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(line), longLine.substr(81));
}

TEST(TxtBuffer, WritesStringsAndDoublesInTheCLocale) {
    TempDir dir;
    std::string const path = dir / "out.txt";
    {
        TOVRDefaultTxtBuffer buffer(FileOn(path), true);
        char* text = const_cast<char*>("v ");
        ASSERT_EQ(buffer.WriteAsciiString(text), TOVR_S_SUCCESS);
        // Set after the buffer exists, so it replaces the "C" locale the constructor chose. The
        // number must still be written with a decimal point.
        TOVRCommaLocale comma;
        double d = 0.5;
        ASSERT_EQ(buffer.WriteDouble(d), TOVR_S_SUCCESS);
        // Short and single-byte writes are refused by the text buffer and must leave no trace; the
        // comparison of the whole file at the end would show one.
        short s = 1;
        EXPECT_EQ(buffer.WriteShort(s), TOVR_E_FAILURE);
        int i = 1;
        EXPECT_EQ(buffer.WriteSingleByteAsInt(i), TOVR_E_FAILURE);
        EXPECT_EQ(buffer.FlushBuffer(), TOVR_S_SUCCESS);
        // A write buffer holds no data to read: skips and counted reads end at once.
        EXPECT_TRUE(buffer.SkipChars("? "));
        char* out = nullptr;
        EXPECT_EQ(buffer.ReadCharArray(out, 1ULL << 40), TOVR_E_FAILURE);
        delete[] out;
    }
    // The expected number comes from the formatter in "C" with scientific notation, followed by
    // the blank that WriteDouble adds as a separator. The comma locale has gone out of scope by
    // now.
    TOVRNumFormatter formatter("C");
    formatter.SetNotation(TOVRNumFormatter::NotationScientific);
    EXPECT_EQ(ReadFile(path), "v " + Narrow(formatter.FormatDouble(0.5)) + " ");
}

TEST(TxtBuffer, NumbersAreReadInCWhateverTheProcessLocaleBecomes) {
    auto buffer = Over("1.5 2.25");
    // Another buffer's destruction may restore the host's locale in the middle of a read.
    TOVRCommaLocale comma;
    // Without such a locale the test would pass without proving anything, so it is skipped. With
    // it, a conversion that followed the process locale would stop at the '.' and give 1 instead
    // of 1.5.
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma";
    double d = 0;
    ASSERT_EQ(buffer.ReadDouble(d), TOVR_S_SUCCESS);
    EXPECT_EQ(d, 1.5);
    ASSERT_EQ(buffer.ReadDouble(d), TOVR_S_SUCCESS);
    EXPECT_EQ(d, 2.25);
}

// Line breaks are passed over in a loop: a worker thread's small stack holds any number of them.
void* ReadAfterManyLineBreaks(void* argument) {
    auto* ok = static_cast<bool*>(argument);
    std::string const breaks(3000000, '\n');
    // The breaks between "7" and "8" lie inside one field, so the integer is 78. The character
    // read then has to pass plain breaks, an escaped one and more plain ones before it finds 'x',
    // and the double meets the end and is unset.
    auto buffer = Over(breaks + "7" + breaks + "8 " + breaks + "\\\n" + breaks + "x");
    int v = 0;
    double d = 0;
    char* chars = nullptr;
    *ok = buffer.ReadInt(v) == TOVR_S_SUCCESS && v == 78 &&
          buffer.ReadCharArray(chars, 1) == TOVR_S_SUCCESS && chars != nullptr &&
          std::string(chars) == "x" && buffer.ReadDouble(d) == TOVR_S_SUCCESS && d == kUnsetDouble;
    // The pointer is still null if an earlier check failed and the array read was never reached;
    // delete[] accepts that.
    delete[] chars;
    return nullptr;
}

TEST(TxtBuffer, MillionsOfLineBreaksFitASmallStack) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // With 256 KiB, one nested call per line break would run out of stack long before three
    // million of them.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    bool ok = false;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, ReadAfterManyLineBreaks, &ok), 0);
    // The worker writes to ok in this function's frame, so the thread has to be finished before ok
    // is read or the function returns.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(ok);
}

// The locale is switched for the whole process, uncounted; the runtime's is captured once per
// process, so these run in fresh copies of the test program.
bool TextBuffersSwitchTheProcessLocale() {
    TOVRCommaLocale comma;
    if (!comma.ok()) return true;
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    std::string const german = std::setlocale(LC_ALL, nullptr);
    TOVRGen6System::RefreshLocale(); // the runtime captures the host's locale
    {
        // Two buffers overlap here, and the locale is checked while both live and again after both
        // are gone. The second destruction must still end in the host's locale.
        auto first = Over("1.5");
        auto second = Over("2");
        if (std::string(std::setlocale(LC_ALL, nullptr)) != "C") return false;
        if (std::strtod("0.25", nullptr) != 0.25) return false;
    }
    return std::string(std::setlocale(LC_ALL, nullptr)) == german;
}

// No RefreshLocale comes before the buffer here, so the capture happens when "C" is already in
// force. That is why the refresh afterwards gives "C" and not the comma locale the host had set.
bool AFirstLocaleOperationUnderATextBufferCapturesC() {
    TOVRCommaLocale comma;
    if (!comma.ok()) return true;
    { auto buffer = Over("1"); }
    TOVRGen6System::RefreshLocale();
    return std::string(std::setlocale(LC_ALL, nullptr)) == "C";
}

TEST(TxtBufferChild, ConstructionSetsCAndDestructionRestoresTheRuntimesLocale) {
    // In this style the child runs the test program again from the start instead of continuing
    // from a fork, so no earlier test can have triggered the capture. The exit code carries the
    // answer back: 0 for true, 1 for false.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(TextBuffersSwitchTheProcessLocale() ? 0 : 1), testing::ExitedWithCode(0),
                "");
    EXPECT_EXIT(std::exit(AFirstLocaleOperationUnderATextBufferCapturesC() ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

} // namespace
