// DecodeStepString: the text of an ISO 10303-21 string, its apostrophes undoubled already, with
// its escapes decoded.
#ifndef STEPSTRINGS_H
#define STEPSTRINGS_H

#include "TOVRString.h"

#include <string>

// The library's ISO 10303-21 string reader decodes "\X\hh", "\X2\...\X0\" and "\S\c" (in the
// default page, ISO 8859-1) and leaves the rest as it stands; the steps it leaves are done here
// first, in its own terms: "\\" becomes "\X\5C", "\X4\...\X0\" groups become "\X2\" groups
// (surrogate pairs beyond the 16-bit range), and a page directive "\P?\" is taken out, the
// "\S\c" after it then given as the "\X2\" unit of c + 0x80 in that part of ISO 8859.
//
// Bytes from 0x80 up are read as UTF-8; a sequence that is not (raw bytes of a single-byte code
// page, a cut sequence) becomes one U+FFFD for each maximal part of it, and *repaired, when
// given, says so.
TOVRString DecodeStepString(std::string const& raw, bool* repaired = nullptr);

// The text with every sequence that is not UTF-8 replaced as above; true when one was.
bool RepairUtf8(std::string& text);

#endif
