#include "Gk_FileElement.h"

#include <sys/stat.h>

bool Gk_FileElement::exists() const {
    char const* text = *this;
    struct stat status;
    return text != nullptr && stat(text, &status) == 0;
}
