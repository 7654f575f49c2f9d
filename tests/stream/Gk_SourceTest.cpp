/*
 * Exercises the tokenizer Gk_Source and its whitespace set: cutting tokens, peeking, reading lines
 * and empty fields, searching by pattern and extracting typed values. Most tests build the local
 * Source, which copies a std::string into a string stream and sets the tokenizer on top of it; two
 * tests also read through a packet stream placed in between. Tokens come back as counted strings
 * whose last byte is a NUL, and Text turns them into something comparable. Tokenizer and stream
 * share one read position, so the calls within a test depend on their order: next moves the
 * position, peek puts it back, and Offset shows where it stands.
 */
#include "Gk_Source.h"

#include "Gk_PacketInputStream.h"
#include "TOVRStringInputStream.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The text of a token; "<empty>" for the empty token, which has no buffer.
std::string Text(Gk_String const& token) {
    // Must come first: with a length of 0 the index len() - 1 below would be -1.
    if (token.len() == 0) return "<empty>";
    EXPECT_EQ(token[token.len() - 1], '\0') << "tokens are in text form";
    // Built from pointer and length, so NUL bytes inside the token survive; only the counted
    // terminator is dropped, and a token of length 4 gives 3 characters.
    return std::string(&token[0], static_cast<std::size_t>(token.len() - 1));
}

// A source over its own string stream.
class Source {
public:
    // A null whiteSpace means that no set is installed at all, which is not the same call as
    // installing an empty one. The tokenizer keeps a pointer to _stream, so a Source has to
    // outlive every use of its tokenizer.
    explicit Source(std::string const& text, char const* whiteSpace = " \t",
                    bool emptyFields = false)
        : _stream(Terminated(text)), source(&_stream, emptyFields) {
        if (whiteSpace != nullptr) source.setWhiteSpace(Gk_Source::WhiteSpace(whiteSpace));
    }
    long Offset() const { return _stream.getCurrentOffset(); }
    TOVRStringInputStream& Stream() { return _stream; }

private:
    // The stream reads all but the last counted byte: NUL bytes inside the text are kept.
    static Gk_String Terminated(std::string const& text) {
        // The explicit length carries embedded NULs over. The NUL appended next is the one byte
        // the stream holds back: "abc" becomes 4 counted bytes, of which 3 can be read.
        Gk_String bytes(text.data(), static_cast<int>(text.size()));
        bytes.append('\0');
        return bytes;
    }

    // Declared before source on purpose of order: members are built in declaration order, so the
    // stream exists when the tokenizer receives its address, and it is destroyed after the
    // tokenizer.
    TOVRStringInputStream _stream;

public:
    Gk_Source source;
};

} // namespace

TEST(SourceWhiteSpace, MaskAndMembers) {
    Gk_Source::WhiteSpace const set(" \t");
    // 0x20 | 0x09 = 0x29. The mask can only rule characters out: 'a' is 0x61, and 0x61 & 0x29 =
    // 0x21 is not zero, yet 'a' is no member. A hit on the mask therefore still needs a look at
    // the characters themselves.
    EXPECT_EQ(set.getMask(), ' ' | '\t');
    EXPECT_EQ(set.getCharacters().len(), 2);
    EXPECT_TRUE(set.isSpace(' '));
    EXPECT_TRUE(set.isSpace('\t'));
    EXPECT_FALSE(set.isSpace('a')); // shares bits with the mask
    EXPECT_FALSE(set.isSpace('\0'));
    EXPECT_FALSE(set.isSpace('\n'));
    Gk_Source::WhiteSpace const empty(nullptr);
    EXPECT_EQ(empty.getMask(), 0);
    EXPECT_FALSE(empty.isSpace(' '));
    EXPECT_EQ(Gk_Source::WhiteSpace("").getMask(), 0);
    Gk_Source::WhiteSpace const high("\xA0");
    // The mask takes the character as a signed value, so 0xA0 counts as -96 and sets all the high
    // bits of the int. '\xA1' shares bits with it and must still be refused.
    EXPECT_EQ(high.getMask(), static_cast<int>(static_cast<signed char>('\xA0')));
    EXPECT_TRUE(high.isSpace('\xA0'));
    EXPECT_FALSE(high.isSpace('\xA1'));
    Gk_Source::WhiteSpace const copy(set);
    EXPECT_TRUE(copy.isSpace('\t'));
}

TEST(Source, TokensLeaveTheirEndingCharacterUnread) {
    Source s("  abc\t12");
    EXPECT_EQ(Text(s.source.next()), "abc");
    // Two blanks and three letters make 5. The tab stays in the stream and is skipped by the
    // following next as leading whitespace.
    EXPECT_EQ(s.Offset(), 5) << "the stream stands on the tab";
    EXPECT_EQ(Text(s.source.next()), "12");
    EXPECT_EQ(Text(s.source.next()), "<empty>");
    // Reading past the end is repeatable: each further call gives the empty token again.
    EXPECT_EQ(Text(s.source.next()), "<empty>");
}

TEST(Source, PeekThenNextGiveTheSameTokenFromTheSamePlace) {
    Source s("  first second");
    EXPECT_EQ(Text(s.source.peek()), "first");
    // Peek gives back the two skipped blanks as well as the token, so the position returns to 0
    // and not to 2.
    EXPECT_EQ(s.Offset(), 0);
    EXPECT_EQ(Text(s.source.peek()), "first");
    EXPECT_EQ(Text(s.source.next()), "first");
    EXPECT_EQ(Text(s.source.peek()), "second");
    EXPECT_EQ(Text(s.source.next()), "second");
    EXPECT_EQ(Text(s.source.peek()), "<empty>");
    // 2 + 5 + 1 + 6 = 14, the length of the text: a peek at the end finds nothing and moves
    // nothing.
    EXPECT_EQ(s.Offset(), 14);
}

TEST(Source, PeekGivesBackTokensEndingInNul) {
    // The length 6 is needed, as construction from a plain C string would stop at the first NUL.
    // The first token is the four bytes a, NUL, b, NUL, and the terminator is added even though
    // the token already ends in a NUL: 5 counted bytes.
    std::string const text("a\0b\0 c", 6);
    Source s(text);
    Gk_String const peeked = s.source.peek();
    EXPECT_EQ(peeked.len(), 5);
    EXPECT_EQ(s.Offset(), 0);
    Gk_String const taken = s.source.next();
    EXPECT_EQ(taken.len(), 5);
    EXPECT_EQ(std::memcmp(&peeked[0], &taken[0], 5), 0);
    EXPECT_EQ(Text(s.source.next()), "c");
}

// The bytes of every token of the text, cut by next() alone.
std::vector<std::string> TokensOf(Gk_Source& source) {
    std::vector<std::string> tokens;
    // The empty token ends the loop. The limit of 100 tokens ends it too if the reading position
    // should fail to advance, so a failure shows as a wrong list and not as a hang.
    for (Gk_String t = source.next(); t.len() > 0 && tokens.size() < 100; t = source.next())
        tokens.emplace_back(&t[0], static_cast<std::size_t>(t.len()));
    return tokens;
}

// After a token that ends in a NUL byte, peek must give back exactly what it read: one byte more
// moved the stream back before the token, so that a loop of peek and next never ended.
TEST(Source, PeekAndNextAgreeAfterTokensEndingInNul) {
    // The lengths are given because of the NULs. In the third text the literal spells 8 bytes, so
    // the ninth is its own terminating NUL and the last token consists of z and two NULs.
    std::string const texts[] = {std::string("a \0", 3), std::string("x a\0 b\0", 7),
                                 std::string("\0 \0\0  z\0", 9)};
    for (std::string const& text : texts) {
        // 0 stands for reading the string stream directly; 3 puts a packet stream of that size in
        // between.
        for (int packet : {0, 3}) {
            SCOPED_TRACE(testing::Message()
                         << "text of " << text.size() << " bytes, packets of " << packet);
            std::vector<std::string> expected;
            {
                Source plain(text);
                // The expected list comes from a separate Source that never peeks, so it doesn't
                // depend on giving bytes back.
                expected = TokensOf(plain.source);
            }
            Source s(text);
            std::unique_ptr<Gk_PacketInputStream> packets;
            if (packet > 0) {
                packets.reset(new Gk_PacketInputStream(&s.Stream(), packet));
                s.source.install(packets.get());
            }
            std::vector<std::string> seen;
            // At most one token more than expected is collected: with 2 expected the loop stops at
            // 3. That is enough to make the comparison below fail, and it keeps the loop finite.
            while (s.source.peek().len() > 0 && seen.size() <= expected.size()) {
                Gk_String const peeked = s.source.peek();
                Gk_String const taken = s.source.next();
                // Has to be an ASSERT, since the memcmp that follows would read beyond the shorter
                // token if the lengths differed.
                ASSERT_EQ(peeked.len(), taken.len());
                EXPECT_EQ(std::memcmp(&peeked[0], &taken[0], static_cast<std::size_t>(taken.len())),
                          0);
                seen.emplace_back(&taken[0], static_cast<std::size_t>(taken.len()));
            }
            EXPECT_EQ(seen, expected);
        }
    }
}

TEST(Source, WithoutASetTheWholeInputIsOneToken) {
    // With no set nothing separates, so blanks, tab and line end all stay in the token and only
    // the end of the input closes it.
    Source s(" a b\tc\n", nullptr);
    EXPECT_EQ(Text(s.source.next()), " a b\tc\n");
    EXPECT_EQ(Text(s.source.next()), "<empty>");
    // Installing a set returns the one it replaces; a mask of 0 shows that there was none.
    Gk_Source::WhiteSpace const previous = s.source.setWhiteSpace(Gk_Source::WhiteSpace(" "));
    EXPECT_EQ(previous.getMask(), 0);
    EXPECT_EQ(s.source.getWhiteSpace().getMask(), ' ');
}

TEST(Source, LinesWithTheLineEndSet) {
    // Blanks are not in this set and stay within a line. The empty line between the two texts
    // yields no token, because a run of line ends is skipped as a whole, and the line end after
    // "second" doesn't count as further input for isEmpty.
    Source s("first line\r\n\r\nsecond\r\n", "\r\n");
    EXPECT_FALSE(s.source.isEmpty());
    EXPECT_EQ(Text(s.source.nextLine()), "first line");
    EXPECT_FALSE(s.source.isEmpty());
    EXPECT_EQ(Text(s.source.nextLine()), "second");
    EXPECT_TRUE(s.source.isEmpty());
    EXPECT_EQ(Text(s.source.nextLine()), "<empty>");
}

TEST(Source, NextLineSkipsLeadingLineEnds) {
    Source s("\n\nlast", "\r\n");
    // No line end follows "last": the end of the input closes a line as well.
    EXPECT_EQ(Text(s.source.nextLine()), "last");
    EXPECT_TRUE(s.source.isEmpty());
}

TEST(Source, EmptyFieldsSeparateAtEverySeparator) {
    // Here each separator ends a field, so the second blank yields an empty one. The end of the
    // input gives the same empty result, so in this mode an empty string alone doesn't tell a
    // caller that the input is used up.
    Source s("a  b", " ", true);
    EXPECT_EQ(Text(s.source.nextString()), "a");
    EXPECT_EQ(Text(s.source.nextString()), "<empty>");
    EXPECT_EQ(Text(s.source.nextString()), "b");
    EXPECT_EQ(Text(s.source.nextString()), "<empty>");
    Source plain("a  b", " ", false);
    EXPECT_EQ(Text(plain.source.nextString()), "a");
    EXPECT_EQ(Text(plain.source.nextString()), "b");
}

TEST(Source, LongTokensAreJoinedWhole) {
    std::string long_token;
    // The letters run through the alphabet, so pieces joined in the wrong order or with a gap
    // would generally show in the comparison, which a single repeated letter could not reveal.
    for (int i = 0; i < 100000; ++i)
        long_token.push_back(static_cast<char>('a' + i % 26));
    Source s(long_token + " tail");
    EXPECT_EQ(Text(s.source.next()), long_token);
    EXPECT_EQ(Text(s.source.peek()), "tail");
    EXPECT_EQ(Text(s.source.nextString()), "tail");
    // Two exact lengths, 1023 and 2 x 1023 = 2046. The first token is ended by a blank, the second
    // by the end of the input.
    Source exact(std::string(1023, 'x') + " " + std::string(2046, 'y'));
    EXPECT_EQ(Text(exact.source.next()), std::string(1023, 'x'));
    EXPECT_EQ(Text(exact.source.next()), std::string(2046, 'y'));
}

TEST(Source, WithoutAStream) {
    // A null stream behaves like an exhausted one: tokens are empty, skipWhite gives -1 and an
    // extraction leaves its variable alone.
    Gk_Source source(nullptr, false);
    EXPECT_EQ(Text(source.next()), "<empty>");
    EXPECT_EQ(Text(source.peek()), "<empty>");
    EXPECT_EQ(Text(source.nextLine()), "<empty>");
    EXPECT_EQ(source.skipWhite(), -1);
    EXPECT_TRUE(source.isEmpty());
    int value = 4;
    source >> value;
    EXPECT_EQ(value, 4);
}

TEST(Source, SkipWhiteGivesBackTheNextCharacter) {
    Source s("   x");
    EXPECT_EQ(s.source.skipWhite(), 'x');
    // The character is reported but stays unread, so the position is 3 and next still returns it.
    EXPECT_EQ(s.Offset(), 3);
    EXPECT_EQ(Text(s.source.next()), "x");
    EXPECT_EQ(s.source.skipWhite(), -1);
}

TEST(Source, MatchPatternConsumesTheTokensBefore) {
    Source s("a.txt b.dat C.DAT d.txt");
    // The search ignores case, so C.DAT matches as well. Tokens that don't match are used up on
    // the way: the third search consumes d.txt, reports a null string and leaves nothing for next.
    Gk_ROString const pattern("*.dat");
    EXPECT_STREQ(static_cast<char const*>(s.source.matchPattern(pattern)), "b.dat");
    EXPECT_STREQ(static_cast<char const*>(s.source.matchPattern(pattern)), "C.DAT");
    EXPECT_EQ(static_cast<char const*>(s.source.matchPattern(pattern)), nullptr);
    EXPECT_EQ(Text(s.source.next()), "<empty>");
}

TEST(SourceExtraction, Characters) {
    // One character is taken per token and the rest of the token is dropped: after 'x' the next
    // extraction gives 'w', not 'y'. At the end c keeps its value.
    Source s("  xyz w");
    char c = '?';
    s.source >> c;
    EXPECT_EQ(c, 'x');
    s.source >> c;
    EXPECT_EQ(c, 'w');
    s.source >> c;
    EXPECT_EQ(c, 'w');
}

TEST(SourceExtraction, StringsIntoBuffers) {
    Source s("alpha beta");
    char storage[16] = "untouched";
    char* buffer = storage;
    s.source >> buffer;
    EXPECT_STREQ(storage, "alpha");
    s.source >> buffer;
    EXPECT_STREQ(storage, "beta");
    // Overwritten before the last extraction, so that a buffer left alone can be told from one
    // that received "beta" again.
    std::strcpy(storage, "kept");
    s.source >> buffer;
    EXPECT_STREQ(storage, "kept");
}

TEST(SourceExtraction, BoundedStringsAreCutAndContinued) {
    Source s("abcdefgh ij");
    char buffer[4] = "xx";
    // A size of 4 holds 3 characters and the terminator. What is cut off stays in the stream, so
    // "abcdefgh" arrives as abc, def and gh, with the returned lengths 3, 3 and 2 where the call
    // reports one.
    s.source >> Gk_Source::Bounded(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(s.source.nextString(buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "def");
    EXPECT_EQ(s.source.nextString(buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "gh");
    // One byte has room for the terminator only, so the call gives -1 without consuming anything
    // or touching the buffer; the null buffer below does the same, and "ij" is still there
    // afterwards.
    EXPECT_EQ(s.source.nextString(buffer, 1), -1);
    EXPECT_STREQ(buffer, "gh");
    EXPECT_EQ(s.source.nextString(nullptr, 8), -1);
    EXPECT_EQ(s.source.nextString(buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "ij");
    EXPECT_EQ(s.source.nextString(buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "ij");
}

TEST(SourceExtraction, IntegersWithBaseZero) {
    // The prefix picks the base: 0x1F is 16 + 15 = 31, -017 is octal and gives -(8 + 7) = -15, and
    // 42 is decimal.
    Source s("0x1F -017 42");
    int value = 0;
    s.source >> value;
    EXPECT_EQ(value, 31);
    long l = 0;
    s.source >> l;
    EXPECT_EQ(l, -15);
    unsigned long ul = 0;
    s.source >> ul;
    EXPECT_EQ(ul, 42u);
    s.source >> value;
    EXPECT_EQ(value, 31) << "the end of the input leaves the variable";
}

TEST(SourceExtraction, NarrowingLeavesValuesThatDoNotFit) {
    // A value out of range leaves the variable but still uses up its token, so the following
    // extraction sees the next number. -2147483649 is one below the smallest int and 4294967296
    // one above the largest unsigned int. The cases presuppose a long wider than int.
    Source s("3000000000 -2147483649 2147483647 4294967296 -1 4294967295");
    int i = 7;
    s.source >> i;
    EXPECT_EQ(i, 7);
    s.source >> i;
    EXPECT_EQ(i, 7);
    s.source >> i;
    EXPECT_EQ(i, INT_MAX);
    unsigned int u = 7;
    s.source >> u;
    EXPECT_EQ(u, 7u);
    s.source >> u;
    EXPECT_EQ(u, 7u) << "strtoul gives -1 as the largest unsigned long";
    s.source >> u;
    EXPECT_EQ(u, UINT_MAX);
}

TEST(SourceExtraction, Reals) {
    // The largest float is about 3.4e38, so the finite values 1e39 and -1e39 are left out and 3e38
    // fits. 1e400 is already infinite as a double, and an infinity is passed on rather than
    // refused.
    Source s("1.5 1e39 -1e39 3e38 1e400 2.5e-3");
    float f = 0.5f;
    s.source >> f;
    EXPECT_EQ(f, 1.5f);
    s.source >> f;
    EXPECT_EQ(f, 1.5f);
    s.source >> f;
    EXPECT_EQ(f, 1.5f);
    s.source >> f;
    EXPECT_EQ(f, 3e38f);
    s.source >> f;
    EXPECT_TRUE(std::isinf(f));
    double d = 0;
    s.source >> d;
    EXPECT_DOUBLE_EQ(d, 2.5e-3);
    s.source >> d;
    EXPECT_DOUBLE_EQ(d, 2.5e-3);
}

TEST(Source, ReadsThroughAPacketStream) {
    std::string const text = "one two  three\tfour";
    Gk_String bytes(text.c_str());
    TOVRStringInputStream inner(bytes);
    // Packets smaller than the tokens: giving back crosses packet borders.
    Gk_PacketInputStream packets(&inner, 3);
    Gk_Source source(&packets, false);
    source.setWhiteSpace(Gk_Source::WhiteSpace(" \t"));
    // Each token is peeked and then taken. "three" has 5 letters and can't lie in one packet of 3
    // bytes, so giving it back has to reach into an earlier packet.
    for (char const* expected : {"one", "two", "three", "four"}) {
        EXPECT_EQ(Text(source.peek()), expected);
        EXPECT_EQ(Text(source.next()), expected);
    }
    EXPECT_TRUE(source.isEmpty());
}

TEST(Source, InstallReplacesTheInput) {
    Source first("a b");
    Source second("c d");
    Gk_Source& source = first.source;
    EXPECT_EQ(Text(source.next()), "a");
    // "b" is still unread in the first stream, yet the next token is "c": nothing of the old input
    // is carried over.
    source.install(&second.Stream());
    EXPECT_EQ(source.getStream(), &second.Stream());
    EXPECT_EQ(Text(source.next()), "c");
}
