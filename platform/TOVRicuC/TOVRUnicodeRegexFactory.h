// TOVRUnicodeRegexFactory: makes and destroys the regular-expression matcher handles behind
// TOVRRegexMatcher.
#ifndef TOVRUNICODEREGEXFACTORY_H
#define TOVRUNICODEREGEXFACTORY_H

#include "TOVRicuCExport.h"

// The pattern language is ICU's (icu::RegexPattern), and so are the flags, bit for bit:
// UREGEX_UNIX_LINES 1, UREGEX_CASE_INSENSITIVE 2, UREGEX_COMMENTS 4, UREGEX_MULTILINE 8,
// UREGEX_LITERAL 16, UREGEX_DOTALL 32, UREGEX_UWORD 256, UREGEX_ERROR_ON_UNKNOWN_ESCAPES 512.
// None of these throws. A matcher is used by one thread at a time.
class TOVRICUC_EXPORT TOVRUnicodeRegexFactory {
public:
    // A matcher of the pattern (a text handle of TOVRUnicodeStringFactory, which may die after the
    // call) over the empty input; null for a null pattern, one that does not compile, flags that
    // ICU refuses, or a lack of memory.
    static void* make(void const* pattern, unsigned flags);
    // The same over input (null: the empty input). The matcher refers to input's units: the
    // caller keeps that text alive and unchanged while the matcher uses it.
    static void* make(void const* pattern, void const* input, unsigned flags);
    // Gives h back (null too) and nulls it.
    static void destroy(void*& h);
};

#endif
