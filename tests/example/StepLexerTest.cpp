// The STEP lexer: its tokens over tricky inputs, the rule for stray apostrophes, lines and
// columns, its limits, runs that cross the windows of a file, a file that shrinks while it is
// read, and the token streams of the samples against the ones recorded before the lexer scanned
// runs.
#include "StepLexer.h"
#include "TOVRFile.h"
#include "TOVRTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What a reader can ask of one token.
struct Lexed {
    StepToken kind;
    std::string text;
    int id;
    unsigned long long offset;
    long long line;
    long long column;
    long long errorLine;
    long long errorColumn;
    bool fatal;
    int stray;
    long long strayLine;
    long long strayColumn;

    bool operator==(Lexed const& o) const {
        return kind == o.kind && text == o.text && id == o.id && offset == o.offset &&
               line == o.line && column == o.column && errorLine == o.errorLine &&
               errorColumn == o.errorColumn && fatal == o.fatal && stray == o.stray &&
               strayLine == o.strayLine && strayColumn == o.strayColumn;
    }
};

std::ostream& operator<<(std::ostream& out, Lexed const& t) {
    return out << "{kind " << static_cast<int>(t.kind) << " '" << t.text << "' id " << t.id
               << " at " << t.offset << " " << t.line << ":" << t.column << " error " << t.errorLine
               << ":" << t.errorColumn << (t.fatal ? " fatal" : "") << " stray " << t.stray << " "
               << t.strayLine << ":" << t.strayColumn << "}";
}

// Every token up to the end or the first fatal error.
std::vector<Lexed> LexAll(StepLexer& lexer) {
    std::vector<Lexed> tokens;
    for (int guard = 0; guard < 1000000; ++guard) {
        StepToken const kind = lexer.Next();
        bool const error = kind == StepToken::Error;
        bool const string = kind == StepToken::String;
        tokens.push_back(Lexed{kind,
                               kind == StepToken::End || kind == StepToken::InstanceName
                                   ? std::string()
                                   : lexer.Text(),
                               kind == StepToken::InstanceName ? lexer.Id() : 0,
                               lexer.TokenOffset(), lexer.TokenLine(), lexer.TokenColumn(),
                               error ? lexer.ErrorLine() : 0, error ? lexer.ErrorColumn() : 0,
                               error && lexer.Fatal(), string ? lexer.StrayApostrophes() : 0,
                               string ? lexer.StrayLine() : 0, string ? lexer.StrayColumn() : 0});
        if (kind == StepToken::End || tokens.back().fatal) break;
    }
    return tokens;
}

std::vector<Lexed> LexMemory(std::string const& data) {
    TOVRDefaultTxtBuffer buffer(reinterpret_cast<unsigned char const*>(data.data()),
                                static_cast<unsigned int>(data.size()));
    StepLexer lexer(buffer, data.size());
    return LexAll(lexer);
}

// A directory of the test's own, removed with everything in it.
class ScratchDirectory {
public:
    std::string Write(char const* name, std::string const& bytes) const {
        std::string const path = _directory / name;
        tovrtest::WriteFile(path, bytes);
        return path;
    }

private:
    tovrtest::TempDir _directory;
};

using tovrtest::ReadFile;

// --- the tokens ---------------------------------------------------------------------------------

// A token as a short text: kinds by a mark, texts and ids as they stand.
std::string Show(Lexed const& t) {
    switch (t.kind) {
    case StepToken::End:
        return "<end>";
    case StepToken::Error:
        return "!{" + t.text + "}";
    case StepToken::Keyword:
        return t.text;
    case StepToken::InstanceName:
        return "#" + std::to_string(t.id);
    case StepToken::Integer:
        return "I:" + t.text;
    case StepToken::Real:
        return "R:" + t.text;
    case StepToken::String:
        return "S<" + t.text + ">";
    case StepToken::Enumeration:
        return "." + t.text + ".";
    case StepToken::Binary:
        return "B<" + t.text + ">";
    case StepToken::LeftParen:
        return "(";
    case StepToken::RightParen:
        return ")";
    case StepToken::Comma:
        return ",";
    case StepToken::Semicolon:
        return ";";
    case StepToken::Equals:
        return "=";
    case StepToken::Dollar:
        return "$";
    case StepToken::Star:
        return "*";
    }
    return "?";
}

std::string ShowAll(std::vector<Lexed> const& tokens) {
    std::string shown;
    for (Lexed const& t : tokens)
        shown += (shown.empty() ? "" : " ") + Show(t);
    return shown;
}

struct TokenCase {
    char const* name;
    std::string input;
    char const* tokens;
};

std::ostream& operator<<(std::ostream& out, TokenCase const& c) {
    return out << c.name;
}

class StepLexerTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(StepLexerTokens, GivesTheTokensOfTheInput) {
    EXPECT_EQ(ShowAll(LexMemory(GetParam().input)), GetParam().tokens);
}

std::string const kLong300(300, 'A');

INSTANTIATE_TEST_SUITE_P(
    Table, StepLexerTokens,
    ::testing::Values(
        TokenCase{"Record", "#12=FOO(*,$,.T.);", "#12 = FOO ( * , $ , .T. ) ; <end>"},
        TokenCase{"ComplexRecord", "#1=(A()B(1));", "#1 = ( A ( ) B ( I:1 ) ) ; <end>"},
        TokenCase{"Keywords", "ISO-10303-21 !USER_DEF AXIS2_PLACEMENT_3D _X",
                  "ISO-10303-21 !USER_DEF AXIS2_PLACEMENT_3D _X <end>"},
        TokenCase{"Numbers", "0 -12 +3 1. -0.5 1.5E-07 2.E+3 7e2 1.5e9",
                  "I:0 I:-12 I:+3 R:1. R:-0.5 R:1.5E-07 R:2.E+3 I:7 e2 R:1.5e9 <end>"},
        // An exponent without digits keeps its letter; the byte after it is the next token's.
        TokenCase{"ExponentWithoutDigits", "1.E,2.5E+", "R:1.E , R:2.5E+ <end>"},
        TokenCase{"SignWithoutNumber", "(- 1)", "( !{Sign without a number} I:1 ) <end>"},
        TokenCase{"EmptyString", "('')", "( S<> ) <end>"},
        TokenCase{"DoubledApostrophes", "('it''s','''','a''''b')",
                  "( S<it's> , S<'> , S<a''b> ) <end>"},
        // Escapes stay as they stand: decoding them is the reader's.
        TokenCase{"EscapesAsTheyStand", "('\\X2\\00E4\\X0\\\\S\\a')",
                  "( S<\\X2\\00E4\\X0\\\\S\\a> ) <end>"},
        TokenCase{"StrayApostrophe", "('A\\S\\DaBbCc\\X2\\0C4\\X0\\'h...','x')",
                  "( S<A\\S\\DaBbCc\\X2\\0C4\\X0\\'h...> , S<x> ) <end>"},
        TokenCase{"StrayApostropheBeforeBlanks", "('a' b')", "( S<a' b> ) <end>"},
        TokenCase{"StrayApostropheBeforeSemicolon", "('a';b')", "( S<a';b> ) <end>"},
        TokenCase{"ApostropheBlanksThenComma", "('a' \r\n\t ,'b'\n)", "( S<a> , S<b> ) <end>"},
        TokenCase{"ApostropheAtTheEndOfTheData", "('abc'", "( !{Unterminated string}"},
        TokenCase{"ApostropheBlanksAtTheEndOfTheData", "('abc'  \n", "( !{Unterminated string}"},
        TokenCase{"LineEndsInAString", "'a\r\nb\tc')", "S<a\r\nb\tc> ) <end>"},
        TokenCase{"ControlByteInAString", "'a\x01z',",
                  "!{Control character in a string} z !{Unterminated string}"},
        TokenCase{"Enumerations", ".T. .UNSPECIFIED. .A_1.", ".T. .UNSPECIFIED. .A_1. <end>"},
        TokenCase{"EmptyEnumeration", "..,", "!{Empty enumeration} , <end>"},
        TokenCase{"UnterminatedEnumeration", ".A-1.", "!{Unterminated enumeration} R:-1. <end>"},
        TokenCase{"Binary", "\"0F3a\",\"\"", "B<0F3a> , B<> <end>"},
        TokenCase{"UnterminatedBinary", "\"0G\"",
                  "!{Unterminated binary} G !{Unterminated binary} <end>"},
        TokenCase{"Comments", "A/* x * y **/B/**/C/*/*/D", "A B C D <end>"},
        TokenCase{"UnterminatedComment", "A /* x *", "A !{Unterminated comment}"},
        TokenCase{"SlashWithoutComment", "A/B C", "A !{'/' that begins no comment} C <end>"},
        TokenCase{"InstanceNames", "#0 #2147483647 #007", "#0 #2147483647 #7 <end>"},
        TokenCase{"InstanceNameTooLarge", "#21474836480", "!{Instance number too large} I:0 <end>"},
        TokenCase{"HashWithoutNumber", "# 1", "!{'#' without an instance number} I:1 <end>"},
        TokenCase{"UnexpectedBytes", std::string("A\x7F\xFF\0B", 5),
                  "A !{Unexpected byte 0x7F} !{Unexpected byte 0xFF} !{Unexpected byte 0x00} B "
                  "<end>"},
        TokenCase{"ByteOrderMark", "\xEF\xBB\xBFISO-10303-21;", "ISO-10303-21 ; <end>"},
        TokenCase{"ByteOrderMarkOnlyAtTheStart", "A \xEF\xBB\xBF",
                  "A !{Unexpected byte 0xEF} !{Unexpected byte 0xBB} !{Unexpected byte 0xBF} "
                  "<end>"},
        TokenCase{"Empty", "", "<end>"}, TokenCase{"OnlyBlanks", " \r\n\t\n", "<end>"}),
    [](::testing::TestParamInfo<TokenCase> const& info) { return std::string(info.param.name); });

// --- stray apostrophes, lines, columns and errors ---------------------------------------------

TEST(StepLexer, CountsTheStrayApostrophesOfAStringWithTheFirstOnesPlace) {
    std::vector<Lexed> const tokens = LexMemory("#1=A('x',\n  'it's O'Neil's',\n'ok');");
    ASSERT_EQ(ShowAll(tokens), "#1 = A ( S<x> , S<it's O'Neil's> , S<ok> ) ; <end>");
    EXPECT_EQ(tokens[4].stray, 0);
    EXPECT_EQ(tokens[6].stray, 3);
    EXPECT_EQ(tokens[6].strayLine, 2);
    EXPECT_EQ(tokens[6].strayColumn, 6);
    EXPECT_EQ(tokens[8].stray, 0);
    EXPECT_EQ(tokens[8].line, 3);
}

TEST(StepLexer, GivesEveryTokenItsLineAndColumnInBytes) {
    std::string const input = "#1=A(\n  'x\ny', /* a\r\n b */ .T.,\r\n\t#22);\n\n  B";
    std::vector<Lexed> const tokens = LexMemory(input);
    ASSERT_EQ(ShowAll(tokens), "#1 = A ( S<x\ny> , .T. , #22 ) ; B <end>");
    struct Where {
        long long line;
        long long column;
    };
    std::vector<Where> const expected = {{1, 1},  {1, 3}, {1, 4}, {1, 5}, {2, 3}, {3, 3}, {4, 7},
                                         {4, 10}, {5, 2}, {5, 5}, {5, 6}, {7, 3}, {7, 4}};
    ASSERT_EQ(tokens.size(), expected.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].line, expected[i].line) << "token " << i;
        EXPECT_EQ(tokens[i].column, expected[i].column) << "token " << i;
    }
}

TEST(StepLexer, PlacesAnErrorWhereItsFaultLies) {
    std::vector<Lexed> const tokens = LexMemory("A\n  B('ok\x02z)\x03\n  'open\nend");
    ASSERT_EQ(ShowAll(tokens), "A B ( !{Control character in a string} z ) "
                               "!{Unexpected byte 0x03} !{Unterminated string}");
    // The control byte inside the string is placed itself, the other faults at their token.
    EXPECT_EQ(tokens[3].errorLine, 2);
    EXPECT_EQ(tokens[3].errorColumn, 8);
    EXPECT_EQ(tokens[3].column, 5);
    EXPECT_FALSE(tokens[3].fatal);
    EXPECT_EQ(tokens[6].errorLine, 2);
    EXPECT_EQ(tokens[6].errorColumn, 11);
    EXPECT_FALSE(tokens[6].fatal);
    EXPECT_EQ(tokens[7].errorLine, 3);
    EXPECT_EQ(tokens[7].errorColumn, 3);
    EXPECT_TRUE(tokens[7].fatal);
    // The message is bare: the place is the reader's to word.
    for (Lexed const& t : tokens)
        EXPECT_EQ(t.text.find("line"), std::string::npos) << t;
}

TEST(StepLexer, SeeksToAnOffsetWithItsLineAndColumn) {
    std::string const input = "HEADER;\n  A('x'\n);\n  B(1);";
    TOVRDefaultTxtBuffer buffer(reinterpret_cast<unsigned char const*>(input.data()),
                                static_cast<unsigned int>(input.size()));
    StepLexer lexer(buffer, input.size());
    while (lexer.Next() != StepToken::Keyword || lexer.Text() != "A") {
    }
    unsigned long long const offset = lexer.TokenOffset();
    long long const line = lexer.TokenLine();
    long long const column = lexer.TokenColumn();
    std::vector<Lexed> const rest = LexAll(lexer);
    ASSERT_EQ(ShowAll(rest), "( S<x> ) ; B ( I:1 ) ; <end>");
    EXPECT_EQ(lexer.Line(), 4);
    EXPECT_EQ(lexer.Column(), 8);
    lexer.Seek(offset, line, column);
    std::vector<Lexed> again = LexAll(lexer);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(Show(again.front()), "A");
    EXPECT_EQ(again.front().line, 2);
    EXPECT_EQ(again.front().column, 3);
    again.erase(again.begin());
    EXPECT_EQ(again, rest);
}

// --- limits -------------------------------------------------------------------------------------

struct LimitCase {
    char const* name;
    std::string input;
    StepToken kind;
    std::size_t textSize;
};

std::ostream& operator<<(std::ostream& out, LimitCase const& c) {
    return out << c.name;
}

class StepLexerLimits : public ::testing::TestWithParam<LimitCase> {};

// At the limit the token is whole; past it, an error, and the lexer reads on after it.
TEST_P(StepLexerLimits, KeepsTheTextBounded) {
    std::vector<Lexed> const tokens = LexMemory(GetParam().input + ",X");
    ASSERT_GE(tokens.size(), 3u);
    EXPECT_EQ(tokens.front().kind, GetParam().kind) << tokens.front();
    EXPECT_EQ(tokens.front().text.size(), GetParam().textSize);
    EXPECT_EQ(Show(tokens[tokens.size() - 2]), "X");
    EXPECT_EQ(tokens.back().kind, StepToken::End);
}

std::size_t const kKeyword = StepLexer::kMaxKeyword;
std::size_t const kNumber = StepLexer::kMaxNumber;
std::size_t const kString = StepLexer::kMaxStringText;

INSTANTIATE_TEST_SUITE_P(
    Table, StepLexerLimits,
    ::testing::Values(
        LimitCase{"KeywordAtTheLimit", std::string(kKeyword, 'K'), StepToken::Keyword, kKeyword},
        LimitCase{"KeywordPastTheLimit", std::string(kKeyword + 1, 'K'), StepToken::Error, 16},
        LimitCase{"IntegerAtTheLimit", std::string(kNumber, '7'), StepToken::Integer, kNumber},
        LimitCase{"IntegerPastTheLimit", std::string(kNumber + 1, '7'), StepToken::Error, 15},
        LimitCase{"RealPastTheLimit", "1." + std::string(kNumber - 1, '0'), StepToken::Error, 15},
        LimitCase{"ExponentPastTheLimit", "1." + std::string(kNumber - 3, '0') + "E+5",
                  StepToken::Error, 15},
        LimitCase{"ExponentMarkPastTheLimit", "1." + std::string(kNumber - 2, '0') + "E",
                  StepToken::Error, 15},
        LimitCase{"EnumerationAtTheLimit", "." + std::string(kKeyword, 'E') + ".",
                  StepToken::Enumeration, kKeyword},
        LimitCase{"StringAtTheLimit", "'" + std::string(kString, 's') + "'", StepToken::String,
                  kString},
        LimitCase{"StringPastTheLimit", "'" + std::string(3 * kString, 's') + "'",
                  StepToken::String, kString},
        LimitCase{"StrayApostrophePastTheLimit", "'" + std::string(kString - 1, 's') + "' \n\n x'",
                  StepToken::String, kString},
        LimitCase{"BinaryPastTheLimit", "\"" + std::string(kString + 5, 'F') + "\"",
                  StepToken::Binary, kString}),
    [](::testing::TestParamInfo<LimitCase> const& info) { return std::string(info.param.name); });

// Each line break of a string costs the bytes up to it, not the rest of the data again: a string
// of many lines (a long description, or a hostile file) is read in one pass.
TEST(StepLexer, ReadsAStringOfManyLinesInOnePass) {
    std::string line(40, 'x');
    line += '\n';
    std::string data = "'";
    for (int i = 0; i < 250000; ++i)
        data += line;
    data += "')";
    std::vector<Lexed> const tokens = LexMemory(data);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].kind, StepToken::String);
    EXPECT_EQ(tokens[0].text.size(), kString);
    EXPECT_EQ(Show(tokens[1]), ")");
    EXPECT_EQ(tokens[1].line, 250001);
}

TEST(StepLexer, ReadsOnAfterATokenPastItsLimit) {
    // The error takes the token up to the first byte past the limit; the rest is read as it
    // stands, so that the reader can pass over the record.
    EXPECT_EQ(ShowAll(LexMemory(std::string(kKeyword + 3, 'K') + ";")),
              "!{Keyword too long} KK ; <end>");
    EXPECT_EQ(ShowAll(LexMemory(std::string(kNumber + 3, '1') + ";")),
              "!{Number too long} I:11 ; <end>");
    EXPECT_EQ(ShowAll(LexMemory("." + std::string(kKeyword + 1, 'E') + ".;")),
              "!{Enumeration too long} !{Unterminated enumeration} ; <end>");
}

// --- files --------------------------------------------------------------------------------------

// The largest window of a file's parse buffer: larger files are read a window at a time.
constexpr std::size_t kWindow = 4u << 20;

// Padding that puts a text's first byte at a given offset: a comment of many lines (quick to
// pass over), then a few blanks.
std::string PaddingTo(std::size_t offset) {
    std::string padding = "/*";
    padding.reserve(offset);
    while (padding.size() + 80 + 4 <= offset)
        padding += std::string(79, 'c') + "\n";
    padding += "*/";
    padding.append(offset - padding.size(), ' ');
    return padding;
}

struct BoundaryCase {
    char const* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, BoundaryCase const& c) {
    return out << c.name;
}

class StepLexerWindows : public ::testing::TestWithParam<BoundaryCase> {};

// The text is put across the end of the first window at each of its bytes in turn: the file's
// tokens are those of the same bytes read from memory, places and all.
TEST_P(StepLexerWindows, ReadsATokenAcrossTheEndOfAWindowAsInOne) {
    ScratchDirectory const directory;
    std::string const& text = GetParam().text;
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
        std::string const data = PaddingTo(kWindow - cut) + "#7=" + text + ";\n";
        std::string const path = directory.Write("window.stp", data);
        TOVRDefaultTxtBuffer buffer(TOVRFileHandle(new TOVRFile(path.c_str())), false);
        ASSERT_EQ(buffer.GetFileSize(), data.size());
        StepLexer lexer(buffer, buffer.GetFileSize());
        std::vector<Lexed> const fromFile = LexAll(lexer);
        std::vector<Lexed> const fromMemory = LexMemory(data);
        ASSERT_EQ(fromFile, fromMemory) << "cut " << cut;
        ASSERT_EQ(fromFile.back().kind, StepToken::End);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepLexerWindows,
    ::testing::Values(
        BoundaryCase{"Keyword", "CARTESIAN_POINT("}, BoundaryCase{"Real", "-12.34567E-07,"},
        BoundaryCase{"InstanceName", "#12345678901,#2147483647,"},
        BoundaryCase{"DoubledApostrophe", "'ab''c''''',"},
        BoundaryCase{"ApostropheBlanksThenComma", "'ab' \r\n\t ,"},
        BoundaryCase{"StrayApostropheBlanks", "'a' \n x',"},
        BoundaryCase{"LineEndsInAString", "'1\r\n2\n',"}, BoundaryCase{"Comment", "/* a ** b */"},
        BoundaryCase{"Enumeration", ".UNSPECIFIED.,..,"}, BoundaryCase{"Binary", "\"0F1E\","},
        BoundaryCase{"LineEnds", "\r\n\r\n  \n1"}),
    [](::testing::TestParamInfo<BoundaryCase> const& info) {
        return std::string(info.param.name);
    });

TEST(StepLexer, EndsTheDataAtTheFirstFailedFetchOfAFileThatShrank) {
    ScratchDirectory const directory;
    std::string const record = "#1=CARTESIAN_POINT('',(1.,2.,3.));\n";
    std::string data;
    while (data.size() < kWindow + 65536)
        data += record;
    std::string const path = directory.Write("shrinking.stp", data);
    TOVRDefaultTxtBuffer buffer(TOVRFileHandle(new TOVRFile(path.c_str())), false);
    ASSERT_EQ(buffer.GetFileSize(), data.size());
    StepLexer lexer(buffer, buffer.GetFileSize());
    // Cut in the middle of a record after the first window, once the size was taken.
    std::size_t const kept = kWindow + 20011;
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kept)), 0);
    // Every whole record before the cut is read, then the end of the data is told, once.
    long long records = 0;
    StepToken token;
    while ((token = lexer.Next()) != StepToken::Error && token != StepToken::End)
        records += token == StepToken::Semicolon;
    EXPECT_EQ(records, static_cast<long long>(kept / record.size()));
    ASSERT_EQ(token, StepToken::Error);
    EXPECT_TRUE(lexer.Fatal());
    EXPECT_NE(lexer.Text().find("ends early"), std::string::npos) << lexer.Text();
    EXPECT_EQ(lexer.ErrorLine(), static_cast<long long>(kept / record.size()) + 1);
    EXPECT_EQ(lexer.ErrorColumn(), static_cast<long long>(kept % record.size()) + 1);
    EXPECT_TRUE(lexer.EndedEarly());
    EXPECT_EQ(lexer.Next(), StepToken::End);
    EXPECT_EQ(lexer.Next(), StepToken::End);
}

// --- the samples --------------------------------------------------------------------------------

// A token stream as text, a line of the data to a line: "12: #5 = A ( S<x> ) ;". Errors show
// their message with their line, as the reader prints them.
std::string Listing(std::vector<Lexed> const& tokens) {
    std::string listing;
    long long line = 0;
    for (Lexed const& t : tokens) {
        if (t.line != line || listing.empty()) {
            if (!listing.empty()) listing += "\n";
            listing += std::to_string(t.line) + ":";
            line = t.line;
        }
        std::string shown = Show(t);
        if (t.kind == StepToken::Error)
            shown = "!{" + t.text + " at line " + std::to_string(t.errorLine) + "}";
        listing += " ";
        for (unsigned char c : shown) {
            if (c < 0x20 || c >= 0x7F || c == '\\') {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
                listing += escaped;
            } else {
                listing += static_cast<char>(c);
            }
        }
    }
    return listing + "\n";
}

// Every token of a sample until the end: the reader reads on after an error that is not fatal.
std::vector<Lexed> LexSample(std::string const& data) {
    return LexMemory(data);
}

class StepLexerSamples : public ::testing::TestWithParam<char const*> {};

// The samples' token streams as the lexer gave them when it read a byte at a time; none of the
// samples holds a stray apostrophe, so they stand unchanged.
TEST_P(StepLexerSamples, GivesTheTokensRecordedForTheSample) {
    std::string const name = GetParam();
    std::string const data =
        ReadFile(std::string(TOVR_TEST_DATA_DIR) + "/../../../examples/data/" + name);
    ASSERT_TRUE(!data.empty() || name == "empty.stp") << name;
    std::vector<Lexed> const tokens = LexSample(data);
    std::string const stem = name.substr(0, name.find('.'));
    std::string const expected =
        ReadFile(std::string(TOVR_TEST_DATA_DIR) + "/lexer-" + stem + ".tokens");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Listing(tokens), expected);
    // Each token's line and column agree with the line ends before it.
    for (Lexed const& t : tokens) {
        std::size_t const offset = std::min<std::size_t>(t.offset, data.size());
        long long const line = 1 + std::count(data.begin(), data.begin() + offset, '\n');
        std::size_t const lineStart = data.rfind('\n', offset == 0 ? 0 : offset - 1);
        long long const column =
            static_cast<long long>(
                offset - (lineStart == std::string::npos || offset == 0 ? 0 : lineStart + 1)) +
            1;
        ASSERT_EQ(t.line, line) << t;
        ASSERT_EQ(t.column, column) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, StepLexerSamples,
    ::testing::Values("assembly.stp", "binary.stp", "building.ifc", "dangling.stp", "empty.stp",
                      "escaped.stp", "inches.stp", "missing-endsec.stp", "not-step.txt", "part.stp",
                      "truncated.stp", "unbalanced.stp", "unknown-schema.stp",
                      "unterminated-comment.stp", "unterminated-string.stp"),
    [](::testing::TestParamInfo<char const*> const& info) {
        std::string name = info.param;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

} // namespace
