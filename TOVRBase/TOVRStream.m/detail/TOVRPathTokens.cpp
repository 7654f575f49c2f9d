/*
 * Cuts the text in one forward scan, each piece starting just after the last separator: "/a//b"
 * gives "", "a", "", "b".
 */
#include "TOVRPathTokens.h"

std::vector<TOVRString> TOVRSplitPath(TOVRString const& text) {
    std::vector<TOVRString> tokens;
    int const n = text.length();
    if (n < 1)
        return tokens;
    int p = 0;
    for (;;) {
        int const k = text.indexOf(static_cast<unsigned short>('/'), p);
        tokens.push_back(text.substring(p, k == -1 ? n : k));
        if (k == -1)
            return tokens;
        p = k + 1;
    }
}
