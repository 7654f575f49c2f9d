// Texts of the options subsystem: option names split into tokens, and texts as they go into
// messages (US-ASCII, never null).
#ifndef TOVROPTIONSTEXT_H
#define TOVROPTIONSTEXT_H

#include "TOVROptionToken.h"
#include "TOVRString.h"

#include <string>
#include <vector>

// The US-ASCII form of a text, every character it cannot hold written '_'; the empty string when
// no form can be made. Safe to pass to printf as a "%s" argument.
std::string TOVROptionsAscii(TOVRString const& text);

// The '.'-tokens of an option name as TOVRStringTokenizer splits it: every separator ends a token,
// so empty tokens count, and the empty text has none. As keys, ready for the children maps.
std::vector<TOVROptionToken::OptionString> TOVROptionNameTokens(TOVRString const& name);

#endif
