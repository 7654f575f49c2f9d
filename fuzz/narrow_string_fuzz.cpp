// Glob matching and the narrow-string edits on arbitrary bytes: the input is a pattern, a newline
// and a name.
#include "Gk_ROString.h"
#include "Gk_String.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string const input(reinterpret_cast<char const*>(data), size);
    std::size_t const cut = input.find('\n');
    std::string const pattern = input.substr(0, cut);
    std::string const name = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    Gk_ROString const text(name.c_str(), static_cast<int>(name.size()));
    Gk_ROString const glob(pattern.c_str(), static_cast<int>(pattern.size()));
    text.matchPathPattern(glob);
    text.matchPathString(glob);
    text.find(glob);

    Gk_String bytes(name.c_str(), static_cast<int>(name.size()));
    bytes.append(pattern.c_str());
    bytes.append(bytes);
    bytes.append(text);
    Gk_String const part =
        bytes.subset(static_cast<int>(pattern.size()), static_cast<int>(name.size()));
    bytes.shrinkFront(static_cast<int>(size % 7));
    bytes.shrinkEnd(static_cast<int>(size % 5));
    bytes.ensure(static_cast<int>(size % 64));

    // A string over a caller's buffer, moved and shrunk: the buffer must stay untouched.
    std::string lent = name + '\0' + pattern;
    std::string const before = lent;
    Gk_String borrowing(true, &lent[0]);
    Gk_String moved(std::move(borrowing));
    Gk_String again(true, &lent[0]);
    again.shrinkCharsAtEnd(static_cast<int>(size % 3));
    moved.shrinkCharsAtEnd(static_cast<int>(size % 4));
    moved = Gk_String(true, &lent[0]);
    if (lent != before) __builtin_trap();
    return part.len() >= 0 ? 0 : 1;
}
