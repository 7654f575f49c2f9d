#include "TOVROptionsText.h"

#include "TOVRNativePath.h"
#include "TOVROptionName.h"
#include "TOVRStringAsciiCharUtil.h"

#include <fcntl.h>
#include <sys/stat.h>

std::string TOVROptionsAscii(TOVRString const& text) {
    TOVRStringAsciiCharUtil const ascii(text, true, '_');
    char const* chars = ascii;
    return chars != nullptr ? std::string(chars) : std::string();
}

std::vector<TOVROptionToken::OptionString> TOVROptionNameTokens(TOVRString const& name) {
    // As TOVRStringTokenizer splits, without its array of copies in between.
    std::vector<TOVROptionToken::OptionString> tokens;
    int const n = name.length();
    if (n == 0) return tokens;
    int begin = 0;
    for (int at = name.indexOf(TOVR_OPTION_SEPARATOR, 0); at >= 0;
         at = name.indexOf(TOVR_OPTION_SEPARATOR, begin)) {
        tokens.emplace_back(name.substring(begin, at));
        begin = at + 1;
    }
    tokens.emplace_back(name.substring(begin, n));
    return tokens;
}

FILE* TOVROptionsOpenRegularFile(TOVRFilePath const& path) {
    TOVRNativePath const native(TOVRFilePath::GetOSSpecificPrependedPathFromFilePath(path));
    if (!native.IsValid()) return nullptr;
    struct stat status;
    TOVRUniqueDescriptor fd(TOVROpenRegularFile(native.Get(), O_RDONLY | O_NOCTTY, 0, status));
    if (!fd.IsOpen()) return nullptr;
    FILE* const stream = fdopen(fd.Get(), "r");
    // The stream owns the descriptor from here on.
    if (stream != nullptr) fd.Release();
    return stream;
}
