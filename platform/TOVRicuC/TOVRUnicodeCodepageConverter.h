// TOVRUnicodeCodepageConverter: opens the code-page converters through which narrow text is
// decoded and encoded. A converter may be used by several threads: each conversion locks it.
#ifndef TOVRUNICODECODEPAGECONVERTER_H
#define TOVRUNICODECODEPAGECONVERTER_H

#include "TOVRicuCExport.h"

class TOVRICUC_EXPORT TOVRUnicodeCodepageConverter {
public:
    // The converter of the named code page (null or empty: the process's default). False, and
    // converter null, when the name does not open.
    static bool open(char const* name, void*& converter);
    // Starts the converter's conversion state afresh (every conversion does so too).
    static void reset(void* converter);
    // Gives the converter back (null too) and nulls it.
    static void close(void*& converter);
    // The canonical name of the converter's code page, for reports; "" for null.
    static char const* getName(void* converter);
};

#endif
