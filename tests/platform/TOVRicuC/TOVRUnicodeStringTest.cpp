// The string objects of the unicode services against ICU's own conversions, with broken input.
#include "TOVRUnicodeCodepageConverter.h"
#include "TOVRUnicodeStringFactory.h"
#include "TOVRUnicodeStringServices.h"

#include "IcuTestSupport.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/ustring.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using Factory = TOVRUnicodeStringFactory;
using Services = TOVRUnicodeStringServices;

namespace {

// Reads a text back through the services. The UTF-16 size counts the terminating zero, so the
// buffer fits exactly and the last unit is dropped again. The handle must not be null: the size
// would be -1, and the cast would make an impossible length of it.
std::u16string Units(void const* h) {
    std::vector<unsigned short> buffer(static_cast<std::size_t>(Services::getAsUTF16size(h)));
    EXPECT_TRUE(Services::getAsUTF16(h, buffer.data(), static_cast<int>(buffer.size())));
    return std::u16string(reinterpret_cast<char16_t const*>(buffer.data()), buffer.size() - 1);
}

// Unpaired surrogates are kept as they are.
void* FromUnits(std::u16string const& units) {
    // The caller owns the handle, and most wrap it in a Str at once. The units are read up to the
    // first zero.
    return Factory::make(reinterpret_cast<unsigned short const*>(units.c_str()));
}

// The reference decoder for UTF-8. It puts U+FFFD in place of broken sequences and counts them in
// subs, which tells a replacement made here from a U+FFFD that stood in the input.
std::u16string IcuFromUTF8(std::string const& bytes, int& subs) {
    // No byte of UTF-8 yields more than one unit: four bytes make two units, and a broken byte
    // makes at most one. One more leaves room for the zero.
    std::u16string out(bytes.size() + 1, u'\0');
    int32_t len = 0;
    UErrorCode err = U_ZERO_ERROR;
    subs = 0;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &len, bytes.data(),
                         static_cast<int32_t>(bytes.size()), 0xFFFD, &subs, &err);
    EXPECT_TRUE(U_SUCCESS(err));
    out.resize(static_cast<std::size_t>(len));
    return out;
}

// The reference encoder. Unpaired surrogates have no UTF-8 form and come out as U+FFFD, the same
// as the services are expected to do.
std::string IcuToUTF8(std::u16string const& units) {
    // Three bytes for each unit is the most that can be needed, since a surrogate pair takes four
    // bytes for two units and U+FFFD takes three.
    std::string out(units.size() * 3 + 1, '\0');
    int32_t len = 0;
    int32_t subs = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &len, units.data(),
                       static_cast<int32_t>(units.size()), 0xFFFD, &subs, &err);
    EXPECT_TRUE(U_SUCCESS(err));
    out.resize(static_cast<std::size_t>(len));
    return out;
}

// The caller must close the converter it gets.
void* Utf8Converter() {
    void* cnv = nullptr;
    EXPECT_TRUE(TOVRUnicodeCodepageConverter::open("UTF-8", cnv));
    return cnv;
}

} // namespace

// Each case decodes as ICU's UTF-8 decoding does, and says whether it substituted.
class Utf8Decoding : public ::testing::TestWithParam<std::string> {};

// Decodes the same bytes by two ways, an open converter and a code page name, and holds both to
// ICU's result. Only the first way reports substitution.
TEST_P(Utf8Decoding, MatchesIcuAndFlagsSubstitution) {
    std::string const& bytes = GetParam();
    int expectedSubs = 0;
    std::u16string const expected = IcuFromUTF8(bytes, expectedSubs);
    void* cnv = Utf8Converter();
    bool substituted = false;
    Str s(Factory::makeWithConverter(bytes.c_str(), cnv, substituted));
    EXPECT_EQ(Units(s.h), expected);
    // ICU counts and the service only flags, so any count above zero must raise the flag.
    EXPECT_EQ(substituted, expectedSubs > 0);
    // The same through the named code page.
    Str named(Factory::make(bytes.c_str(), "UTF-8"));
    EXPECT_EQ(Units(named.h), expected);
    TOVRUnicodeCodepageConverter::close(cnv);
}

// The broken inputs fail in different ways: a byte that never occurs, sequences cut off at the
// end, an overlong form (\xc0\xaf), an encoded surrogate (\xed\xa0\x80), values past U+10FFFF and
// stray continuation bytes. The long ones put the first non-ASCII byte inside a block, right after
// 16 bytes, and on the last byte of the second block.
INSTANTIATE_TEST_SUITE_P(
    TOVRUnicodeString, Utf8Decoding,
    ::testing::Values(std::string("plain ascii"),
                      std::string("caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80"), std::string("\xff"),
                      std::string("end\xc3"), std::string("\xe2\x82"),
                      std::string("over\xc0\xaflong"), std::string("sur\xed\xa0\x80rogate"),
                      std::string("high\xf4\x90\x80\x80"), std::string("\xf5\x80\x80\x80"),
                      std::string("\x80\x80\x80"),
                      // Past the 16-byte blocks of the ASCII path, then broken.
                      std::string(40, 'a') + "\xe2\x82" + std::string(20, 'b'),
                      std::string(16, 'x') + "\xc3\xa9" + std::string(33, 'y'),
                      std::string(31, 'q') + "\xf0\x9f\x98\x80"),
    tovrtest::NameBy([](std::string const& text) { return tovrtest::ParamName(text); }));

// Slides one two-byte character through 48 ASCII bytes. At offsets 15 and 31 it straddles the edge
// of a 16-byte block, where a fast path for ASCII could split it or skip a byte.
TEST(TOVRUnicodeString, AsciiBlocksDecodeAndEncodeAtEveryOffset) {
    void* cnv = Utf8Converter();
    for (std::size_t at = 0; at < 40; ++at) {
        std::string bytes(48, 'k');
        bytes.insert(at, "\xc3\xa9");
        bool substituted = false;
        Str s(Factory::makeWithConverter(bytes.c_str(), cnv, substituted));
        int subs = 0;
        std::u16string const units = IcuFromUTF8(bytes, subs);
        ASSERT_EQ(Units(s.h), units) << at;
        EXPECT_FALSE(substituted);
        // The UTF-8 size leaves out the terminating zero, so the buffer needs one more.
        std::vector<char> back(static_cast<std::size_t>(Services::getAsUTF8size(s.h)) + 1);
        ASSERT_TRUE(Services::getAsUTF8(s.h, back.data(), static_cast<int>(back.size())));
        EXPECT_EQ(std::string(back.data()), bytes) << at;
    }
    TOVRUnicodeCodepageConverter::close(cnv);
}

TEST(TOVRUnicodeString, Utf32OutsideUnicodeBecomesReplacementAndFlags) {
    struct Case {
        std::vector<int> in;
        std::u16string units;
        bool bad;
    };
    // Each input ends in a zero. A surrogate value is no character in UTF-32, so 0xD800 followed
    // by 0xDC00 gives two replacements and isn't joined into U+10000.
    std::vector<Case> const cases = {
        {{'a', 0x10FFFF, 0}, u"a\U0010FFFF", false},
        {{'a', 0x110000, 'b', 0}, u"a\uFFFDb", true},
        {{-1, 0}, u"\uFFFD", true},
        {{0xD800, 0xDC00, 0}, u"\uFFFD\uFFFD", true},
        {{INT_MAX, 0}, u"\uFFFD", true},
    };
    for (Case const& c : cases) {
        // Starts false for each case, because the conversion only ever raises the flag. That also
        // lets one flag gather the result of several conversions.
        bool bad = false;
        Str s(Factory::make(c.in.data(), bad));
        EXPECT_EQ(Units(s.h), c.units);
        EXPECT_EQ(bad, c.bad);
    }
    // A clean conversion leaves the caller's flag as it was.
    bool bad = true;
    int const clean[] = {'o', 'k', 0};
    Str s(Factory::make(clean, bad));
    EXPECT_TRUE(bad);
}

// Negative numbers, values past 0x10FFFF and surrogates each give one U+FFFD, and this overload
// has no flag to say so. 0x1F600 is valid and becomes two units.
TEST(TOVRUnicodeString, OneCodePointOutsideUnicodeBecomesReplacement) {
    for (int cp : {-5, 0x110000, 0xDFFF}) {
        Str s(Factory::make(cp));
        EXPECT_EQ(Units(s.h), u"\uFFFD") << cp;
    }
    Str ok(Factory::make(0x1F600));
    EXPECT_EQ(Units(ok.h), u"\U0001F600");
}

// The casts choose the overload, which a bare nullptr would leave open. A null text gives a real,
// empty string and not a null handle, and it doesn't count as broken input.
TEST(TOVRUnicodeString, NullTextsAreEmpty) {
    Str a(Factory::make(static_cast<unsigned short const*>(nullptr)));
    Str b(Factory::make(static_cast<char const*>(nullptr), nullptr));
    bool bad = false;
    Str c(Factory::make(static_cast<int const*>(nullptr), bad));
    for (void* h : {a.h, b.h, c.h}) {
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Services::length(h), 0);
    }
    EXPECT_FALSE(bad);
}

// A name ICU doesn't know is no failure: the text is read in the default code page. The two bytes
// c3 a9 come back as one letter, so that default reads them as UTF-8.
TEST(TOVRUnicodeString, UnknownCodePageDecodesInTheDefault) {
    Str s(Factory::make("caf\xc3\xa9", "no-such-code-page"));
    EXPECT_EQ(Units(s.h), u"caf\u00e9");
}

TEST(TOVRUnicodeString, SingleByteCodePageDecodesAndCountsItsSubstitutions) {
    void* latin1 = nullptr;
    ASSERT_TRUE(TOVRUnicodeCodepageConverter::open("ISO-8859-1", latin1));
    bool substituted = false;
    // In this code page each byte stands for the code point of the same number, so 0xE9 is U+00E9
    // and nothing needs replacing.
    Str s(Factory::makeWithConverter("caf\xe9", latin1, substituted));
    EXPECT_EQ(Units(s.h), u"caf\u00e9");
    EXPECT_FALSE(substituted);
    TOVRUnicodeCodepageConverter::close(latin1);

    void* sjis = nullptr;
    ASSERT_TRUE(TOVRUnicodeCodepageConverter::open("Shift_JIS", sjis));
    // 0x81 opens a two-byte character in Shift_JIS, and 0x20 can't be its second byte. Only the
    // flag and the intact first letter are checked, not how the rest is divided up.
    Str broken(Factory::makeWithConverter("a\x81\x20z", sjis, substituted));
    EXPECT_TRUE(substituted);
    EXPECT_EQ(Services::charAt(broken.h, 0), u'a');
    // The count starts afresh for each decoding.
    bool again = false;
    // Uses the same converter that has just met broken input, so a count left over from that
    // decoding would raise the flag here.
    Str clean(Factory::makeWithConverter("abc", sjis, again));
    EXPECT_FALSE(again);
    TOVRUnicodeCodepageConverter::close(sjis);
}

// Without a converter nothing can be decoded. The result is still a usable empty text, and the
// raised flag is what tells it from the decoding of an empty input.
TEST(TOVRUnicodeString, NullConverterGivesAnEmptySubstitutedText) {
    bool substituted = false;
    Str s(Factory::makeWithConverter("abc", nullptr, substituted));
    EXPECT_EQ(Services::length(s.h), 0);
    EXPECT_TRUE(substituted);
}

// Puts null in each place where a handle can stand, with the other arguments valid, so that every
// refusal is due to the null. Besides the answer it checks that output arguments keep what they
// held.
TEST(TOVRUnicodeString, NullHandlesAreRefusedEverywhere) {
    void* none = nullptr;
    Str text(Factory::make("abc", nullptr));
    // A value no comparison is likely to leave behind; finding it again shows that the refused
    // comparisons wrote nothing.
    int result = 7;
    char narrow[8] = "x";
    wchar_t wide[8] = {L'x'};
    unsigned short utf16[8] = {'x'};
    int utf32[8] = {'x'};
    void* out = nullptr;
    void* cnv = Utf8Converter();
    EXPECT_FALSE(Services::nullTerminateString(none));
    EXPECT_EQ(Services::length(none), 0);
    // 0xFFFF stands for no character, the same answer as for an index outside the text.
    EXPECT_EQ(Services::charAt(none, 0), 0xFFFF);
    EXPECT_FALSE(Services::compareCodePointOrder(none, text.h, result));
    EXPECT_FALSE(Services::compareCodePointOrder(text.h, none, result));
    EXPECT_FALSE(Services::compareIgnoringCase(text.h, none, result));
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(Services::convertToLower(none));
    EXPECT_FALSE(Services::convertToUpper(none));
    EXPECT_FALSE(Services::append(text.h, none));
    EXPECT_FALSE(Services::append(none, text.h));
    EXPECT_FALSE(Services::replace(none, 'a', 'b'));
    // The cast picks the search for a single unit; the void pointer casts below pick the search
    // for a text.
    EXPECT_EQ(Services::indexOf(none, static_cast<unsigned short>('a'), 0), -1);
    EXPECT_EQ(Services::indexOf(text.h, static_cast<void const*>(none), 0), -1);
    EXPECT_EQ(Services::lastIndexOf(none, static_cast<unsigned short>('a'), 0), -1);
    EXPECT_EQ(Services::lastIndexOf(text.h, static_cast<void const*>(none), 0), -1);
    EXPECT_FALSE(Services::substring(none, out, 0, 1));
    EXPECT_FALSE(Services::concatenate(text.h, none, out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(Services::hashCode(none), 0);
    EXPECT_FALSE(Services::getAsMBCS(none, cnv, narrow, 8, 0));
    EXPECT_FALSE(Services::getAsMBCS(text.h, nullptr, narrow, 8, 0));
    EXPECT_FALSE(Services::getAsMBCS(text.h, cnv, nullptr, 8, 0));
    EXPECT_FALSE(Services::getAsWCS(none, wide, 8));
    EXPECT_FALSE(Services::getAsUTF8(none, narrow, 8));
    EXPECT_FALSE(Services::getAsUTF16(none, utf16, 8));
    EXPECT_FALSE(Services::getAsUTF32(none, utf32, 8));
    // A buffer of size 0 has no room even for the terminating zero, so the call must fail without
    // touching it. The x checked next shows that it did.
    EXPECT_FALSE(Services::getAsUTF8(text.h, narrow, 0));
    EXPECT_EQ(narrow[0], 'x');
    // The size queries answer -1 for a null argument, which differs from the 0 that an empty text
    // gives in UTF-8.
    EXPECT_EQ(Services::getAsMBCSsize(none, cnv), -1);
    EXPECT_EQ(Services::getAsMBCSsize(text.h, nullptr), -1);
    EXPECT_EQ(Services::getAsWCSsize(none), -1);
    EXPECT_EQ(Services::getAsUTF8size(none), -1);
    EXPECT_EQ(Services::getAsUTF16size(none), -1);
    EXPECT_EQ(Services::getAsUTF32size(none), -1);
    // Nothing to compare here: destroying a null handle simply has to return.
    Factory::destroy(none);
    EXPECT_EQ(Factory::makeCopy(nullptr), nullptr);
    TOVRUnicodeCodepageConverter::close(cnv);
}

// Index 2 equals the length and is already outside; the terminating zero isn't handed out as a
// character.
TEST(TOVRUnicodeString, CharAtOutsideTheTextIsNoCharacter) {
    Str s(Factory::make("ab", nullptr));
    EXPECT_EQ(Services::charAt(s.h, 1), 'b');
    EXPECT_EQ(Services::charAt(s.h, 2), 0xFFFF);
    EXPECT_EQ(Services::charAt(s.h, -1), 0xFFFF);
}

TEST(TOVRUnicodeString, ComparesInCodePointOrderNotUnitOrder) {
    // U+FFFF is one unit 0xFFFF; U+10000 is 0xD800 0xDC00, below it as units, above it as a code
    // point.
    Str bmp(FromUnits(u"\uFFFF"));
    Str supplementary(FromUnits(u"\U00010000"));
    int result = 0;
    ASSERT_TRUE(Services::compareCodePointOrder(bmp.h, supplementary.h, result));
    EXPECT_LT(result, 0);
    // The arguments are swapped against the call above, so the same order shows as the opposite
    // sign. Caseless comparison must rank by code point too, or sorting would change with the kind
    // of comparison.
    ASSERT_TRUE(Services::compareIgnoringCase(supplementary.h, bmp.h, result));
    EXPECT_GT(result, 0);
}

TEST(TOVRUnicodeString, CaselessComparisonFoldsTheSameInEveryLocale) {
    Str upper(Factory::make("STRASSE", nullptr));
    Str sharp(FromUnits(u"stra\u00dfe"));
    Str dotless(FromUnits(u"\u0131"));
    Str i(Factory::make("I", nullptr));
    // Starts at 1 so that the expected 0 has to be written; that 0 in turn makes the second check
    // depend on a fresh result.
    int result = 1;
    ASSERT_TRUE(Services::compareIgnoringCase(upper.h, sharp.h, result));
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(Services::compareIgnoringCase(i.h, dotless.h, result));
    EXPECT_NE(result, 0);
}

// With Turkish rules "TITLE" would become a word with a dotless i and "title" one with a dotted
// capital I. The mapping has to give the plain letters whatever the process has set as its
// default.
TEST(TOVRUnicodeString, CaseMappingIgnoresATurkishDefaultLocale) {
    UErrorCode err = U_ZERO_ERROR;
    icu::Locale const saved = icu::Locale::getDefault();
    icu::Locale::setDefault(icu::Locale("tr", "TR"), err);
    ASSERT_TRUE(U_SUCCESS(err));
    Str upper(Factory::make("TITLE", nullptr));
    Str lower(Factory::make("title", nullptr));
    bool const lowered = Services::convertToLower(upper.h);
    bool const raised = Services::convertToUpper(lower.h);
    // The default locale belongs to the whole process. It is put back before the first ASSERT on
    // the results, because a failed one leaves the test and later tests would run in Turkish.
    icu::Locale::setDefault(saved, err);
    ASSERT_TRUE(lowered);
    ASSERT_TRUE(raised);
    EXPECT_EQ(Units(upper.h), u"title");
    EXPECT_EQ(Units(lower.h), u"TITLE");
}

TEST(TOVRUnicodeString, ReplaceInOneCopyLeavesASharingCopyAlone) {
    // Long enough to live in a shared heap buffer rather than inside the object.
    std::string const text = std::string(64, 'a') + "/b/c";
    Str original(Factory::make(text.c_str(), nullptr));
    Str copy(Factory::makeCopy(original.h));
    // The copy may still share its characters with the original, so a replace has to part them
    // before it writes. Otherwise the slashes would vanish from both.
    ASSERT_TRUE(Services::replace(copy.h, '/', '_'));
    EXPECT_EQ(Units(copy.h), std::u16string(64, u'a') + u"_b_c");
    EXPECT_EQ(Units(original.h), std::u16string(64, u'a') + u"/b/c");
    // Finding nothing to replace is a success, not a failure.
    EXPECT_TRUE(Services::replace(copy.h, 'z', 'y'));
    Str appended(Factory::makeCopy(original.h));
    // Source and target may share one buffer here. The text has 64 + 4 = 68 units, so the result
    // has 136, while the original must stay at 68.
    ASSERT_TRUE(Services::append(appended.h, original.h));
    EXPECT_EQ(Services::length(original.h), 68);
    EXPECT_EQ(Services::length(appended.h), 136);
}

// Source and target are the same object. If growing frees the old buffer before the source is
// read, the second half is lost. The three letters and the hundred cover a short text and one that
// needs a buffer of its own.
TEST(TOVRUnicodeString, AppendingATextToItselfDoublesIt) {
    for (std::string text : {std::string("abc"), std::string(100, 'z')}) {
        Str s(Factory::make(text.c_str(), nullptr));
        ASSERT_TRUE(Services::append(s.h, s.h));
        std::string const doubled = text + text;
        EXPECT_EQ(Units(s.h), std::u16string(doubled.begin(), doubled.end()));
    }
}

TEST(TOVRUnicodeString, SearchesPinTheStartAndNeverMatchEmptyOrHalfAPair) {
    Str s(Factory::make("a/b/c", nullptr));
    Str slash(Factory::make("/", nullptr));
    Str empty(Factory::make());
    // The slashes stand at 1 and 3. A start below 0 counts as 0, and a start past the end finds
    // nothing.
    EXPECT_EQ(Services::indexOf(s.h, static_cast<unsigned short>('/'), -7), 1);
    EXPECT_EQ(Services::indexOf(s.h, static_cast<unsigned short>('/'), 2), 3);
    EXPECT_EQ(Services::indexOf(s.h, static_cast<unsigned short>('/'), 99), -1);
    // The start is the lower bound of the search in lastIndexOf as well, not the place to search
    // backwards from. From 0 the last slash is found at 3; from 4 it lies before the range and the
    // answer is -1.
    EXPECT_EQ(Services::lastIndexOf(s.h, static_cast<unsigned short>('/'), 0), 3);
    EXPECT_EQ(Services::lastIndexOf(s.h, static_cast<unsigned short>('/'), 4), -1);
    EXPECT_EQ(Services::indexOf(s.h, static_cast<void const*>(slash.h), 2), 3);
    EXPECT_EQ(Services::lastIndexOf(s.h, static_cast<void const*>(slash.h), -3), 3);
    // An empty pattern is never found, unlike with std::string::find, which reports the start
    // position.
    EXPECT_EQ(Services::indexOf(s.h, static_cast<void const*>(empty.h), 0), -1);
    EXPECT_EQ(Services::lastIndexOf(s.h, static_cast<void const*>(empty.h), 5), -1);
    Str pair(FromUnits(u"x\U00010000"));
    Str trail(FromUnits(u"\xDC00"));
    // The trailing surrogate does occur as a unit of the pair, but a match there would cut a
    // character in half.
    EXPECT_EQ(Services::indexOf(pair.h, static_cast<void const*>(trail.h), 0), -1);
}

// The start may be anything from 0 to the length, and the length itself gives an empty text. One
// further is refused even for a count of 0. A count beyond the end is cut to what is left.
TEST(TOVRUnicodeString, SubstringRefusesBadRangesAndStopsAtTheEnd) {
    Str s(Factory::make("abc", nullptr));
    struct Case {
        int start;
        int count;
        bool ok;
        std::u16string units;
    };
    for (Case const& c : {Case{1, 5, true, u"bc"}, Case{3, 1, true, u""}, Case{0, 0, true, u""},
                          Case{-1, 2, false, u""}, Case{1, -1, false, u""}, Case{4, 0, false, u""},
                          Case{1, INT_MAX, true, u"bc"}}) {
        void* out = nullptr;
        ASSERT_EQ(Services::substring(s.h, out, c.start, c.count), c.ok)
            << c.start << "," << c.count;
        // A refused substring must leave the handle null, so a caller has nothing to release.
        if (c.ok)
            EXPECT_EQ(Units(out), c.units);
        else
            EXPECT_EQ(out, nullptr);
        Factory::destroy(out);
    }
}

// A hash that samples a long text, say every sixth unit, would pass over index 101 and give both
// texts the same value. Two separate objects with equal text must still agree.
TEST(TOVRUnicodeString, HashSeesEveryUnitOfALongText) {
    std::string a(200, 'p');
    std::string b = a;
    b[101] = 'q';
    Str ha(Factory::make(a.c_str(), nullptr));
    Str hb(Factory::make(b.c_str(), nullptr));
    Str hc(Factory::make(a.c_str(), nullptr));
    EXPECT_NE(Services::hashCode(ha.h), Services::hashCode(hb.h));
    EXPECT_EQ(Services::hashCode(ha.h), Services::hashCode(hc.h));
}

// Conversions into caller buffers: the size query fits exactly, one less fails, and nothing is
// written past the buffer (the buffers are exactly the given size, for the address sanitizer).
class BufferConversions : public ::testing::TestWithParam<std::u16string> {};

// For each encoding: ask for the size, convert into a buffer of just that size, then try again
// with one element less. The second try must fail and not return a text without its end.
TEST_P(BufferConversions, SizeFitsExactlyAndOneLessFails) {
    std::u16string const& units = GetParam();
    Str s(FromUnits(units));
    void* cnv = Utf8Converter();

    int const utf8 = Services::getAsUTF8size(s.h);
    std::string const expected = IcuToUTF8(units);
    EXPECT_EQ(utf8, static_cast<int>(expected.size()));
    // The converter is for UTF-8 as well, so the general code page route has to agree with the
    // direct one, replacements for lone surrogates included.
    EXPECT_EQ(Services::getAsMBCSsize(s.h, cnv), utf8);
    {
        std::vector<char> exact(static_cast<std::size_t>(utf8) + 1);
        ASSERT_TRUE(Services::getAsUTF8(s.h, exact.data(), utf8 + 1));
        EXPECT_EQ(std::string(exact.data()), expected);
        ASSERT_TRUE(Services::getAsMBCS(s.h, cnv, exact.data(), utf8 + 1, 0));
        EXPECT_EQ(std::string(exact.data()), expected);
        // Room for all the characters but not for the terminating zero. An empty text leaves no
        // room at all, so that case is skipped.
        std::vector<char> small(static_cast<std::size_t>(utf8));
        if (!small.empty()) {
            EXPECT_FALSE(Services::getAsUTF8(s.h, small.data(), utf8));
            EXPECT_FALSE(Services::getAsMBCS(s.h, cnv, small.data(), utf8, 0));
        }
    }
    int const utf32 = Services::getAsUTF32size(s.h);
    // Both sizes count code points, which holds where wchar_t has 32 bits. A 16-bit one would need
    // two elements for a character beyond U+FFFF.
    EXPECT_EQ(Services::getAsWCSsize(s.h), utf32);
    {
        std::vector<int> exact(static_cast<std::size_t>(utf32) + 1);
        ASSERT_TRUE(Services::getAsUTF32(s.h, exact.data(), utf32 + 1));
        EXPECT_EQ(exact[static_cast<std::size_t>(utf32)], 0);
        std::vector<wchar_t> wide(static_cast<std::size_t>(utf32) + 1);
        ASSERT_TRUE(Services::getAsWCS(s.h, wide.data(), utf32 + 1));
        for (int i = 0; i < utf32; ++i)
            EXPECT_EQ(static_cast<int>(wide[static_cast<std::size_t>(i)]),
                      exact[static_cast<std::size_t>(i)]);
        if (utf32 > 0) {
            std::vector<int> small(static_cast<std::size_t>(utf32));
            EXPECT_FALSE(Services::getAsUTF32(s.h, small.data(), utf32));
        }
    }
    // Unlike the other sizes, this one includes the terminating zero. It is passed on as it is,
    // without adding one, and an empty text has size 1.
    int const utf16 = Services::getAsUTF16size(s.h);
    EXPECT_EQ(utf16, static_cast<int>(units.size()) + 1);
    {
        std::vector<unsigned short> exact(static_cast<std::size_t>(utf16));
        ASSERT_TRUE(Services::getAsUTF16(s.h, exact.data(), utf16));
        EXPECT_EQ(std::u16string(reinterpret_cast<char16_t const*>(exact.data()), units.size()),
                  units);
        if (utf16 > 1) {
            std::vector<unsigned short> small(static_cast<std::size_t>(utf16) - 1);
            EXPECT_FALSE(Services::getAsUTF16(s.h, small.data(), utf16 - 1));
        }
    }
    TOVRUnicodeCodepageConverter::close(cnv);
}

// Surrogates stand alone at the start, in the middle and at the end, and in the last case in the
// wrong order, where they must not be taken for a pair. The longer cases put the first non-ASCII
// unit after 40 and 17 plain ones.
INSTANTIATE_TEST_SUITE_P(
    TOVRUnicodeString, BufferConversions,
    ::testing::Values(std::u16string(), std::u16string(u"ascii only"),
                      std::u16string(u"caf\u00e9 \u4e2d \U0001F600"),
                      std::u16string(u"lone \xD800 lead"), std::u16string(u"\xDC00"),
                      std::u16string(u"end\xD83D"),
                      std::u16string(40, u'a') + u"\u00e9" + std::u16string(20, u'b'),
                      std::u16string(17, u'z') + u"\xDFFF\xD800"),
    tovrtest::NameBy([](std::u16string const& text) { return tovrtest::ParamName(text); }));

TEST(TOVRUnicodeString, LoneSurrogatesBecomeReplacementCharacters) {
    // The literal is split because a hex escape takes every hex digit that follows, and the b
    // would become part of the number.
    Str s(FromUnits(u"a\xD800"
                    u"b"));
    char utf8[8];
    ASSERT_TRUE(Services::getAsUTF8(s.h, utf8, 8));
    EXPECT_STREQ(utf8, "a\xef\xbf\xbd"
                       "b");
    // Exactly enough: three code points and the terminating zero.
    int utf32[4];
    ASSERT_TRUE(Services::getAsUTF32(s.h, utf32, 4));
    EXPECT_EQ(utf32[1], 0xFFFD);
}

// Texts move from their inline room to a buffer of their own as they grow; each step keeps them.
TEST(TOVRUnicodeString, GrowingPastTheInlineRoomKeepsTheText) {
    // The lengths lie on both sides of the inline room. Doubling takes 11 to 22, still inside it,
    // and 22 to 44, well past it, while a start of 24 is outside from the beginning.
    for (std::size_t start : {1u, 11u, 22u, 23u, 24u, 40u}) {
        std::string const text(start, 'g');
        Str s(Factory::make(text.c_str(), nullptr));
        std::u16string expected(start, u'g');
        ASSERT_TRUE(Services::append(s.h, s.h));
        expected += expected;
        EXPECT_EQ(Units(s.h), expected) << start;
        Str piece(FromUnits(u"\u00e9x"));
        // Adds 100 units in steps of two, so even the text that starts with one unit crosses from
        // inline to its own buffer, and longer ones grow several times.
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(Services::append(s.h, piece.h));
            expected += u"\u00e9x";
        }
        EXPECT_EQ(Units(s.h), expected) << start;
        Str copy(Factory::makeCopy(s.h));
        EXPECT_EQ(Units(copy.h), expected);
    }
}

TEST(TOVRUnicodeString, CaseMappingThatChangesTheLengthInAndOutOfTheInlineRoom) {
    struct Case {
        std::u16string in;
        bool upper;
        std::u16string out;
    };
    std::u16string const longSharp = std::u16string(30, u'\u00df');
    std::u16string const longSS = [] {
        std::u16string s;
        for (int i = 0; i < 30; ++i)
            s += u"SS";
        return s;
    }();
    // The result may need more room than the text had: 20 sharp s fit inline, but their 40
    // capitals don't. Lowering can lengthen too, as U+0130 becomes an i and a combining dot.
    for (Case const& c :
         {Case{u"stra\u00dfe", true, u"STRASSE"}, Case{longSharp, true, longSS},
          Case{std::u16string(20, u'\u00df'), true, std::u16string(40, u'S')},
          Case{u"\u0130stanbul", false, u"i\u0307stanbul"},
          Case{longSS, false, std::u16string(60, u's')}, Case{u"", true, u""},
          // One unit longer than the inline room: the first try fills it exactly.
          Case{std::u16string(22, u'a') + u"\u00df", true, std::u16string(22, u'A') + u"SS"},
          Case{std::u16string(40, u'a') + u"\u00df", true, std::u16string(40, u'A') + u"SS"}}) {
        Str s(FromUnits(c.in));
        ASSERT_TRUE(c.upper ? Services::convertToUpper(s.h) : Services::convertToLower(s.h));
        EXPECT_EQ(Units(s.h), c.out);
        // The length must be that of the result: six units go in for "STRASSE" and seven come out.
        EXPECT_EQ(Services::length(s.h), static_cast<int>(c.out.size()));
    }
}

// Both code pages spell a character beyond U+FFFF in their own way, and the decoded text must hold
// it as two units. In GB18030 the four bytes 90 30 81 30 are U+10000, the first character that
// needs a pair.
TEST(TOVRUnicodeString, CodePagesDecodingToSurrogatePairs) {
    void* utf7 = nullptr;
    ASSERT_TRUE(TOVRUnicodeCodepageConverter::open("UTF-7", utf7));
    bool substituted = false;
    // U+1F600 in UTF-7's base64 form.
    Str pair(Factory::makeWithConverter("+2D3eAA-", utf7, substituted));
    EXPECT_EQ(Units(pair.h), u"\U0001F600");
    EXPECT_FALSE(substituted);
    TOVRUnicodeCodepageConverter::close(utf7);
    void* gb = nullptr;
    ASSERT_TRUE(TOVRUnicodeCodepageConverter::open("GB18030", gb));
    Str emoji(Factory::makeWithConverter("\x90\x30\x81\x30", gb, substituted));
    EXPECT_EQ(Units(emoji.h), u"\U00010000");
    TOVRUnicodeCodepageConverter::close(gb);
}
