// The text type: construction and its flag, comparison, search, the empty-text fallbacks, the
// conversions into caller buffers and the exception of a text without a string object.
#include "TOVRString.h"
#include "TOVRException.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

// The buffer takes its size from the text itself, terminator included, so the empty text still
// gets one byte. The result is cut at the first zero byte. A text without a string object throws
// here instead of returning.
std::string Utf8(TOVRString const& s) {
    std::vector<char> buffer(static_cast<std::size_t>(s.getConvertToUTF8Size()));
    EXPECT_EQ(s.convertToUTF8(buffer.data(), static_cast<int>(buffer.size())), TOVR_S_SUCCESS);
    return std::string(buffer.data());
}

// Reads the text unit by unit without any conversion, so lone surrogates and U+FFFF can be
// compared exactly as they are held.
std::u16string Units(TOVRString const& s) {
    std::u16string out;
    for (int i = 0; i < s.length(); ++i)
        out.push_back(static_cast<char16_t>(s.charAt(i)));
    return out;
}

// The constructor gets no length, so the units end at the first zero and a text with a zero inside
// cannot be built this way.
TOVRString FromUnits(std::u16string const& units) {
    return TOVRString(reinterpret_cast<unsigned short const*>(units.c_str()));
}

// The cast to void* selects the constructor that takes the string object itself, so getImpl() is
// null afterwards. A null character pointer selects another constructor and gives the ordinary
// empty text.
TOVRString Missing() {
    return TOVRString(static_cast<void*>(nullptr));
}

} // namespace

// The casts choose between the overloads for pointers, single units and code points. A zero unit
// or code point counts as no text at all, not as a text of length 1 holding a zero.
TEST(TOVRString, EmptyFormsGiveTheEmptyTextWithoutFlag) {
    int const empty32[] = {0};
    std::vector<TOVRString> const texts = {
        TOVRString(),
        TOVRString(static_cast<wchar_t const*>(nullptr)),
        TOVRString(L""),
        TOVRString(empty32),
        TOVRString(static_cast<unsigned short>(0)),
        TOVRString(0),
        TOVRString(L'\0'),
        TOVRString(static_cast<unsigned short const*>(nullptr)),
        TOVRString(static_cast<char const*>(nullptr), nullptr),
        TOVRString(""),
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].length(), 0) << i;
        EXPECT_FALSE(texts[i].getBadConversion()) << i;
        // Being empty differs from being without a string object: an empty text has one and can be
        // used, where the text from Missing() throws.
        ASSERT_NE(texts[i].getImpl(), nullptr) << i;
    }
}

// A null or empty code page name means the default and raises no flag. A name that does not open
// also decodes with the default, but sets the flag even when the bytes decode cleanly, as the
// fifth case shows.
TEST(TOVRString, NarrowTextFlagsCodePagesThatDoNotOpenAndBytesThatDoNotDecode) {
    struct Case {
        char const* text;
        char const* codepage;
        std::u16string units;
        bool bad;
    };
    // The number of replacement characters follows the malformed sequence: the cut-off E2 82 is
    // the start of one valid character and gives one U+FFFD, while F4 90 80 80 would lie above
    // U+10FFFF, so its four bytes give one each.
    for (Case const& c :
         {Case{"caf\xc3\xa9", nullptr, u"caf\u00e9", false},
          Case{"caf\xc3\xa9", "", u"caf\u00e9", false},
          Case{"caf\xc3\xa9", "UTF-8", u"caf\u00e9", false},
          Case{"caf\xe9", "ISO-8859-1", u"caf\u00e9", false},
          Case{"caf\xc3\xa9", "no-such-code-page", u"caf\u00e9", true},
          Case{"bad\xff", nullptr, u"bad\uFFFD", true},
          Case{"cut\xe2\x82", "UTF-8", u"cut\uFFFD", true},
          Case{"high\xf4\x90\x80\x80", nullptr, u"high\uFFFD\uFFFD\uFFFD\uFFFD", true}}) {
        TOVRString const s(c.text, c.codepage);
        EXPECT_EQ(Units(s), c.units) << c.text;
        EXPECT_EQ(s.getBadConversion(), c.bad) << c.text;
    }
}

TEST(TOVRString, WideTextOutsideUnicodeIsFlagged) {
    // 0x110000 is one past the last code point, -2 is below the range and 0xDC00 is half of a
    // surrogate pair. The final 0 of each array ends the text.
    int const high[] = {'a', 0x110000, 0};
    int const negative[] = {-2, 0};
    int const surrogate[] = {0xDC00, 'z', 0};
    for (int const* text : {high, negative, surrogate}) {
        TOVRString const s(text);
        EXPECT_TRUE(s.getBadConversion());
        EXPECT_NE(Units(s).find(u'\uFFFD'), std::u16string::npos);
    }
    EXPECT_FALSE(TOVRString(L"ok \U0001F600").getBadConversion());
    // A code point above U+FFFF takes a surrogate pair, so length() counts UTF-16 units and not
    // characters.
    EXPECT_EQ(TOVRString(L"\U0001F600").length(), 2);
}

// The one-unit and one-code-point texts never carry the flag, whatever the value.
TEST(TOVRString, OneUnitAndOneCodePointTextsHaveNoFlag) {
    struct Case {
        TOVRString text;
        std::u16string units;
    };
    for (Case const& c :
         {Case{TOVRString(0x110000), u"\uFFFD"}, Case{TOVRString(-5), u"\uFFFD"},
          Case{TOVRString(0xDC00), u"\uFFFD"},
          Case{TOVRString(static_cast<wchar_t>(0x7FFFFFFF)), u"\uFFFD"},
          Case{TOVRString(0x1F600), u"\U0001F600"},
          Case{TOVRString(static_cast<unsigned short>(0xD800)), std::u16string(1, u'\xD800')},
          Case{TOVRString(static_cast<unsigned short>(0xFFFF)), u"\uFFFF"}}) {
        EXPECT_EQ(Units(c.text), c.units);
        EXPECT_FALSE(c.text.getBadConversion());
    }
}

// The flag records how a text came about, not what it holds. Copying, assigning, changing case and
// appending in place carry it on, while operations that build a new text from parts start without
// it.
TEST(TOVRString, FlagTravelsWithCopiesAndAppendsOnly) {
    TOVRString const bad("x\xff", nullptr);
    ASSERT_TRUE(bad.getBadConversion());
    TOVRString assigned;
    assigned = bad;
    TOVRString appended(bad);
    appended += TOVRString("y");
    EXPECT_TRUE(TOVRString(bad).getBadConversion());
    EXPECT_TRUE(assigned.getBadConversion());
    EXPECT_TRUE(bad.toLower().getBadConversion());
    EXPECT_TRUE(bad.toUpper().getBadConversion());
    EXPECT_TRUE(appended.getBadConversion());
    EXPECT_FALSE(bad.substring(0, 1).getBadConversion());
    // The result still contains the U+FFFD that came from the bad byte, yet it has no flag, so a
    // clear flag does not prove that the content decoded well.
    EXPECT_FALSE(bad.replace('x', 'y').getBadConversion());
    // Differs from += above: operator+ makes a new text and drops the flag of its left operand.
    EXPECT_FALSE((bad + TOVRString("z")).getBadConversion());
    EXPECT_FALSE(bad.SanitizeForWindowsFileName().getBadConversion());
    // Only an empty text keeps its flag through sanitizing.
    EXPECT_TRUE(
        TOVRString("", "no-such-code-page").SanitizeForWindowsFileName().getBadConversion());
}

// Comparing plain UTF-16 units would give the opposite answer: U+10000 is stored as D800 DC00, and
// D800 is less than FFFF. By code point 0xFFFF comes before 0x10000, and all the operators must
// agree with compareTo on that.
TEST(TOVRString, OrderIsCodePointOrder) {
    TOVRString const bmp = FromUnits(u"\uFFFF");
    TOVRString const supplementary(L"\U00010000");
    EXPECT_LT(bmp.compareTo(supplementary), 0);
    EXPECT_TRUE(bmp < supplementary);
    EXPECT_TRUE(bmp <= supplementary);
    EXPECT_FALSE(bmp > supplementary);
    EXPECT_FALSE(bmp >= supplementary);
    EXPECT_TRUE(bmp != supplementary);
    TOVRString const a("abc");
    TOVRString const b("abd");
    TOVRString const a2("abc");
    EXPECT_TRUE(a == a2);
    EXPECT_TRUE(a.equals(a2));
    EXPECT_TRUE(a <= a2);
    EXPECT_TRUE(a >= a2);
    EXPECT_FALSE(a < a2);
    EXPECT_LT(a.compareTo(b), 0);
    EXPECT_GT(b.compareTo(a), 0);
    // A text that is a prefix of another sorts before it.
    EXPECT_LT(TOVRString("ab").compareTo(a), 0);
}

TEST(TOVRString, CaselessComparisonAndRootCaseMapping) {
    EXPECT_TRUE(TOVRString("AcceptBadData").equalsIgnoreCase(TOVRString("ACCEPTBADDATA")));
    EXPECT_LT(TOVRString("abc").compareToIgnoreCase(TOVRString("ABD")), 0);
    EXPECT_FALSE(TOVRString("abc").equalsIgnoreCase(TOVRString("abcd")));
    EXPECT_EQ(Utf8(TOVRString("TITLE Istanbul").toLower()), "title istanbul");
    // Case mapping can change the length: the sharp s becomes SS, so six units grow to seven. The
    // literal is split because the e after \x9f would otherwise be read as another hex digit.
    EXPECT_EQ(Utf8(TOVRString("stra\xc3\x9f"
                              "e")
                       .toUpper()),
              "STRASSE");
}

// The value returned outside the text is left open here. What callers may rely on is that it never
// equals the colon or the slashes, so a test for a separator at a bad index simply fails.
TEST(TOVRString, CharAtOutsideTheTextMatchesNoPunctuation) {
    TOVRString const s("a:b");
    EXPECT_EQ(s.charAt(1), ':');
    // Covers one before the start, the index equal to the length, which is the first one outside,
    // and the largest int.
    for (int i : {-1, 3, INT_MAX}) {
        unsigned short const c = s.charAt(i);
        EXPECT_NE(c, ':');
        EXPECT_NE(c, '/');
        EXPECT_NE(c, '\\');
    }
}

TEST(TOVRString, SearchesFollowTheirStartRules) {
    TOVRString const abc("abc");
    TOVRString const empty;
    // An empty needle is found at the end while the start is before it.
    EXPECT_EQ(abc.indexOf(empty, 1), 3);
    // For the forward search a start equal to the length is already too late, whereas lastIndexOf
    // below accepts 3 and refuses 4.
    EXPECT_EQ(abc.indexOf(empty, 3), -1);
    EXPECT_EQ(abc.lastIndexOf(empty, 3), 3);
    EXPECT_EQ(abc.lastIndexOf(empty, 4), -1);
    // Follows from the same rule: in a text of length 0, the start 0 is not before the end.
    EXPECT_EQ(empty.indexOf(empty, 0), -1);
    TOVRString const twoSlashes("a/b/c");
    EXPECT_EQ(twoSlashes.lastIndexOf('/'), 3);
    EXPECT_EQ(twoSlashes.indexOf('/', 2), 3);
    EXPECT_EQ(twoSlashes.indexOf('/'), 1);
    // The start is a lower bound for lastIndexOf too, not the place to search backwards from. The
    // slashes are at 1 and 3, both before 4, so nothing is found.
    EXPECT_EQ(twoSlashes.lastIndexOf('/', 4), -1);
    EXPECT_EQ(TOVRString("a/bc").indexOf('/', 2), -1);
    EXPECT_EQ(twoSlashes.indexOf(TOVRString("/c"), 0), 3);
    EXPECT_EQ(twoSlashes.lastIndexOf(TOVRString("/"), 0), 3);
    // A negative start searches from the beginning instead of failing.
    EXPECT_EQ(twoSlashes.indexOf(TOVRString("/"), -5), 1);
    EXPECT_EQ(twoSlashes.indexOf(TOVRString("x"), 0), -1);
}

// An empty prefix or suffix gives false, against the usual convention that every text starts and
// ends with the empty one. Code that passes an option prefix which may be empty must expect this.
TEST(TOVRString, PrefixAndSuffixTestsRefuseTheEmptyArgument) {
    TOVRString const s("option.name");
    TOVRString const empty;
    EXPECT_FALSE(s.startsWith(empty));
    EXPECT_FALSE(s.endsWith(empty));
    EXPECT_FALSE(empty.startsWith(empty));
    EXPECT_FALSE(empty.endsWith(empty));
    EXPECT_TRUE(s.startsWith(TOVRString("option")));
    EXPECT_TRUE(s.endsWith(TOVRString(".name")));
    EXPECT_TRUE(s.endsWith(s));
    // An argument longer than the text gives false, even where the whole text matches its
    // beginning.
    EXPECT_FALSE(s.startsWith(TOVRString("option.names")));
    EXPECT_FALSE(TOVRString("me").endsWith(TOVRString("name")));
}

// The second argument is an end index, not a length: (2, 1) is refused, though a length of 1 would
// have given "c". An end past the text is cut to its length, so (1, 99) gives "bc".
TEST(TOVRString, SubstringGivesTheEmptyTextForRefusedRanges) {
    TOVRString const s("abc");
    EXPECT_EQ(Utf8(s.substring(1)), "bc");
    EXPECT_EQ(Utf8(s.substring(1, 99)), "bc");
    EXPECT_EQ(Utf8(s.substring(0, 0)), "");
    EXPECT_EQ(Utf8(s.substring(3)), "");
    // A start equal to the length 3 is a valid empty range, but 4 is refused. The INT_MIN and
    // INT_MAX pairs would expose a range check that first computes end minus start. Refusal is an
    // empty text, not an exception.
    for (auto range :
         {std::pair<int, int>{-1, 2}, {2, 1}, {4, 5}, {INT_MIN, INT_MAX}, {1, INT_MIN}}) {
        TOVRString const part = s.substring(range.first, range.second);
        EXPECT_EQ(part.length(), 0) << range.first << "," << range.second;
        EXPECT_NE(part.getImpl(), nullptr);
    }
}

TEST(TOVRString, ReplaceAndConcatenationLeaveTheirOperands) {
    TOVRString const path("a/b/c");
    TOVRString const swapped = path.replace('/', '\\');
    EXPECT_EQ(Utf8(swapped), "a\\b\\c");
    EXPECT_EQ(Utf8(path), "a/b/c");
    EXPECT_EQ(Utf8(path.replace('x', 'y')), "a/b/c");
    TOVRString const joined = path + TOVRString("/d");
    EXPECT_EQ(Utf8(joined), "a/b/c/d");
    EXPECT_EQ(Utf8(path), "a/b/c");
    // A missing right operand is the services' refusal: the empty text.
    EXPECT_EQ((path + Missing()).length(), 0);
}

// operator+= was declared constant although it appends to its left operand; it now is an ordinary
// in-place append that returns its left operand.
TEST(TOVRString, PlusEqualsAppendsInPlaceAndReturnsItsLeftOperand) {
    TOVRString a("ab");
    TOVRString const b("cd");
    // Comparing addresses proves that the operator returns the operand itself and not a copy,
    // which the chained append below depends on.
    TOVRString& result = (a += b);
    EXPECT_EQ(&result, &a);
    EXPECT_EQ(Utf8(a), "abcd");
    EXPECT_EQ(Utf8(b), "cd");
    (a += TOVRString("e")) += TOVRString("f");
    EXPECT_EQ(Utf8(a), "abcdef");
    // Source and destination are the same object here, so the append must cope with its source
    // growing: six units become twelve, not more.
    a += a;
    EXPECT_EQ(Utf8(a), "abcdefabcdef");
    // Fails to compile if the append becomes callable on a constant text. Taking the member's
    // address also requires that operator+= has a single overload.
    static_assert(!std::is_invocable_v<decltype(&TOVRString::operator+=), TOVRString const&,
                                       TOVRString const&>,
                  "appending changes the text");
}

// A hash that is never negative can be reduced to a table index with a plain remainder. Equal
// texts must give equal hashes, here checked on a copy with its original.
TEST(TOVRString, HashIsStableAndNotNegative) {
    std::vector<TOVRString> texts;
    for (int i = 0; i < 200; ++i)
        texts.emplace_back(("key" + std::to_string(i * 7919)).c_str());
    for (TOVRString const& t : texts) {
        EXPECT_GE(t.hashCode(), 0);
        EXPECT_EQ(t.hashCode(), TOVRString(t).hashCode());
    }
    // Only these two fixed keys, key0 and key7919, are required to differ. Collisions between
    // other texts are allowed.
    EXPECT_NE(texts[0].hashCode(), texts[1].hashCode());
}

TEST(TOVRString, SanitizingReplacesTheNineFileNameCharacters) {
    // Replacement is one for one and runs are not merged: the > and the : next to each other give
    // two underscores.
    EXPECT_EQ(Utf8(TOVRString("a<b>:c").SanitizeForWindowsFileName()), "a_b__c");
    EXPECT_EQ(Utf8(TOVRString("<>*:\"?|\\/ok").SanitizeForWindowsFileName()), "_________ok");
    EXPECT_EQ(TOVRString().SanitizeForWindowsFileName().length(), 0);
}

TEST(TOVRString, DefaultCodePageIsUtf8) {
    TOVRString const name = TOVRString::getDefaultCodepage();
    EXPECT_EQ(Utf8(name), "UTF-8");
    EXPECT_FALSE(name.getBadConversion());
}

// The sizes are in elements of the target type and include the terminator, so they can be used
// directly to allocate a buffer.
TEST(TOVRString, SizesCountTheTerminator) {
    TOVRString const empty;
    EXPECT_EQ(empty.getConvertToUTF8Size(), 1);
    // One byte is an exact fit for the empty text, whose conversion writes just the terminator.
    char one[1] = {'x'};
    EXPECT_EQ(empty.convertToUTF8(one, 1), TOVR_S_SUCCESS);
    EXPECT_EQ(one[0], '\0');
    TOVRString const text(L"a\u00e9\U0001F600");
    EXPECT_EQ(text.getConvertToUTF8Size(), 1 + 2 + 4 + 1);
    // The emoji counts as two units here but as one in the UTF-32 and wide sizes, which hold whole
    // code points.
    EXPECT_EQ(text.getConvertToUTF16Size(), 4 + 1);
    EXPECT_EQ(text.getConvertToUTF32Size(), 3 + 1);
    EXPECT_EQ(text.getConvertToWideCharacterSize(), 3 + 1);
    // Neither the accented letter nor the emoji exists in US-ASCII. Each code point is measured as
    // one substitute byte, so the surrogate pair does not count twice.
    EXPECT_EQ(text.getConvertToMBCSSize("US-ASCII"), 3 + 1);
    EXPECT_EQ(text.getConvertToRestrictedASCIISize(), 3 + 1);
    EXPECT_EQ(text.getConvertToMBCSSize("ISO-8859-1"), 3 + 1);
    // A code page that does not open measures in the default, UTF-8.
    EXPECT_EQ(text.getConvertToMBCSSize("no-such-code-page"), 8);
}

// Two kinds of failure differ in what they leave behind. A bad argument leaves the buffer as it
// was, while a buffer that is too small gets a terminator in its first element, so the caller
// never sees part of a text.
TEST(TOVRString, BufferConversionsRefuseBadArgumentsAndReportWhatDoesNotFit) {
    TOVRString const text(L"h\u00e9llo");
    char narrow[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(text.convertToUTF8(narrow, 0), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(narrow[0], 'x');
    EXPECT_EQ(text.convertToUTF8(nullptr, 4), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(text.convertToMBCS(narrow, -1, "UTF-8", false, '_'), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(narrow[0], 'x');
    // The text needs seven bytes in UTF-8: four letters, two bytes for the accented one and the
    // terminator.
    EXPECT_EQ(text.convertToUTF8(narrow, 4), TOVR_E_FAILURE);
    EXPECT_EQ(narrow[0], '\0');
    // Puts the marker back, since the failed call above left a zero that would hide whether the
    // next one writes its own.
    narrow[0] = 'x';
    EXPECT_EQ(text.convertToMBCS(narrow, 4, "ISO-8859-1", false, '_'), TOVR_E_FAILURE);
    EXPECT_EQ(narrow[0], '\0');
    wchar_t wide[3] = {L'x'};
    EXPECT_EQ(text.convertToWideCharacter(wide, 3), TOVR_E_FAILURE);
    EXPECT_EQ(wide[0], L'\0');
    unsigned short utf16[5] = {'x'};
    // Five units would hold the letters but not the terminator, and that counts as not fitting.
    // The UTF-32 buffer below has the sixth element and succeeds.
    EXPECT_EQ(text.convertToUTF16(utf16, 5), TOVR_E_FAILURE);
    EXPECT_EQ(text.convertToUTF16(utf16, -3), TOVR_E_INVALID_ARGUMENT);
    int utf32[6];
    EXPECT_EQ(text.convertToUTF32(utf32, 6), TOVR_S_SUCCESS);
    EXPECT_EQ(utf32[1], 0xE9);
    EXPECT_EQ(utf32[5], 0);
}

TEST(TOVRString, CodePageConversionSubstitutesWhatItCannotHold) {
    TOVRString const text(L"na\u00efve \u4e2d");
    char buffer[16];
    // With the flag argument false the given '*' is ignored and the converter's own substitute,
    // 0x1A, is written. Substitution is not a failure: the result stays TOVR_S_SUCCESS.
    ASSERT_EQ(text.convertToMBCS(buffer, 16, "US-ASCII", false, '*'), TOVR_S_SUCCESS);
    EXPECT_STREQ(buffer, "na\x1ave \x1a");
    ASSERT_EQ(text.convertToMBCS(buffer, 16, "US-ASCII", true, '*'), TOVR_S_SUCCESS);
    EXPECT_STREQ(buffer, "na*ve *");
    // A caller's substitute does not stay on the shared converter.
    ASSERT_EQ(text.convertToMBCS(buffer, 16, "US-ASCII", false, '*'), TOVR_S_SUCCESS);
    EXPECT_STREQ(buffer, "na\x1ave \x1a");
    ASSERT_EQ(text.convertToMBCS(buffer, 16, "ISO-8859-1", true, '?'), TOVR_S_SUCCESS);
    EXPECT_STREQ(buffer, "na\xefve ?");
    ASSERT_EQ(text.convertToMBCS(buffer, 16, nullptr, false, '_'), TOVR_S_SUCCESS);
    EXPECT_STREQ(buffer, "na\xc3\xafve \xe4\xb8\xad");
    // None of these wrote anything but the code page asked for.
    EXPECT_FALSE(text.getBadConversion());
}

// An encoding into a code page that does not open writes the default code page, and the text
// says so with its flag, as a text made from such a code page does.
TEST(TOVRString, EncodingIntoACodePageThatDoesNotOpenSetsTheFlag) {
    TOVRString const text(L"na\u00efve");
    char buffer[16];
    // The call reports success, so the result code does not reveal the fallback. The flag does,
    // and it changes even though the text is declared constant.
    ASSERT_EQ(text.convertToMBCS(buffer, 16, "no-such-cp", false, '_'), TOVR_S_SUCCESS);
    EXPECT_STREQ(buffer, "na\xc3\xafve");
    EXPECT_TRUE(text.getBadConversion());
    // The flag then travels with copies, as every flag does.
    EXPECT_TRUE(TOVRString(text).getBadConversion());

    // A fresh text is needed because the first one already carries the flag and could not show
    // that the array form sets it as well.
    TOVRString const other(L"x");
    TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>> array;
    ASSERT_EQ(other.convertToMBCS(array, "no-such-cp", false, '_'), TOVR_S_SUCCESS);
    EXPECT_STREQ(array.get(), "x");
    EXPECT_TRUE(other.getBadConversion());

    // A size query writes nothing, and a code page that opens leaves the flag alone.
    TOVRString const measured(L"y");
    // One byte for the letter and one for the terminator. The same object is used to the end of
    // the test, so the last check covers the size query and both conversions.
    EXPECT_EQ(measured.getConvertToMBCSSize("no-such-cp"), 2);
    ASSERT_EQ(measured.convertToMBCS(buffer, 16, "ISO-8859-1", false, '_'), TOVR_S_SUCCESS);
    ASSERT_EQ(measured.convertToMBCS(buffer, 16, "", false, '_'), TOVR_S_SUCCESS);
    EXPECT_FALSE(measured.getBadConversion());
}

TEST(TOVRString, SmartPointerConversionsReplaceTheirArray) {
    TOVRString const text(L"x\u00e9");
    // The three bytes are just enough for "x#" and its terminator. The UTF-8 conversion further
    // down needs four, so it would overrun the array if it wrote into the old one instead of
    // replacing it.
    TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>> narrow(new char[3]);
    ASSERT_EQ(text.convertToMBCS(narrow, "US-ASCII", true, '#'), TOVR_S_SUCCESS);
    EXPECT_STREQ(narrow.get(), "x#");
    ASSERT_EQ(text.convertToMBCS(narrow, "UTF-8", false, '_'), TOVR_S_SUCCESS);
    EXPECT_STREQ(narrow.get(), "x\xc3\xa9");
    TOVRSmartArrayPointer<wchar_t, DefaultHeapArrayDelete<wchar_t>> wide;
    ASSERT_EQ(text.convertToWideCharacter(wide), TOVR_S_SUCCESS);
    EXPECT_EQ(std::wstring(wide.get()), L"x\u00e9");
    TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>> restricted;
    ASSERT_EQ(TOVRString("a!b").convertToRestrictedASCII(restricted), TOVR_S_SUCCESS);
    EXPECT_STREQ(restricted.get(), "a_b");
}

TEST(TOVRString, RestrictedAsciiKeepsOnlyTheInvariantSet) {
    // The first five characters are refused, tab, percent and slash are kept, the next ten are
    // refused and 0x7F is kept. The literal breaks before "Az" because the A would be read as part
    // of the hex escape.
    TOVRString const text(L"!#\n~\u00e9\t%/$@[\\]^`{|}\x7f"
                          L"Az_ :;\"'");
    char buffer[64];
    ASSERT_EQ(text.convertToRestrictedASCII(buffer, 64), TOVR_S_SUCCESS);
    EXPECT_STREQ(buffer, "_____\t%/__________\x7f"
                         "Az_ :;\"'");
}

// Writing a terminator into a buffer of no bytes (or of a negative size) would write past what
// the caller said it has; those buffers are left alone.
TEST(TOVRString, RestrictedAsciiNeverWritesIntoABufferOfNoBytes) {
    TOVRString const text("abc");
    char buffer[1] = {'x'};
    EXPECT_EQ(text.convertToRestrictedASCII(buffer, 0), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(buffer[0], 'x');
    // A negative size gives TOVR_E_FAILURE here, unlike zero and unlike the other buffer
    // conversions, which answer TOVR_E_INVALID_ARGUMENT.
    EXPECT_EQ(text.convertToRestrictedASCII(buffer, -4), TOVR_E_FAILURE);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(text.convertToRestrictedASCII(nullptr, 4), TOVR_E_INVALID_ARGUMENT);
    char small[3] = {'x', 'x', 'x'};
    // "abc" needs four bytes. Just the first one is overwritten, so the old content after the
    // terminator remains.
    EXPECT_EQ(text.convertToRestrictedASCII(small, 3), TOVR_E_FAILURE);
    EXPECT_EQ(small[0], '\0');
    EXPECT_EQ(small[1], 'x');
}

TEST(TOVRString, MissingStringObjectThrowsNamingTheOperation) {
    TOVRString const none = Missing();
    TOVRString const some("x");
    char narrow[8];
    wchar_t wide[8];
    unsigned short utf16[8];
    int utf32[8];
    TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>> narrowOut;
    TOVRSmartArrayPointer<wchar_t, DefaultHeapArrayDelete<wchar_t>> wideOut;
    // Each row pairs the expected operation name with a call. Methods that rest on another one
    // report that inner name: == reports compareTo, startsWith reports substring, the restricted
    // ASCII conversion reports convertToMBCS and sanitizing reports length. Changing which method
    // calls which changes these names.
    std::vector<std::pair<char const*, std::function<void()>>> const cases = {
        {"TOVRString::length", [&] { none.length(); }},
        {"TOVRString::charAt", [&] { none.charAt(0); }},
        {"TOVRString::compareTo", [&] { none.compareTo(some); }},
        {"TOVRString::compareTo", [&] { (void)(none == some); }},
        {"TOVRString::compareToIgnoreCase", [&] { none.equalsIgnoreCase(some); }},
        {"TOVRString::toLower", [&] { none.toLower(); }},
        {"TOVRString::toUpper", [&] { none.toUpper(); }},
        {"TOVRString::substring", [&] { none.substring(0, 1); }},
        {"TOVRString::substring", [&] { none.startsWith(some); }},
        {"TOVRString::indexOf", [&] { none.indexOf('a'); }},
        {"TOVRString::indexOf", [&] { none.indexOf(some, 0); }},
        {"TOVRString::lastIndexOf", [&] { none.lastIndexOf('a'); }},
        {"TOVRString::lastIndexOf", [&] { none.lastIndexOf(some, 0); }},
        {"TOVRString::replace", [&] { none.replace('a', 'b'); }},
        {"TOVRString::operator+", [&] { (void)(none + some); }},
        {"TOVRString::operator+=",
         [&] {
             // The append needs a left operand that can change, and none is constant. Copying it
             // does not throw, so the exception comes from the append itself.
             TOVRString target = none;
             target += some;
         }},
        {"TOVRString::hashCode", [&] { none.hashCode(); }},
        {"TOVRString::convertToMBCS", [&] { none.convertToMBCS(narrow, 8, nullptr, false, '_'); }},
        {"TOVRString::convertToMBCS", [&] { none.convertToMBCS(narrowOut, nullptr, false, '_'); }},
        {"TOVRString::convertToMBCS", [&] { none.convertToRestrictedASCII(narrow, 8); }},
        {"TOVRString::getConvertToMBCSSize", [&] { none.getConvertToRestrictedASCIISize(); }},
        {"TOVRString::convertToWideCharacter", [&] { none.convertToWideCharacter(wide, 8); }},
        {"TOVRString::convertToWideCharacter", [&] { none.convertToWideCharacter(wideOut); }},
        {"TOVRString::getConvertToWideCharacterSize",
         [&] { none.getConvertToWideCharacterSize(); }},
        {"TOVRString::convertToUTF16", [&] { none.convertToUTF16(utf16, 8); }},
        {"TOVRString::getConvertToUTF16Size", [&] { none.getConvertToUTF16Size(); }},
        {"TOVRString::convertToUTF8", [&] { none.convertToUTF8(narrow, 8); }},
        {"TOVRString::getConvertToUTF8Size", [&] { none.getConvertToUTF8Size(); }},
        {"TOVRString::convertToUTF32", [&] { none.convertToUTF32(utf32, 8); }},
        {"TOVRString::getConvertToUTF32Size", [&] { none.getConvertToUTF32Size(); }},
        {"TOVRString::length", [&] { none.SanitizeForWindowsFileName(); }},
    };
    for (auto const& c : cases) {
        try {
            c.second();
            // Reached when the call returns normally. An exception of another type is not caught
            // here and fails the whole test.
            ADD_FAILURE() << c.first << " did not throw";
        } catch (TOVRException const& e) {
            EXPECT_EQ(Utf8(e.GetRequest()), c.first);
            EXPECT_EQ(Utf8(e.GetDiagnostic()), "TOVRString ICUpImpl is null. This "
                                               "internally-maintained pointer must never be null.");
            EXPECT_EQ(Utf8(e.GetAdvice()), "Contact Customer Support.");
            EXPECT_EQ(e.GetTOVRResult(), TOVR_E_FAILURE);
            EXPECT_EQ(e.GetBRXMessageID().length(), 0);
            EXPECT_EQ(e.GetBRXMessageCatalog().length(), 0);
        }
    }
    // Copying, assigning and destroying a text without an object are no uses of it.
    TOVRString copy(none);
    copy = none;
    EXPECT_EQ(copy.getImpl(), nullptr);
    // Assigning a text that has a string object makes the variable usable again.
    copy = some;
    EXPECT_EQ(Utf8(copy), "x");
}

// Threads share code pages but want different results from them, so converter state leaking from
// one call into another shows up as a wrong text or wrong bytes.
TEST(TOVRString, ThreadsBuildAndConvertThroughSharedConverters) {
    std::vector<std::thread> threads;
    // One slot for each thread, sized before the start. Every thread writes to its own element, so
    // no lock is needed.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&failures, t] {
            for (int i = 0; i < 200; ++i) {
                // ISO-2022-JP keeps state: one escape sequence switches to two-byte characters and
                // another back to ASCII. Two Japanese characters and "-x" make the length 4, and a
                // converter left in the wrong mode would break this.
                TOVRString const jis("\x1b$BF|K\\\x1b(B-x", "ISO-2022-JP");
                TOVRString const latin("caf\xe9", "ISO-8859-1");
                char buffer[32];
                bool ok = !jis.getBadConversion() && jis.length() == 4;
                ok = ok &&
                     jis.convertToMBCS(buffer, 32, "ISO-2022-JP", false, '_') == TOVR_S_SUCCESS &&
                     std::strcmp(buffer, "\x1b$BF|K\\\x1b(B-x") == 0;
                // The choice alternates with the round and differs between neighbouring threads,
                // so calls with and without the caller's substitute mix on US-ASCII.
                bool const star = (i + t) % 2 == 0;
                ok = ok &&
                     latin.convertToMBCS(buffer, 32, "US-ASCII", star, '*') == TOVR_S_SUCCESS &&
                     std::strcmp(buffer, star ? "caf*" : "caf\x1a") == 0;
                if (!ok) ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    // The counts may be read only after all threads have been joined. Before that, reading them
    // would be a data race.
    for (std::thread& th : threads)
        th.join();
    for (int f : failures)
        EXPECT_EQ(f, 0);
}
