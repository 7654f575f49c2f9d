// TOVRUnicodeRegexServices: matching with a matcher handle over its input text handle.
#ifndef TOVRUNICODEREGEXSERVICES_H
#define TOVRUNICODEREGEXSERVICES_H

#include "TOVRicuCExport.h"

// Each is ICU's RegexMatcher operation of the same name; positions are UTF-16 indices into the
// input. Every operation is false (or -1) for a null handle.
class TOVRICUC_EXPORT TOVRUnicodeRegexServices {
public:
    // Back to the start of the input, before any match.
    static bool reset(void* h);
    // To a position; false for one outside [0, the input's length].
    static bool reset(void* h, int index);
    // Switches the matcher to input, which it refers to from then on (the old input may go once
    // this returns); false, the matcher left on its old input, for a null input.
    static bool reset(void* h, void const* input);
    // Copies input into own, a text the caller keeps alive and unchanged for the matcher from
    // then on, and switches the matcher to it. own's units are overwritten only where the
    // matcher no longer reads them, or where they lie when the copy fits there, the matcher
    // moving right after; so a matcher never refers to units that are gone, and a copy that fits
    // costs no allocation. False, the matcher on own as it was, for a null input or own or a lack
    // of memory.
    static bool reset(void* h, void const* input, void* own);
    // The next match; from start, the first match at or after it (false outside the input).
    static bool find(void* h);
    static bool find(void* h, int start);
    // Whether the input, from its start or from start, begins with a match.
    static bool lookingAt(void* h);
    static bool lookingAt(void* h, int start);
    // Whether the whole input, from its start or from start, is a match.
    static bool matches(void* h);
    static bool matches(void* h, int start);
    // Where the last match began and ended; -1 without one.
    static int start(void* h);
    static int end(void* h);
    // The last match, into the text out; false, out unchanged, without one.
    static bool group(void* h, void* out);
    // The input with its first (or every) match replaced by replacement, where "$1" stands for a
    // capture group; into out. The matcher is reset.
    static bool replaceFirst(void* h, void const* replacement, void* out);
    static bool replaceAll(void* h, void const* replacement, void* out);
};

#endif
