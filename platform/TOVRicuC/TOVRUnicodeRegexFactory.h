// TOVRUnicodeRegexFactory: makes and destroys the regular-expression matcher handles behind
// TOVRRegexMatcher.
#ifndef TOVRUNICODEREGEXFACTORY_H
#define TOVRUNICODEREGEXFACTORY_H

#include "TOVRicuCExport.h"

// To come: make(pattern, flags), make(pattern, input, flags), destroy(h&) (null too). A matcher
// keeps referring to its pattern and input text handles, which its owner keeps alive.
class TOVRICUC_EXPORT TOVRUnicodeRegexFactory {};

#endif
