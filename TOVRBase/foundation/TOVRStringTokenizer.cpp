/*
 * Splits a text at a delimiter into a list of tokens that are read by index. The constructors and
 * both Initialize overloads end in Tokenize, which appends without emptying the list, so a further
 * Initialize puts its tokens after the earlier ones.
 */
#include "TOVRStringTokenizer.h"

TOVRStringTokenizer::TOVRStringTokenizer(TOVRString const& text, wchar_t delimiter) {
    Initialize(text, delimiter);
}

TOVRStringTokenizer::TOVRStringTokenizer(TOVRString const& text, TOVRString const& delimiter) {
    Tokenize(text, delimiter);
}

TOVRStringTokenizer::TOVRStringTokenizer(char const* text, wchar_t delimiter) {
    Initialize(text != nullptr ? TOVRString(text, nullptr) : TOVRString(), delimiter);
}

void TOVRStringTokenizer::Initialize(TOVRString const& text, wchar_t delimiter) {
    Tokenize(text, TOVRString(delimiter));
}

void TOVRStringTokenizer::Initialize(TOVRString const& text, TOVRString const& delimiter) {
    Tokenize(text, delimiter);
}

void TOVRStringTokenizer::Tokenize(TOVRString const& text, TOVRString const& delimiter) {
    int const n = text.length();
    // An empty text adds no token, not even an empty one.
    if (n < 1) return;
    int const d = delimiter.length();
    if (d < 1) {
        // The search for an empty needle finds the end once and then nothing; said here rather
        // than left to the search, so that no step can stand still.
        _tokens.add(text);
        _tokens.add(TOVRString());
        return;
    }
    int p = 0;
    for (;;) {
        int const k = text.indexOf(delimiter, p);
        // No further match: the rest is the last token, even when empty. "a,,b," split at ","
        // gives "a", "", "b" and "".
        if (k < p) {
            _tokens.add(text.substring(p, n));
            return;
        }
        _tokens.add(text.substring(p, k));
        p = k + d;
    }
}

TOVRResult TOVRStringTokenizer::GetToken(int i, TOVRString& token) const {
    TOVRResult result = TOVR_E_FAILURE;
    // Out of range, the caller's token stays untouched.
    if (i < 0 || i >= _tokens.size()) return result;
    token = _tokens[i];
    result = TOVR_S_SUCCESS;
    return result;
}
