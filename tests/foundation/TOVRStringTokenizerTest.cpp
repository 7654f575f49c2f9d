// Splitting texts at a delimiter: empty tokens, multi-unit delimiters, appending and bounds.
#include "TOVRStringTokenizer.h"
#include "TOVRParamName.h"
#include "TOVRStringUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the tokens out in order through the public interface, so the tests can compare whole
// lists, empty tokens included.
std::vector<std::wstring> Tokens(TOVRStringTokenizer const& tokenizer) {
    std::vector<std::wstring> tokens;
    for (int i = 0; i < tokenizer.GetTokenCount(); ++i) {
        TOVRString token;
        EXPECT_EQ(tokenizer.GetToken(i, token), TOVR_S_SUCCESS);
        TOVRSmartArrayPointer<wchar_t, DefaultHeapArrayDelete<wchar_t>> chars;
        token.convertToWideCharacter(chars);
        tokens.emplace_back(chars.get());
    }
    return tokens;
}

// Holds bare pointers, which is enough because the table below passes string literals, and those
// live as long as the program.
struct TokenCase {
    wchar_t const* text;
    wchar_t const* delimiter;
    std::vector<std::wstring> tokens;
};

// Lets GoogleTest print a failing case as readable text. It must stay in the namespace of
// TokenCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, TokenCase const& c) {
    return out << TOVRString(c.text) << " at " << TOVRString(c.delimiter);
}

class StringTokenizer : public ::testing::TestWithParam<TokenCase> {};

TEST_P(StringTokenizer, SplitsAtEveryDelimiter) {
    TokenCase const& c = GetParam();
    TOVRStringTokenizer const tokenizer(TOVRString(c.text), TOVRString(c.delimiter));
    EXPECT_EQ(Tokens(tokenizer), c.tokens);
}

// An empty text gives no tokens, yet a lone delimiter gives two empty ones. Matching runs from
// left to right without overlap, so "b:::c" splits at the first two colons and leaves ":c". An
// empty delimiter gives the whole text followed by an empty token.
INSTANTIATE_TEST_SUITE_P(
    Table, StringTokenizer,
    ::testing::Values(TokenCase{L"a,b,,c", L",", {L"a", L"b", L"", L"c"}},
                      TokenCase{L"a,b,", L",", {L"a", L"b", L""}}, TokenCase{L"", L",", {}},
                      TokenCase{L",a", L",", {L"", L"a"}}, TokenCase{L",", L",", {L"", L""}},
                      TokenCase{L"abc", L",", {L"abc"}},
                      TokenCase{L"a::b:::c", L"::", {L"a", L"b", L":c"}},
                      TokenCase{L"/XTesk/AcceptBadData", L"/", {L"", L"XTesk", L"AcceptBadData"}},
                      TokenCase{L"abc", L"", {L"abc", L""}},
                      TokenCase{L"x\U0001F600y\U0001F600", L"\U0001F600", {L"x", L"y", L""}},
                      TokenCase{L"\u00e9.\u00e9", L".", {L"\u00e9", L"\u00e9"}}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.text, c.delimiter); }));

TEST(StringTokenizerForms, CharacterDelimiterAndNarrowText) {
    EXPECT_EQ(Tokens(TOVRStringTokenizer(TOVRString(L"a.b"), L'.')),
              (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(Tokens(TOVRStringTokenizer("a.b.c", L'.')),
              (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // This single wide character is two UTF-16 units in the text, and both must be skipped, or
    // half of the pair would begin the second token.
    EXPECT_EQ(Tokens(TOVRStringTokenizer(TOVRString(L"x\U0001F600y"), L'\U0001F600')),
              (std::vector<std::wstring>{L"x", L"y"}));
    // The code point 0 is the empty delimiter.
    EXPECT_EQ(Tokens(TOVRStringTokenizer(TOVRString(L"ab"), L'\0')),
              (std::vector<std::wstring>{L"ab", L""}));
    EXPECT_EQ(TOVRStringTokenizer(static_cast<char const*>(nullptr), L'.').GetTokenCount(), 0);
}

// Tokens add up over calls, and each call splits just its own text with its own delimiter. To
// split afresh, use a new tokenizer.
TEST(StringTokenizerForms, InitializeAppendsAfterTheHeldTokens) {
    TOVRStringTokenizer tokenizer(TOVRString(L"a,b"), L',');
    tokenizer.Initialize(TOVRString(L"c;d"), TOVRString(L";"));
    tokenizer.Initialize(TOVRString(L"e"), L',');
    EXPECT_EQ(Tokens(tokenizer), (std::vector<std::wstring>{L"a", L"b", L"c", L"d", L"e"}));
    // An empty text adds no token, not even an empty one, so the count stays at 5.
    tokenizer.Tokenize(TOVRString(), TOVRString(L","));
    EXPECT_EQ(tokenizer.GetTokenCount(), 5);
}

TEST(StringTokenizerForms, TokenOutsideTheRangeFailsUntouched) {
    TOVRStringTokenizer const tokenizer(TOVRString(L"a,b"), L',');
    TOVRString token(L"kept");
    EXPECT_EQ(tokenizer.GetToken(-1, token), TOVR_E_FAILURE);
    // With two tokens the valid indexes are 0 and 1, so the count itself is the first one refused.
    EXPECT_EQ(tokenizer.GetToken(2, token), TOVR_E_FAILURE);
    EXPECT_EQ(token, TOVRString(L"kept"));
    EXPECT_EQ(tokenizer.GetToken(1, token), TOVR_S_SUCCESS);
    EXPECT_EQ(token, TOVRString(L"b"));
}

// Each number is followed by a delimiter, so the 20000 numbers leave one empty token at the end,
// at index 20000. Token i holds the number i, which lets a single lookup in the middle prove the
// order.
TEST(StringTokenizerForms, ManyTokens) {
    std::wstring text;
    for (int i = 0; i < 20000; ++i)
        text += std::to_wstring(i) + L";";
    TOVRStringTokenizer const tokenizer(TOVRString(text.c_str()), L';');
    ASSERT_EQ(tokenizer.GetTokenCount(), 20001);
    TOVRString token;
    tokenizer.GetToken(12345, token);
    int value = -1;
    EXPECT_EQ(TOVRStringToInteger(token, value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, 12345);
    tokenizer.GetToken(20000, token);
    EXPECT_EQ(token.length(), 0);
}

} // namespace
