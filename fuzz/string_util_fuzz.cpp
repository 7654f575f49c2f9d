// The string utilities on arbitrary bytes: the first byte picks the delimiter, the rest is the
// text, read as UTF-8 (broken sequences included) and as UTF-16 units (lone surrogates
// included). Besides not failing, the results must agree with each other: the tokens joined by
// the delimiter give the text back, an int that parses is the same long long, a trimmed or
// unquoted text is a part of the text, a sorted array is in order.
#include "TOVRStringTokenizer.h"
#include "TOVRStringUtil.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

wchar_t const kDelimiters[] = {L',', L'/', L'.', L' ', L'"', L'\0', L'\u00e9', L'\U0001F600'};

void Require(bool condition) {
    if (!condition) std::abort();
}

void Numbers(TOVRString const& text) {
    int i = 0;
    long long ll = 0;
    unsigned long ul = 0;
    unsigned long long ull = 0;
    double d = 0;
    bool b = false;
    TOVRResult const ri = TOVRStringToInteger(text, i);
    TOVRResult const rll = TOVRStringToLongLong(text, ll);
    TOVRResult const rul = TOVRStringToULong(text, ul);
    TOVRResult const rull = TOVRStringToULongLong(text, ull);
    TOVRStringToDouble(text, d);
    TOVRStringToBool(text, b);
    if (ri == TOVR_S_SUCCESS) Require(rll == TOVR_S_SUCCESS && ll == i);
    if (rul == TOVR_S_SUCCESS) Require(rull == TOVR_S_SUCCESS && ull == ul);
    // strtoull negates a negative number in the unsigned range, as a cast does.
    if (rull == TOVR_S_SUCCESS && rll == TOVR_S_SUCCESS)
        Require(static_cast<unsigned long long>(ll) == ull);
}

void Arrays(TOVRString const& text) {
    char* chars = nullptr;
    wchar_t* wide = nullptr;
    TOVRStringToMBCSChars(text, chars);
    TOVRReleaseChars(chars);
    TOVRStringToUTF8Chars(text, chars);
    if (chars != nullptr) TOVRStringCheckIsZero(chars);
    TOVRReleaseChars(chars);
    if (TOVRStringToWideChars(text, wide) == TOVR_S_SUCCESS) {
        // The wide form holds the text's code points, lone surrogates replaced: read back, it
        // has as many code points as the text.
        TOVRString const back = TOVRStringFromUnicodeWChars(wide);
        Require(back.getConvertToUTF32Size() == text.getConvertToUTF32Size());
        TOVRStringFromWString(wide);
    }
    TOVRReleaseWideChars(wide);
    std::ostringstream narrow;
    narrow << text;
    std::wostringstream wideStream;
    wideStream << text;
}

void Edits(TOVRString const& text, wchar_t delimiter) {
    TOVRString const replaced = TOVRStringReplaceNonASCIICharsWith(text, delimiter);
    for (int k = 0; k < replaced.length(); ++k)
        Require(replaced.charAt(k) <= 127 || (delimiter > 127 && replaced.charAt(k) > 127));
    TOVRStringConvertToUpperCase(text);
    TOVRString const trimmed = TOVRStringGetTrimmedString(text);
    Require(trimmed.length() <= text.length());
    Require(TOVRStringCheckIfWhiteSpace(text) == (trimmed.length() == 0));
    if (trimmed.length() > 0) Require(text.indexOf(trimmed, 0) >= 0);
    TOVRString unquoted;
    RemoveDoubleQuotesAtStartAndEndOf(text, unquoted);
    Require(unquoted.length() <= text.length());
    Require(unquoted.length() == 0 || unquoted.charAt(0) != '"');
}

void Tokens(TOVRString const& text, wchar_t delimiter) {
    TOVRString const separator(delimiter);
    TOVRStringTokenizer tokenizer(text, delimiter);
    int const count = tokenizer.GetTokenCount();
    Require((count == 0) == (text.length() == 0));
    TOVRDynamicArray<TOVRString> tokens;
    TOVRString joined;
    for (int k = 0; k < count; ++k) {
        TOVRString token;
        Require(tokenizer.GetToken(k, token) == TOVR_S_SUCCESS);
        if (k > 0) joined += separator;
        joined += token;
        tokens.add(token);
    }
    if (separator.length() > 0) Require(joined == text);
    TOVRString untouched(L"x");
    Require(tokenizer.GetToken(count, untouched) == TOVR_E_FAILURE);
    qsort<TOVRString>(tokens, 0, tokens.size() - 1);
    for (int k = 1; k < tokens.size(); ++k)
        Require(tokens[k - 1] <= tokens[k]);
}

void Exercise(TOVRString const& text, wchar_t delimiter) {
    Numbers(text);
    Arrays(text);
    Edits(text, delimiter);
    Tokens(text, delimiter);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size == 0) {
        Exercise(TOVRString(), L',');
        return 0;
    }
    wchar_t const delimiter = kDelimiters[data[0] % (sizeof kDelimiters / sizeof kDelimiters[0])];
    std::string const bytes(reinterpret_cast<char const*>(data + 1), size - 1);
    Exercise(TOVRString(bytes.c_str(), "UTF-8"), delimiter);
    Exercise(TOVRStringFromString(bytes), delimiter);

    std::vector<unsigned short> units;
    for (std::size_t k = 1; k + 1 < size; k += 2) {
        unsigned short const u = static_cast<unsigned short>(data[k] | (data[k + 1] << 8));
        if (u == 0) break;
        units.push_back(u);
    }
    units.push_back(0);
    Exercise(TOVRString(units.data()), delimiter);
    return 0;
}
