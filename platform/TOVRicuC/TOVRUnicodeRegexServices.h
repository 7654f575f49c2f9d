// TOVRUnicodeRegexServices: matching with a matcher handle over its input text handle.
#ifndef TOVRUNICODEREGEXSERVICES_H
#define TOVRUNICODEREGEXSERVICES_H

#include "TOVRicuCExport.h"

// To come: reset (also to an index or a new input), find, lookingAt, matches (also from an
// index), start, end, group(h, out), replaceFirst and replaceAll(h, replacement, out).
class TOVRICUC_EXPORT TOVRUnicodeRegexServices {};

#endif
