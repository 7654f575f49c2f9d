// The components of a path text between its '/' separators, empty ones kept, as the string
// tokenizer splits them.
#ifndef TOVRPATHTOKENS_H
#define TOVRPATHTOKENS_H

#include "TOVRString.h"

#include <vector>

// An empty text has no component; otherwise there is always one more than there are separators.
std::vector<TOVRString> TOVRSplitPath(TOVRString const& text);

#endif
