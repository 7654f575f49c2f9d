// TOVRStringTokenizer: splits a text at a delimiter into the tokens between; option names are
// split into their path parts with it.
#ifndef TOVRSTRINGTOKENIZER_H
#define TOVRSTRINGTOKENIZER_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// Every delimiter ends a token, so empty tokens are kept (between two adjacent delimiters, before
// a leading one, after a trailing one) and the last token is always added: "a,b," gives "a", "b"
// and "". The empty text gives no token. An empty delimiter gives the whole text and an empty
// token. Copies share their tokens, as the library's arrays do.
class TOVRBASE_EXPORT TOVRStringTokenizer {
public:
    // The delimiter is the one character; the code point 0 means the empty delimiter.
    TOVRStringTokenizer(TOVRString const& text, wchar_t delimiter);
    TOVRStringTokenizer(TOVRString const& text, TOVRString const& delimiter);
    // The narrow text is decoded in the process's default code page; null is the empty text.
    TOVRStringTokenizer(char const* text, wchar_t delimiter);

    // Tokenize again; the new tokens come after those already held.
    void Initialize(TOVRString const& text, wchar_t delimiter);
    void Initialize(TOVRString const& text, TOVRString const& delimiter);
    void Tokenize(TOVRString const& text, TOVRString const& delimiter);

    int GetTokenCount() const { return _tokens.size(); }
    // Token i into token for 0 <= i < GetTokenCount(); otherwise TOVR_E_FAILURE, token untouched.
    TOVRResult GetToken(int i, TOVRString& token) const;

private:
    TOVRDynamicArray<TOVRString> _tokens;
};

#endif
