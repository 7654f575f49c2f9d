// Texts of the options subsystem as they go into messages: US-ASCII, never null.
#ifndef TOVROPTIONSTEXT_H
#define TOVROPTIONSTEXT_H

#include "TOVRString.h"

#include <string>

// The US-ASCII form of a text, every character it cannot hold written '_'; the empty string when
// no form can be made. Safe to pass to printf as a "%s" argument.
std::string TOVROptionsAscii(TOVRString const& text);

#endif
