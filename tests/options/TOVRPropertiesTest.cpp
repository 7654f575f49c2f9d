/*
 * Checks a property bag that maps string keys to typed values, reached by key, by position and
 * through a text form with one key=value line per property. The helpers carry the data: Read feeds
 * text through a Gk_Source into a bag, Written streams a bag out through a formatter, and TextOf
 * turns a stored value into a plain string to compare. The later tests join both directions, so
 * that what is written must read back as the same properties, while an event recorder catches the
 * warning for a property that is left out.
 */
#include "TOVRProperties.h"

#include "Gk_Source.h"
#include "TOVRCommaLocale.h"
#include "TOVREventRecorder.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRStringInputStream.h"
#include "TOVRStringOutputStream.h"

#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>

namespace {

// The std::string takes a copy of the characters, because the converter is destroyed on return.
std::string Ascii(TOVRString const& text) {
    TOVRStringAsciiCharUtil const ascii(text, true, '*');
    return static_cast<char const*>(ascii);
}

// The text stored under the key, or "<absent>" / "<not text>".
std::string TextOf(TOVRProperties const& bag, char const* key) {
    TOVRValue value;
    // A failed lookup returns before the type check, so a missing key and a value of another type
    // give different markers.
    if (!bag.Get(TOVRString(key), value).IsSuccess()) return "<absent>";
    if (value.GetValueType() != TOVRValue::TypeString) return "<not text>";
    TOVRString text;
    value.GetValue(text);
    return Ascii(text);
}

// Adds to whatever the bag already holds, without clearing it first.
void Read(TOVRProperties& bag, std::string const& text) {
    TOVRStringInputStream stream{Gk_String(text.c_str())};
    Gk_Source source(&stream, false);
    source >> bag;
}

std::string Written(TOVRProperties& bag) {
    TOVRStringOutputStream out;
    {
        // The inner block ends the formatter's life before the contents are taken, so anything it
        // passes on at destruction is in the result.
        TOVRStreamFormatter f(&out);
        f << bag;
    }
    return out.contents();
}

} // namespace

TEST(Properties, SetAndGet) {
    TOVRProperties bag;
    EXPECT_EQ(bag.GetReferenceCount(), 0);
    EXPECT_EQ(bag.GetCount(), 0);
    EXPECT_EQ(bag.Set(TOVRString("n"), TOVRValue(3)), TOVR_S_SUCCESS);
    // The second Set replaces the value under the same key, so the count stays at 1 and the later
    // Get yields 4.
    EXPECT_EQ(bag.Set(TOVRString("n"), TOVRValue(4)), TOVR_S_SUCCESS);
    EXPECT_EQ(bag.GetCount(), 1);
    // Starts as a bool so that the failed Get can be seen to leave the output value alone.
    TOVRValue value(true);
    EXPECT_EQ(bag.Get(TOVRString("N"), value), TOVR_E_FAILURE) << "keys are case-sensitive";
    EXPECT_EQ(value.GetValueType(), TOVRValue::TypeBool);
    EXPECT_EQ(bag.Get(TOVRString("n"), value), TOVR_S_SUCCESS);
    int n = 0;
    value.GetValue(n);
    EXPECT_EQ(n, 4);
    // An empty key is accepted when key and value come separately, while the one-string form
    // refuses "=x".
    EXPECT_EQ(bag.Set(TOVRString(""), TOVRValue(1)), TOVR_S_SUCCESS);
    EXPECT_EQ(bag.GetCount(), 2);
}

TEST(Properties, SetFromTextSplitsAtTheFirstEquals) {
    TOVRProperties bag;
    // Only the first equals sign separates here, giving key a and value b=c. The stream reader is
    // stricter and drops such a line.
    EXPECT_EQ(bag.Set(TOVRString("a=b=c")), TOVR_S_SUCCESS);
    EXPECT_EQ(TextOf(bag, "a"), "b=c");
    EXPECT_EQ(bag.Set(TOVRString("empty=")), TOVR_S_SUCCESS);
    EXPECT_EQ(TextOf(bag, "empty"), "");
    EXPECT_EQ(bag.Set(TOVRString(" k = v ")), TOVR_S_SUCCESS);
    EXPECT_EQ(TextOf(bag, " k "), " v ");
    // An empty key or a text without an equals sign fails and stores nothing, so the count covers
    // just "a", "empty" and " k ".
    EXPECT_EQ(bag.Set(TOVRString("=x")), TOVR_E_FAILURE);
    EXPECT_EQ(bag.Set(TOVRString("novalue")), TOVR_E_FAILURE);
    EXPECT_EQ(bag.Set(TOVRString("")), TOVR_E_FAILURE);
    EXPECT_EQ(bag.GetCount(), 3);
}

TEST(Properties, PositionsWalkEveryPropertyOnce) {
    TOVRProperties bag;
    // Each value repeats the number in its key, so the walk can check that the two belong
    // together: 7 must come with "k7".
    for (int i = 0; i < 50; ++i)
        bag.Set(TOVRString(("k" + std::to_string(i)).c_str()), TOVRValue(i));
    std::set<std::string> seen;
    TOVRString firstKey;
    for (int i = 0; i < bag.GetCount(); ++i) {
        TOVRString key;
        TOVRValue value;
        ASSERT_EQ(bag.Get(i, key, value), TOVR_S_SUCCESS);
        // If no number were delivered, -1 would give "k-1", which matches no key.
        int n = -1;
        value.GetValue(n);
        EXPECT_EQ(Ascii(key), "k" + std::to_string(n));
        // The set swallows repeats, so 50 entries after 50 positions mean that none came twice and
        // none was missed.
        seen.insert(Ascii(key));
        if (i == 0) firstKey = key;
    }
    EXPECT_EQ(seen.size(), 50u);
    // Going back, or asking again, gives the same answers.
    TOVRString key;
    TOVRValue value;
    ASSERT_EQ(bag.Get(0, key, value), TOVR_S_SUCCESS);
    EXPECT_TRUE(key == firstKey);
    ASSERT_EQ(bag.Get(0, key, value), TOVR_S_SUCCESS);
    EXPECT_TRUE(key == firstKey);
    TOVRString untouched("untouched");
    // Positions run from 0 to the count less one. Outside that range Get fails and leaves the key
    // it was given untouched.
    EXPECT_EQ(bag.Get(50, untouched, value), TOVR_E_FAILURE);
    EXPECT_EQ(bag.Get(-1, untouched, value), TOVR_E_FAILURE);
    EXPECT_EQ(Ascii(untouched), "untouched");
    // A change drops the cursor: the new property is found among the positions.
    bag.Set(TOVRString("new"), TOVRValue(1));
    // Where the new key lands is left open, so all 51 positions are searched.
    bool found = false;
    for (int i = 0; i < bag.GetCount(); ++i) {
        ASSERT_EQ(bag.Get(i, key, value), TOVR_S_SUCCESS);
        found = found || Ascii(key) == "new";
    }
    EXPECT_TRUE(found);
}

TEST(PropertiesText, ReadsOnlyLinesOfExactlyTwoParts) {
    TOVRProperties bag;
    // The reader splits at every equals sign: "a=b=c" has three parts and "no equals" one, so both
    // are dropped. "=x" and "trailing=" have two parts, one of them empty, and are kept.
    Read(bag, "a=b=c\n=x\nno equals\nkey=value\ntrailing=\n");
    EXPECT_EQ(TextOf(bag, "a"), "<absent>");
    EXPECT_EQ(TextOf(bag, ""), "x");
    EXPECT_EQ(TextOf(bag, "key"), "value");
    EXPECT_EQ(TextOf(bag, "trailing"), "");
    EXPECT_EQ(bag.GetCount(), 3);
}

TEST(PropertiesText, KeepsBlanksAroundKeysAndValues) {
    TOVRProperties bag;
    // The carriage return belongs to the line end, so the value ends in its two blanks.
    Read(bag, "  spaced key \t=  a value  \r\n");
    EXPECT_EQ(TextOf(bag, "  spaced key \t"), "  a value  ");
}

TEST(PropertiesText, WritesSortedKeysAndLeavesTheEmptyKeyOut) {
    TOVRProperties bag;
    // The line with the empty key is stored on reading and skipped on writing; the blank line
    // yields no property.
    Read(bag, "b=2\na=1\n\n=hidden\n");
    EXPECT_EQ(Written(bag), "a=1\nb=2\n");
    TOVRProperties crlf;
    // The kind of line end is not remembered: CRLF input is written back with plain line feeds.
    Read(crlf, "b=2\r\na=1\r\n\r\n");
    EXPECT_EQ(Written(crlf), "a=1\nb=2\n");
}

TEST(PropertiesText, KeysInCodePointOrder) {
    TOVRProperties bag;
    Read(bag, "b=1\nB=2\na=3\nA=4\n_=5\n");
    // By code point A is 65, B 66, the underscore 95, a 97 and b 98. An order that ignores case
    // would mix the capitals with the small letters.
    EXPECT_EQ(Written(bag), "A=4\nB=2\n_=5\na=3\nb=1\n");
}

TEST(PropertiesText, ValuesAsTheyWriteThemselves) {
    TOVRProperties bag;
    bag.Set(TOVRString("n"), TOVRValue(3));
    bag.Set(TOVRString("d"), TOVRValue(2.5));
    bag.Set(TOVRString("t"), TOVRValue(true));
    bag.Set(TOVRString("u"), TOVRValue());
    TOVRValue date;
    date.SetValue(TOVRString("2020-01-01"), TOVRValue::TypeDate);
    bag.Set(TOVRString("w"), date);
    // The default-built value and the date both keep their line but write nothing after the equals
    // sign; true is written as 1.
    EXPECT_EQ(Written(bag), "d=2.5\nn=3\nt=1\nu=\nw=\n");
    // Read back, every value is text.
    TOVRProperties again;
    Read(again, Written(bag));
    EXPECT_EQ(TextOf(again, "n"), "3");
    EXPECT_EQ(TextOf(again, "d"), "2.5");
}

TEST(PropertiesText, WritesNumbersInTheCLocaleWithoutSwitchingTheProcess) {
    TOVRCommaLocale const comma;
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma";
    TOVRProperties bag;
    bag.Set(TOVRString("d"), TOVRValue(1234.5));
    bag.Set(TOVRString("e"), TOVRValue(1e-20));
    EXPECT_EQ(Written(bag), "d=1234.5\ne=1.0E-20\n");
    // Checked after writing: the process must still be in the comma locale, although the numbers
    // came out with a point.
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), TOVRCommaLocale::Name());
    EXPECT_EQ(std::localeconv()->decimal_point[0], ',');
}

TEST(PropertiesText, ReadingAddsToTheBag) {
    TOVRProperties bag;
    bag.Set(TOVRString("kept"), TOVRValue(1));
    bag.Set(TOVRString("replaced"), TOVRValue(1));
    // The last line has no line feed and still counts. "kept" remains a number, hence "<not
    // text>", while "replaced" turns from a number into text.
    Read(bag, "replaced=yes\nnew=1");
    EXPECT_EQ(bag.GetCount(), 3);
    EXPECT_EQ(TextOf(bag, "kept"), "<not text>");
    EXPECT_EQ(TextOf(bag, "replaced"), "yes");
    EXPECT_EQ(TextOf(bag, "new"), "1");
}

TEST(PropertiesText, SourceKeepsTheLineEndSet) {
    TOVRStringInputStream stream{Gk_String("a=1\nb=2")};
    Gk_Source source(&stream, false);
    // Reading replaces this setting with the line ends and does not put it back, so a caller that
    // goes on using the source must set its own white space again.
    source.setWhiteSpace(Gk_Source::WhiteSpace(" "));
    TOVRProperties bag;
    source >> bag;
    EXPECT_EQ(bag.GetCount(), 2);
    EXPECT_TRUE(source.getWhiteSpace().isSpace('\r'));
    EXPECT_TRUE(source.getWhiteSpace().isSpace('\n'));
    EXPECT_FALSE(source.getWhiteSpace().isSpace(' '));
    // An empty input reads nothing.
    TOVRStringInputStream empty{Gk_String("")};
    Gk_Source none(&empty, false);
    none >> bag;
    EXPECT_EQ(bag.GetCount(), 2);
}

TEST(PropertiesText, VeryLongLines) {
    // A value of 1,048,576 characters must come back whole and leave the short line after it
    // intact. The last line, 65,536 characters without an equals sign, is dropped like a short
    // one.
    std::string const value(1 << 20, 'v');
    TOVRProperties bag;
    Read(bag, "long=" + value + "\nshort=s\n" + std::string(1 << 16, 'x') + "\n");
    EXPECT_EQ(TextOf(bag, "long"), value);
    EXPECT_EQ(TextOf(bag, "short"), "s");
    EXPECT_EQ(bag.GetCount(), 2);
}

namespace {

// Counts what the reader and the writer ask of a bag through its virtual accessors.
class CountingBag : public TOVRProperties {
public:
    // The base class is named in the call because an unqualified one would come back to this
    // override.
    TOVRResult Set(TOVRString const& key, TOVRValue const& value) override {
        ++sets;
        return TOVRProperties::Set(key, value);
    }
    using TOVRProperties::Get;
    using TOVRProperties::Set;
    // The using declarations above bring back the overloads that these overrides would otherwise
    // hide, such as Get by key and Set from one string.
    TOVRResult Get(int position, TOVRString& key, TOVRValue& value) const override {
        ++positional;
        return TOVRProperties::Get(position, key, value);
    }

    int sets = 0;
    // Mutable because the positional Get is const and still has to count.
    mutable int positional = 0;
};

} // namespace

TEST(PropertiesText, ReaderAndWriterGoThroughTheVirtualAccessors) {
    CountingBag bag;
    Read(bag, "a=1\nb=2\nc=3\n");
    EXPECT_EQ(bag.sets, 3);
    EXPECT_EQ(Written(bag), "a=1\nb=2\nc=3\n");
    EXPECT_EQ(bag.positional, 3) << "each position is asked for once";
    EXPECT_EQ(bag.Set(TOVRString("d=4")), TOVR_S_SUCCESS);
    EXPECT_EQ(bag.sets, 4) << "the text form stores through the virtual Set";
}

namespace {

// One property of a round trip through the text form: what the writer is to do with it.
struct RoundTripCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    char const* name;
    std::wstring key;
    std::wstring value;
    bool written; // else left out, with a warning that names the key
    // The key as the warning spells it, with a line feed shown as a backslash and n. It stays
    // empty, and is not looked at, for properties that are written.
    char const* keyInWarning;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(RoundTripCase const& c, std::ostream* os) {
    *os << c.name;
}

class PropertiesRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PropertiesRoundTrip, WrittenLinesReadBackAsThemselvesAndOthersAreLeftOut) {
    RoundTripCase const& c = GetParam();
    TOVRProperties bag;
    TOVRString const key(c.key.c_str());
    TOVRString const value(c.value.c_str());
    bag.Set(key, TOVRValue(value, TOVRValue::TypeString));
    // A neighbour on either side in the sorted order, which must come through unharmed.
    bag.Set(TOVRString(L"\x01"
                       L"first"),
            TOVRValue(TOVRString(L"1"), TOVRValue::TypeString));
    // The tilde is 126 and the other neighbour starts with 1, so the keys of the cases sort
    // between them.
    bag.Set(TOVRString(L"~last"), TOVRValue(TOVRString(L"2"), TOVRValue::TypeString));
    // Created before the bag is written, so that a warning raised during writing is recorded.
    TOVREventRecorder events;
    std::string const text = Written(bag);
    TOVRProperties again;
    Read(again, text);
    // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
    // the f of "first" is one.
    EXPECT_EQ(TextOf(again, "\x01"
                            "first"),
              "1")
        << text;
    EXPECT_EQ(TextOf(again, "~last"), "2") << text;
    TOVRValue read;
    if (c.written) {
        EXPECT_EQ(again.GetCount(), 3) << text;
        ASSERT_EQ(again.Get(key, read), TOVR_S_SUCCESS) << text;
        TOVRString readText;
        read.GetValue(readText);
        EXPECT_TRUE(readText == value) << text;
        EXPECT_EQ(events.Count(), 0u);
    } else {
        EXPECT_EQ(again.GetCount(), 2) << "nothing but the neighbours reads back:\n" << text;
        ASSERT_EQ(events.Count(), 1u);
        EXPECT_EQ(events.Level(0), TOVREventLevel::Warning);
        // The quotes are part of the search, so the whole key has to match and not just a piece of
        // a longer one.
        EXPECT_NE(events.Report(0).find(std::string("'") + c.keyInWarning + "'"), std::string::npos)
            << events.Report(0);
    }
}

// A property is written only if its line splits back into the same two parts. A line feed or
// carriage return on either side would end the line early, and another equals sign would make a
// third part: key with x=y would give key=x=y, which the reader drops. Blanks and an empty value
// survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesRoundTrip,
    testing::Values(
        RoundTripCase{"Plain", L"key", L"value", true, ""},
        RoundTripCase{"EmptyValue", L"key", L"", true, ""},
        RoundTripCase{"BlanksAround", L" key\t", L"  value ", true, ""},
        RoundTripCase{"LineFeedInValue", L"comment", L"line one\nAdmin=true", false, "comment"},
        RoundTripCase{"CarriageReturnInValue", L"comment", L"line one\rAdmin", false, "comment"},
        RoundTripCase{"LineFeedInKey", L"Admin\nkey", L"true", false, "Admin\\nkey"},
        RoundTripCase{"CarriageReturnInKey", L"key\r", L"true", false, "key\\r"},
        RoundTripCase{"EqualsInKey", L"Admin=true\nx", L"v", false, "Admin=true\\nx"},
        RoundTripCase{"EqualsInKeyOnly", L"a=b", L"c", false, "a=b"},
        RoundTripCase{"EqualsInValue", L"key", L"x=y", false, "key"},
        RoundTripCase{"LeadingEquals", L"key", L"=", false, "key"}),
    [](testing::TestParamInfo<RoundTripCase> const& info) { return std::string(info.param.name); });

} // namespace

TEST(PropertiesText, TheCommentThatWouldGrantAdminIsLeftOut) {
    TOVRProperties bag;
    bag.Set(TOVRString(L"comment"),
            TOVRValue(TOVRString(L"line one\nAdmin=true"), TOVRValue::TypeString));
    bag.Set(TOVRString(L"user"), TOVRValue(TOVRString(L"guest"), TOVRValue::TypeString));
    TOVREventRecorder events;
    std::string const text = Written(bag);
    // The whole property goes, not just the text after the line feed. Written as it stands, it
    // would give two lines, and Admin=true would read back as a property that was never set.
    EXPECT_EQ(text, "user=guest\n");
    TOVRProperties again;
    Read(again, text);
    EXPECT_EQ(TextOf(again, "Admin"), "<absent>");
    EXPECT_EQ(TextOf(again, "user"), "guest");
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_NE(events.Report(0).find("'comment'"), std::string::npos) << events.Report(0);
}
