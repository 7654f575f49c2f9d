#include "Gk_FileElement.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

bool Gk_FileElement::exists() const {
    char const* text = *this;
    if (text == nullptr) return false;
    auto const length = static_cast<std::size_t>(len());
    struct stat status;
    // A byte-form name has no terminator of its own: the kernel would read on past the buffer.
    // The name is its bytes up to the first NUL within the length.
    if (std::memchr(text, '\0', length) != nullptr) return stat(text, &status) == 0;
    std::string const terminated(text, length);
    return stat(terminated.c_str(), &status) == 0;
}
