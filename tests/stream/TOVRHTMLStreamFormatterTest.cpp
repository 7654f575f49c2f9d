/*
 * Compares the exact HTML that a stream formatter writes into a recording sink. The constructor
 * writes the head and the destructor the closing tags; between them, text is escaped while spaces,
 * line ends, anchors and links come out as markup. The formatter's margin turns nesting into block
 * quotes whose opening and closing braces link to each other by generated labels. Further tests
 * use the margin's counters from several threads and keep a margin beyond the life of its
 * formatter.
 */
#include "TOVRHTMLStreamFormatter.h"
#include "ByteStreamTestSupport.h"
#include "TOVRString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class HTMLFormatter : public testing::Test {
protected:
    void SetUp() override {
        // The constructor writes to the sink at once. Taking that text here leaves the sink empty,
        // so each test sees only its own output.
        f = std::make_unique<TOVRHTMLStreamFormatter>(&sink, "Dump", "#FFFFFF");
        head = Take();
    }
    // Returns what was written since the last call and empties the sink, so successive checks
    // don't overlap.
    std::string Take() {
        std::string text = sink.text;
        sink.text.clear();
        return text;
    }

    RecordingOutputStream sink;
    std::unique_ptr<TOVRHTMLStreamFormatter> f;
    std::string head;
};

TEST_F(HTMLFormatter, WritesTheHeadAtOnceAndTheEndWhenDestroyed) {
    EXPECT_EQ(head, "<HTML> <title>Dump</title><BODY BGCOLOR=\"#FFFFFF\" > ");
    *f << "x";
    // Destroying the formatter writes the closing tags and flushes the sink once.
    f.reset();
    EXPECT_EQ(Take(), "x</BODY> </HTML>");
    EXPECT_EQ(sink.flushes, 1);
}

TEST(HTMLFormatterHead, NullTitleAndColourWriteNothingInTheirPlace) {
    RecordingOutputStream sink;
    { TOVRHTMLStreamFormatter f(&sink, nullptr, nullptr); }
    EXPECT_EQ(sink.text, "<HTML> <title></title><BODY BGCOLOR=\"\" > </BODY> </HTML>");
}

TEST(HTMLFormatterHead, TitleAndColourAreEscaped) {
    RecordingOutputStream sink;
    { TOVRHTMLStreamFormatter f(&sink, "a<b>&c", "\"><script>"); }
    EXPECT_EQ(sink.text, "<HTML> <title>a&lt;b&gt;&amp;c</title><BODY "
                         "BGCOLOR=\"&quot;&gt;&lt;script&gt;\" > </BODY> </HTML>");
}

TEST_F(HTMLFormatter, EndlineAndSpaceAreMarkup) {
    *f << "a" << f->space << "b" << f->endline;
    EXPECT_EQ(Take(), "a&nbsp;b<br>\r\n");
}

TEST_F(HTMLFormatter, TextsOfEveryKindAreEscaped) {
    *f << "if (a < b && c > d) say \"hi\"" << ' ' << '<' << TOVRString("x&y");
    // A plain space character stays a space; only the formatter's own space object becomes a
    // non-breaking one.
    EXPECT_EQ(Take(), "if (a &lt; b &amp;&amp; c &gt; d) say &quot;hi&quot; &lt;x&amp;y");
    TOVRStreamFormatter::TOVRStreamFormatterObjectHandle item(
        new TOVRStreamFormatter::TOVRStreamFormatterObject("<i>"));
    *f << item << f->format("%s", "<b>");
    EXPECT_EQ(Take(), "&lt;i&gt;&lt;b&gt;");
    // Escaping comes after formatting, so markup in the format itself is caught: 5 becomes <5> and
    // is then escaped. The double has its own format and is unaffected.
    f->setIntFormat("<%d>");
    *f << 5 << 1.5;
    EXPECT_EQ(Take(), "&lt;5&gt;1.5");
}

TEST_F(HTMLFormatter, DefineIsAnAnchorAndReferALink) {
    *f << f->define(42L);
    EXPECT_EQ(Take(), "<a name= \"42\">42</a>");
    *f << f->refer(42L);
    EXPECT_EQ(Take(), "<a href=\"#42\">42</a>");
    *f << f->define(static_cast<void const*>(nullptr))
       << f->refer(static_cast<void const*>(nullptr));
    // A null pointer has a printable form, so anchor and link still agree on the name NULL.
    EXPECT_EQ(Take(), "<a name= \"NULL\">NULL</a><a href=\"#NULL\">NULL</a>");
}

// An attribute value made of a caller's text cannot leave its quotes.
TEST_F(HTMLFormatter, AnchorNamesAreEscaped) {
    using Handle = TOVRStreamFormatter::TOVRStreamFormatterObjectHandle;
    Handle name(new TOVRStreamFormatter::TOVRStreamFormatterObject("\" onclick=\"x"));
    Handle label(new TOVRStreamFormatter::TOVRStreamFormatterObject("label"));
    Gk_HTMLAnchor(name, label).dump(*f);
    EXPECT_EQ(Take(), "<a name= \"&quot; onclick=&quot;x\">label</a>");
    // With an empty second handle, the first serves as both the link's target and its visible
    // text.
    Gk_HTMLTag(label, Handle()).dump(*f);
    EXPECT_EQ(Take(), "<a href=\"#label\">label</a>");
}

TEST_F(HTMLFormatter, BlockIsLinkedBetweenItsOpeningAndClosing) {
    f->margin->incr();
    // The opening brace is an anchor that links to its closing partner. A marks the first block at
    // this level; the text before the brace is the same on both ends, so the links meet.
    EXPECT_EQ(Take(), "<a name= \"AM{\"></a><a href=\"#AM}\">{</a><BLOCKQUOTE>");
    *f << f->margin;
    // Writing the margin adds nothing, since the block quote already does the indenting.
    EXPECT_EQ(Take(), "");
    f->margin->decr();
    EXPECT_EQ(Take(), "</BLOCKQUOTE><a name= \"AM}\"></a><a href=\"#AM{\">}</a><br>\r\n");
    f->margin->incr();
    // The level's block count isn't reset on closing, so the second block here is B and its
    // anchors don't clash with those of the first.
    EXPECT_NE(Take().find("<a name= \"BM{\">"), std::string::npos);
}

TEST_F(HTMLFormatter, NestedBlocksGetLabelsOfTheirOwn) {
    f->margin->incr();
    f->margin->incr();
    // The letter tells which block of its level this is and is repeated once per open level: the
    // first block at the second level is AA.
    EXPECT_NE(Take().find("<a name= \"AAM{\">"), std::string::npos);
    f->margin->decr();
    f->margin->decr();
    Take();
    f->margin->incr();
    f->margin->incr();
    std::string const second = Take();
    EXPECT_NE(second.find("<a name= \"BM{\">"), std::string::npos);
    // Each level counts on its own: this is the second block at the second level, hence B, written
    // twice.
    EXPECT_NE(second.find("<a name= \"BBM{\">"), std::string::npos);
    f->margin->decr();
    // Closing uses the label of the block last opened at that level, so the brace links back to
    // its own opening.
    EXPECT_NE(Take().find("<a href=\"#BBM{\">}</a>"), std::string::npos);
    EXPECT_EQ(f->margin->getLevel(), 1);
}

TEST_F(HTMLFormatter, ClosingWithNothingOpenDoesNothing) {
    // Without this guard the level would drop below zero and later blocks would be labelled from a
    // wrong level.
    f->margin->decr();
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(f->margin->getLevel(), 0);
}

// Deeper than the labels can hold, the block quotes still nest and close.
TEST_F(HTMLFormatter, DeepNestingStaysBalanced) {
    // Goes 20 levels past the last one that gets a label.
    int const depth = Gk_HTMLMargin::kLabelledLevels + 20;
    for (int i = 0; i < depth; ++i)
        f->margin->incr();
    std::string const opened = Take();
    std::string deepest(static_cast<std::size_t>(Gk_HTMLMargin::kLabelledLevels), 'A');
    // The quote in front of the label is part of the search, so a shorter label can't match inside
    // a longer one. The next check shows that no label has one letter more.
    EXPECT_NE(opened.find("\"" + deepest + "M{\""), std::string::npos);
    EXPECT_EQ(opened.find("\"" + deepest + "AM{\""), std::string::npos);
    for (int i = 0; i < depth; ++i)
        f->margin->decr();
    std::string const closed = Take();
    std::size_t quotes = 0;
    for (std::size_t at = closed.find("</BLOCKQUOTE>"); at != std::string::npos;
         at = closed.find("</BLOCKQUOTE>", at + 1))
        ++quotes;
    EXPECT_EQ(quotes, static_cast<std::size_t>(depth));
    EXPECT_EQ(f->margin->getLevel(), 0);
}

// Each thread opens and closes blocks on one margin; every block opened is counted once at the
// level it was opened at, and every level closed is one that was open.
TEST(HTMLFormatterMargin, CountersAreSharedSafelyBetweenThreads) {
    constexpr int kThreads = 8;
    constexpr int kBlocks = 20000;
    // A null sink is accepted, so only the counters are at work here.
    TOVRHTMLStreamFormatter f(nullptr, "t", "c");
    // The handle is first converted to a plain pointer; the cast then reaches the HTML margin,
    // which has the per-level counts.
    auto* margin = dynamic_cast<Gk_HTMLMargin*>(
        static_cast<TOVRStreamFormatter::TOVRStreamFormatterMargin*>(f.margin));
    ASSERT_NE(margin, nullptr);
    RunTogether(kThreads, [margin] {
        for (int i = 0; i < kBlocks; ++i) {
            margin->incr();
            margin->decr();
        }
    });
    EXPECT_EQ(margin->getLevel(), 0);
    long long total = 0;
    for (long level = 0; level < Gk_HTMLMargin::kLabelledLevels; ++level)
        total += margin->getBlockCount(level);
    // 8 threads with 20000 blocks each make 160000. A lost update would leave the sum short.
    EXPECT_EQ(total, static_cast<long long>(kThreads) * kBlocks);
    EXPECT_GE(margin->getBlockCount(0), 1);
    // Each thread has at most one block open, so at most 8 are open together, at levels 0 to 7;
    // level 8 must never be reached.
    EXPECT_EQ(margin->getBlockCount(kThreads), 0);
}

TEST(HTMLFormatterMargin, BlockCountsPerLevel) {
    TOVRHTMLStreamFormatter f(nullptr, "t", "c");
    auto* margin = dynamic_cast<Gk_HTMLMargin*>(
        static_cast<TOVRStreamFormatter::TOVRStreamFormatterMargin*>(f.margin));
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->getBlockCount(0), 0);
    margin->incr();
    margin->incr();
    margin->decr();
    margin->incr();
    EXPECT_EQ(margin->getBlockCount(0), 1);
    // The first block at level 1 was closed and another opened there, so its count is 2, while
    // level 0 was entered once.
    EXPECT_EQ(margin->getBlockCount(1), 2);
    EXPECT_EQ(margin->getBlockCount(2), 0);
    // Levels outside 0 to kLabelledLevels - 1 give 0 instead of reading past the counters.
    EXPECT_EQ(margin->getBlockCount(-1), 0);
    EXPECT_EQ(margin->getBlockCount(Gk_HTMLMargin::kLabelledLevels), 0);
}

// A margin kept beyond its formatter no longer writes through it.
TEST(HTMLFormatterMargin, OutlivesItsFormatterSafely) {
    RecordingOutputStream sink;
    TOVRStreamFormatter::TOVRStreamFormatterMarginHandle kept;
    {
        TOVRHTMLStreamFormatter f(&sink, "t", "c");
        kept = f.margin;
    }
    // Copied after the formatter is gone, so it already holds the closing tags, and any later
    // difference comes from the margin.
    std::string const written = sink.text;
    kept->incr();
    kept->decr();
    EXPECT_EQ(sink.text, written);
}

} // namespace
