// Configuration files: sections, keys and values, the recorded syntax errors, the typed getters,
// broken input, and option files read into an option set.
#include "TOVRCfgFile.h"

#include "TOVRFilePath.h"
#include "TOVROptions.h"

#include "../stream/StreamTestSupport.h"
#include "OptionsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using tovrtest::TempDir;
using tovrtest::WriteFile;

using tovrtest::Utf8;

// A stream over the bytes, as a file would give them.
class Text {
public:
    explicit Text(std::string bytes) : _bytes(std::move(bytes)) {
        _stream = _bytes.empty() ? std::fopen("/dev/null", "r")
                                 : fmemopen(&_bytes[0], _bytes.size(), "r");
        if (_stream == nullptr) throw std::runtime_error("no stream");
    }
    ~Text() { std::fclose(_stream); }
    Text(Text const&) = delete;
    Text& operator=(Text const&) = delete;
    FILE* Stream() const { return _stream; }

private:
    std::string _bytes;
    FILE* _stream;
};

TOVRResult Load(TOVRCfgFile& file, std::string const& bytes) {
    Text const text(bytes);
    return file.Load(text.Stream());
}

std::vector<std::string> Values(TOVRCfgFile const& file, char const* key,
                                char const* section = nullptr) {
    std::vector<std::string> values;
    TOVRCfgFileSection const* const found = file.findSection(section);
    TOVRCfgFileKey const* const k = found != nullptr ? found->findKey(key) : nullptr;
    if (k == nullptr) return {"<missing>"};
    for (int i = 0; i < k->GetNumValues(); ++i)
        values.push_back(Utf8(k->GetValue(i)));
    return values;
}

std::vector<std::string> Errors(TOVRCfgFile const& file) {
    std::vector<std::string> errors;
    for (int i = 0; i < file.GetErrorCount(); ++i)
        errors.push_back(file.GetErrorMessage(i));
    return errors;
}

using Strings = std::vector<std::string>;

TEST(CfgFile, KeysSplitAtTheFirstSeparatorAndValuesAtEveryComma) {
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, "a = 1\nb: 2\nc=x=y\nk=a, b\nm=a,,b\nt=a,\nu:v=w\n"), TOVR_S_SUCCESS);
    EXPECT_EQ(Values(file, "a"), Strings{"1"});
    EXPECT_EQ(Values(file, "b"), Strings{"2"});
    EXPECT_EQ(Values(file, "c"), Strings{"x=y"});
    EXPECT_EQ(Values(file, "k"), (Strings{"a", " b"}));
    EXPECT_EQ(Values(file, "m"), (Strings{"a", "", "b"}));
    EXPECT_EQ(Values(file, "t"), (Strings{"a", ""}));
    EXPECT_EQ(Values(file, "u:v"), Strings{"w"});
    TOVRCfgFileKey const* const k = file.findSection("")->findKey("k");
    EXPECT_EQ(k->GetAllValues(), TOVRString(L"a, b"));
    EXPECT_EQ(k->GetName(), TOVRString(L"k"));
    EXPECT_EQ(k->GetValue(2), TOVRString());
    EXPECT_EQ(k->GetValue(-1), TOVRString());
    EXPECT_EQ(file.GetErrorCount(), 0);
}

TEST(CfgFile, SectionsByNameWithRepeatedHeadersMerging) {
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, "top=0\n[ one ]\nx=1\n[one]\ny=2\n[a]b]\nz=3\n[]\nw=4\n[One]\nq=5\n"),
              TOVR_S_SUCCESS);
    EXPECT_EQ(Values(file, "x", "one"), Strings{"1"});
    EXPECT_EQ(Values(file, "y", "one"), Strings{"2"});
    EXPECT_EQ(Values(file, "z", "a]b"), Strings{"3"});
    EXPECT_EQ(Values(file, "w"), Strings{"4"});
    EXPECT_EQ(Values(file, "q", "One"), Strings{"5"});
    EXPECT_EQ(file.findSection("ONE"), nullptr);
    EXPECT_EQ(file.findSection(nullptr), file.findSection(""));
    EXPECT_EQ(file.createSection(nullptr), file.findSection(""));
    TOVRCfgFileSection const* const one = file.findSection("one");
    EXPECT_EQ(one->GetNumKeys(), 2);
    EXPECT_STREQ(one->GetSectionName(), "one");
    EXPECT_EQ(one->GetKey(2), nullptr);
    EXPECT_EQ(one->GetKey(-1), nullptr);
    EXPECT_EQ(file.findSection("")->GetNumKeys(), 2);
}

TEST(CfgFile, KeysOfOneNameAreAllKeptAndTheFirstIsFound) {
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, "k=1\nk=2\nK=3\n"), TOVR_S_SUCCESS);
    TOVRCfgFileSection* const top = file.findSection("");
    EXPECT_EQ(top->GetNumKeys(), 3);
    EXPECT_EQ(Values(file, "k"), Strings{"1"});
    EXPECT_EQ(Values(file, "K"), Strings{"3"});
    // Loading again adds to what is there.
    ASSERT_EQ(Load(file, "k=4\n[s]\nn=5\n"), TOVR_S_SUCCESS);
    EXPECT_EQ(top->GetNumKeys(), 4);
    EXPECT_EQ(Values(file, "n", "s"), Strings{"5"});
    TOVRCfgFileKey* const made = top->createKey("made");
    made->AppendValue("v");
    made->AppendValue(nullptr);
    EXPECT_EQ(Values(file, "made"), (Strings{"v", ""}));
}

TEST(CfgFile, SyntaxErrorsAreRecordedAndTheReadGoesOn) {
    TOVRCfgFile file;
    EXPECT_EQ(Load(file, "k=1\n[open\n=x\nx=\n  # c\n; c\n\n  \t\nnosep\nlast=9"), TOVR_E_FAILURE);
    EXPECT_EQ(Errors(file),
              (Strings{"Incorrect syntax: line 2:[open *** \"[section name]' expected.",
                       "Incorrect syntax: line 3:=x *** \"key=value\" expected",
                       "Incorrect syntax: line 4:x= *** \"key=value\" expected",
                       "Incorrect syntax: line 9:nosep *** \"key=value\" expected"}));
    EXPECT_EQ(Values(file, "k"), Strings{"1"});
    EXPECT_EQ(Values(file, "last"), Strings{"9"});
    EXPECT_EQ(file.GetErrorMessage(4), nullptr);
    EXPECT_EQ(file.GetErrorMessage(-1), nullptr);
}

TEST(CfgFile, LineTextIsAnArgumentNeverAFormat) {
    TOVRCfgFile file;
    EXPECT_EQ(Load(file, "[%s%n%d\n%n%s\n"), TOVR_E_FAILURE);
    EXPECT_EQ(Errors(file),
              (Strings{"Incorrect syntax: line 1:[%s%n%d *** \"[section name]' expected.",
                       "Incorrect syntax: line 2:%n%s *** \"key=value\" expected"}));
}

TEST(CfgFile, ErrorsAreNeverCleared) {
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, "k=abc\n"), TOVR_S_SUCCESS);
    int value = 0;
    EXPECT_FALSE(file.GetInt("k", value));
    EXPECT_EQ(file.GetErrorCount(), 1);
    EXPECT_EQ(Load(file, "clean=1\n"), TOVR_E_FAILURE);
    EXPECT_EQ(Values(file, "clean"), Strings{"1"});
}

TEST(CfgFile, EmptyAndMissingFiles) {
    TOVRCfgFile file;
    EXPECT_EQ(Load(file, ""), TOVR_S_SUCCESS);
    ASSERT_NE(file.findSection(""), nullptr);
    EXPECT_EQ(file.findSection("")->GetNumKeys(), 0);
    EXPECT_EQ(file.Load(static_cast<FILE*>(nullptr)), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(file.Load(TOVRFilePath()), TOVR_E_INVALID_ARGUMENT);
    TempDir dir;
    EXPECT_EQ(file.Load(TOVRFilePath(TOVRString((dir / "missing.cfg").c_str()))), TOVR_E_FILE_OPEN);
    EXPECT_EQ(file.GetErrorCount(), 0);
    WriteFile(dir / "real.cfg", "[s]\r\nk = v \r\n");
    TOVRCfgFile real;
    EXPECT_EQ(real.Load(TOVRFilePath(TOVRString((dir / "real.cfg").c_str()))), TOVR_S_SUCCESS);
    EXPECT_EQ(Values(real, "k", "s"), Strings{"v"});
}

TEST(CfgFile, ADirectoryIsNoFileToRead) {
    TempDir dir;
    TOVRCfgFile file;
    EXPECT_EQ(file.Load(TOVRFilePath(TOVRString(dir.Path().c_str()))), TOVR_E_FAILURE);
    EXPECT_EQ(Errors(file), Strings{"Read error after line 0."});
}

TEST(CfgFile, LongLinesAreReadWholeAndCutInMessages) {
    std::string const value(1 << 20, 'v');
    std::string const junk(2000, 'j');
    TOVRCfgFile file;
    EXPECT_EQ(Load(file, "big=" + value + "\n" + junk + "\n"), TOVR_E_FAILURE);
    TOVRCfgFileKey const* const big = file.findSection("")->findKey("big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetNarrowValue(0), value);
    ASSERT_EQ(file.GetErrorCount(), 1);
    EXPECT_EQ(std::string(file.GetErrorMessage(0)),
              "Incorrect syntax: line 2:" + junk.substr(0, 1023) + " *** \"key=value\" expected");
    // Messages are cut to 1123 characters.
    file.flagError("%s", std::string(5000, 'm').c_str());
    EXPECT_EQ(std::string(file.GetErrorMessage(1)), std::string(1123, 'm'));
}

TEST(CfgFile, ALineWithANulCharacterIsAnError) {
    TOVRCfgFile file;
    EXPECT_EQ(Load(file, std::string("a=1\nk=v\0w\nb=2\n", 14)), TOVR_E_FAILURE);
    EXPECT_EQ(Errors(file), Strings{"Incorrect syntax: line 2:k=v *** NUL character in the line."});
    EXPECT_EQ(Values(file, "k"), Strings{"<missing>"});
    EXPECT_EQ(Values(file, "b"), Strings{"2"});
}

TEST(CfgFile, QuotesAreNoSyntax) {
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, "a=\"abc\nb=\"x,y\"\n"), TOVR_S_SUCCESS);
    EXPECT_EQ(Values(file, "a"), Strings{"\"abc"});
    EXPECT_EQ(Values(file, "b"), (Strings{"\"x", "y\""}));
}

TEST(CfgFile, KeyNamesAreTextsOfTheDefaultCodePage) {
    if (!tovrtest::DefaultCodepageIsUtf8()) GTEST_SKIP() << "the default code page is not UTF-8";
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, "caf\xc3\xa9=1\ncafe=2\n"), TOVR_S_SUCCESS);
    TOVRCfgFileKey const* const key = file.findSection("")->findKey("caf\xc3\xa9");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetName(), TOVRString(L"caf\u00e9"));
    EXPECT_EQ(Values(file, "cafe"), Strings{"2"});
}

TEST(CfgFile, Trimming) {
    struct Case {
        char const* in;
        char const* out;
    };
    for (Case const& c : {Case{"  a b \t\r\n", "a b"}, Case{"", ""}, Case{" \t\r\n", ""},
                          Case{"x", "x"}, Case{"\vx\v", "\vx\v"}}) {
        std::string buffer = c.in;
        TOVRCfgFile::removeWhiteSpaces(&buffer[0]);
        EXPECT_STREQ(buffer.c_str(), c.out) << '"' << c.in << '"';
    }
    TOVRCfgFile::removeWhiteSpaces(nullptr);
}

class CfgFileGetters : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Load(file, "l=1,0,true,False,0x1,2,-1,,TRUE\n"
                             "b=true,FALSE,1,yes\n"
                             "i=42,0x10,010,-7,4294967296,abc,2147483647\n"
                             "d=2.5,1e3,-0.5E-1,abc,1.5x\n"
                             "s=first,second\n"
                             "[sec]\nl=0\n"),
                  TOVR_S_SUCCESS);
    }
    TOVRCfgFile file;
};

TEST_F(CfgFileGetters, LogicalsAreWordsOrZeroOrOne) {
    std::vector<int> read;
    for (int i = 0; i < 9; ++i) {
        int value = 77;
        bool const ok = file.GetLogical("l", value, i);
        if (!ok) {
            EXPECT_EQ(value, 77);
        }
        read.push_back(ok ? value : -99);
    }
    EXPECT_EQ(read, (std::vector<int>{1, 0, 1, 0, 1, -99, -99, -99, 1}));
    EXPECT_EQ(Errors(file),
              Strings(3, "Incorrect syntax: key:l *** integer \"0\" or \"1\" or string \"TRUE\" or "
                         "\"FALSE\" expected."));
    int value = 5;
    EXPECT_TRUE(file.GetLogical("l", value, 0, "sec"));
    EXPECT_EQ(value, 0);
}

TEST_F(CfgFileGetters, BoolsAreTheWordsAlone) {
    bool value = false;
    EXPECT_TRUE(file.GetBool("b", value, 0));
    EXPECT_TRUE(value);
    EXPECT_TRUE(file.GetBool("b", value, 1));
    EXPECT_FALSE(value);
    value = true;
    EXPECT_FALSE(file.GetBool("b", value, 2));
    EXPECT_FALSE(file.GetBool("b", value, 3));
    EXPECT_TRUE(value);
    EXPECT_EQ(Errors(file),
              Strings(2, "Incorrect syntax: key:b *** bool value \"true\" or \"false\" expected."));
}

TEST_F(CfgFileGetters, IntsInTheIntRange) {
    std::vector<int> read;
    for (int i = 0; i < 7; ++i) {
        int value = 77;
        read.push_back(file.GetInt("i", value, i) ? value : -99);
    }
    // 2^32 is refused, never cut to 32 bits.
    EXPECT_EQ(read, (std::vector<int>{42, 16, 8, -7, -99, -99, 2147483647}));
    EXPECT_EQ(Errors(file), Strings(2, "Incorrect syntax: key:i *** integer value expected."));
}

TEST_F(CfgFileGetters, DoublesOfTheRealSyntax) {
    std::vector<double> read;
    for (int i = 0; i < 5; ++i) {
        double value = 77.0;
        read.push_back(file.GetDouble("d", value, i) ? value : -99.0);
    }
    EXPECT_EQ(read, (std::vector<double>{2.5, 1000.0, -0.05, -99.0, -99.0}));
    EXPECT_EQ(Errors(file), Strings(2, "Incorrect syntax: key:d *** double value expected."));
}

TEST_F(CfgFileGetters, MissingKeysRecordNothingAndIndicesPastTheEndReadEmpty) {
    int number = 3;
    bool flag = true;
    double real = 1.5;
    EXPECT_FALSE(file.GetInt("none", number));
    EXPECT_FALSE(file.GetBool("b", flag, 0, "nosection"));
    EXPECT_FALSE(file.GetDouble("d", real, 0, "sec"));
    EXPECT_EQ(file.GetErrorCount(), 0);
    EXPECT_EQ(number, 3);
    // An empty value is never accepted.
    EXPECT_FALSE(file.GetInt("s", number, 9));
    EXPECT_FALSE(file.GetInt("s", number, -1));
    EXPECT_EQ(file.GetErrorCount(), 2);
    TOVRString text(L"before");
    EXPECT_TRUE(file.GetString("s", text, 1));
    EXPECT_EQ(text, TOVRString(L"second"));
    EXPECT_TRUE(file.GetString("s", text, 5));
    EXPECT_EQ(text, TOVRString());
    EXPECT_FALSE(file.GetString("none", text));
    EXPECT_EQ(file.GetErrorCount(), 2);
    EXPECT_EQ(file.GetArraySize("i"), 7);
    EXPECT_EQ(file.GetArraySize("i", "sec"), 0);
    EXPECT_EQ(file.GetArraySize("none"), 0);
    EXPECT_TRUE(file.ExistKey("l", "sec"));
    EXPECT_FALSE(file.ExistKey("s", "sec"));
}

// Option files.

TEST(OptionFile, TopSectionKeysBecomeTextOptions) {
    TOVROptions options;
    Text const text("# options\nA=1\nA=\"2\"\nList = a, b,c\nQ=\"\"x\"\"\n[s]\nB=3\n");
    ASSERT_EQ(options.ReadFromFile(text.Stream()), TOVR_S_SUCCESS);
    EXPECT_EQ(options.Size(), 4);
    TOVROption* option = nullptr;
    ASSERT_EQ(options.GetOption(TOVRString(L"A"), option), TOVR_S_SUCCESS);
    TOVRValue::TOVRValueType type = TOVRValue::TypeUnknown;
    option->GetValueType(type);
    EXPECT_EQ(type, TOVRValue::TypeString);
    TOVRString value;
    option->GetValue(value);
    EXPECT_EQ(value, TOVRString(L"2"));
    options.GetOption(TOVRString(L"List"), option);
    option->GetValue(value);
    EXPECT_EQ(value, TOVRString(L"a, b,c"));
    options.GetOption(TOVRString(L"Q"), option);
    option->GetValue(value);
    EXPECT_EQ(value, TOVRString(L"x"));
    EXPECT_EQ(options.GetOption(TOVRString(L"B"), option), TOVR_E_FAILURE);
    // The stream stays open for its owner.
    EXPECT_EQ(std::fgetc(text.Stream()), EOF);
    EXPECT_EQ(std::ferror(text.Stream()), 0);
}

TEST(OptionFile, OneBadLineAddsNothing) {
    TOVROptions options;
    Text const text("A=1\nbad line\nB=2\n");
    EXPECT_EQ(options.ReadFromFile(text.Stream()), TOVR_E_FAILURE);
    EXPECT_EQ(options.Size(), 0);
    EXPECT_EQ(options.ReadFromFile(static_cast<FILE*>(nullptr)), TOVR_E_INVALID_ARGUMENT);
}

TEST(OptionFile, ByPath) {
    TempDir dir;
    WriteFile(dir / "opts.txt", "/XTesk/CheckLevel = 3\nReader.AcceptBadData: Yes\n");
    TOVROptions options;
    EXPECT_EQ(options.ReadFromFile(TOVRString()), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(options.ReadFromFile(TOVRString((dir / "none.txt").c_str())), TOVR_E_FILE_OPEN);
    ASSERT_EQ(options.ReadFromFile(TOVRString((dir / "opts.txt").c_str())), TOVR_S_SUCCESS);
    EXPECT_EQ(options.Size(), 2);
    // A typed option set from the text parses it.
    TOVROption* found = nullptr;
    ASSERT_EQ(options.GetOption(TOVRString(L"Reader.XTesk.AcceptBadData"), found), TOVR_S_SUCCESS);
    TOVROption flag(TOVROptionName::AcceptBadData, false, false);
    TOVRValue text;
    found->GetValue(text);
    EXPECT_EQ(flag.SetValue(text), TOVR_S_SUCCESS);
    bool value = false;
    flag.GetValue(value);
    EXPECT_TRUE(value);
}

} // namespace
