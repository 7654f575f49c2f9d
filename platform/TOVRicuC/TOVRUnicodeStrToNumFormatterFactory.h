// TOVRUnicodeStrToNumFormatterFactory: makes, copies and destroys the text-to-number parser
// handles behind TOVRStrToNumFormatter.
#ifndef TOVRUNICODESTRTONUMFORMATTERFACTORY_H
#define TOVRUNICODESTRTONUMFORMATTERFACTORY_H

#include "TOVRicuCExport.h"

// None of these throws. A handle may be used by several threads at once.
class TOVRICUC_EXPORT TOVRUnicodeStrToNumFormatterFactory {
public:
    // The locale names are those of TOVRUnicodeNumFormatterFactory::make: "C" (and "POSIX") reads
    // the numbers that the "C" number formatter writes, with '.' and without grouping; another
    // name reads the locale's numbers, its grouping separators included. Null when no handle can
    // be made (a null or malformed name, a lack of memory).
    static void* make(char const* locale);
    static void* makeCopy(void const* h);
    // Gives h back (null too) and nulls it.
    static void destroy(void*& h);
};

#endif
