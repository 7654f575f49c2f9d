// TOVRUnicodeNumFormatterFactory: makes, copies and destroys the number-formatter handles behind
// TOVRNumFormatter: one locale and the eight settings of TOVRUnicodeNumFormatterServices each.
#ifndef TOVRUNICODENUMFORMATTERFACTORY_H
#define TOVRUNICODENUMFORMATTERFACTORY_H

#include "TOVRicuCExport.h"

// None of these throws. A handle may be used by several threads at once as long as nobody changes
// its settings: formatting only reads it.
class TOVRICUC_EXPORT TOVRUnicodeNumFormatterFactory {
public:
    // The locale name "C" (also "POSIX", and either with a ".codeset" suffix) gives the "C"
    // formatter: root-locale symbols ('.' as decimal point, '-' as minus), no digit grouping.
    // Any other name is an ICU locale ID ("en_US", "de-CH", "" for the root locale); a null
    // name, a name longer than 255 bytes or one holding a character that no locale ID has
    // (blanks, quotes, '!', ...) makes no handle, and so does a lack of memory: null then. The
    // name may die after the call.
    static void* make(char const* locale);
    // A copy with the same locale and settings (null for a null h).
    static void* makeCopy(void const* h);
    // Gives h back (null too) and nulls it.
    static void destroy(void*& h);
};

#endif
