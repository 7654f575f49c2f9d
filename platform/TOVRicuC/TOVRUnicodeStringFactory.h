// TOVRUnicodeStringFactory: makes and destroys the opaque UTF-16 string objects that the text type
// of the base library owns. A handle belongs to its caller until it is given back to destroy().
#ifndef TOVRUNICODESTRINGFACTORY_H
#define TOVRUNICODESTRINGFACTORY_H

#include "TOVRicuCExport.h"

// Every make returns null only when memory runs out; none of them throws.
class TOVRICUC_EXPORT TOVRUnicodeStringFactory {
public:
    static void* make();
    // Zero-terminated UTF-32 (null: empty). A value that is no Unicode scalar value (negative,
    // above 0x10FFFF or a surrogate) becomes U+FFFD and sets bad; bad is left alone otherwise.
    static void* make(int const* utf32, bool& bad);
    // Zero-terminated UTF-16 (null: empty), taken as it is, unpaired surrogates included.
    static void* make(unsigned short const* utf16);
    static void* make(unsigned short unit);
    // One code point; a value that is no scalar value gives U+FFFD.
    static void* make(int codePoint);
    // Zero-terminated text in the named code page (null or empty name: the process's default; a
    // name that does not open: the default as well). A null text gives the empty string.
    static void* make(char const* text, char const* codepage);
    // The same through a converter of TOVRUnicodeCodepageConverter::open, which saves opening one;
    // substituted is set when a byte sequence could not be decoded and became U+FFFD.
    static void* makeWithConverter(char const* text, void* converter, bool& substituted);
    // A copy of h (null for a null h).
    static void* makeCopy(void const* h);
    // Gives h back (null too) and nulls it.
    static void destroy(void*& h);
};

#endif
