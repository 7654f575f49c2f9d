/*
 * Lower-cases a view in place; a null view has length 0.
 */
#include "Gk_RWString.h"

#include <cctype>

void Gk_RWString::toLower() {
    char* view = *this;
    int const n = ViewLength();
    for (int i = 0; i < n; ++i)
        view[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(view[i])));
}
