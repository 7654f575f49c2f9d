// TOVRUnicodeStringServices: the operations on the string objects of TOVRUnicodeStringFactory.
// Indices, lengths and counts are in UTF-16 code units; a null handle is never dereferenced.
#ifndef TOVRUNICODESTRINGSERVICES_H
#define TOVRUNICODESTRINGSERVICES_H

#include "TOVRicuCExport.h"

class TOVRICUC_EXPORT TOVRUnicodeStringServices {
public:
    // Makes room for a terminator after the last unit; false for a null handle.
    static bool nullTerminateString(void* h);

    static int length(void const* h);
    // 0xFFFF for an index outside [0, length).
    static unsigned short charAt(void const* h, int index);

    // Write <0, 0 or >0 into result, in code-point order; false (result untouched) when a handle
    // is null. Case is compared by Unicode default case folding, the same in every locale.
    static bool compareCodePointOrder(void const* h, void const* h2, int& result);
    static bool compareIgnoringCase(void const* h, void const* h2, int& result);

    // In place. Case mapping is the root locale's, so 'I' never lowers to a dotless i.
    static bool convertToLower(void* h);
    static bool convertToUpper(void* h);
    static bool append(void* h, void const* h2);
    // Every from becomes to; true also when there is none.
    static bool replace(void* h, unsigned short from, unsigned short to);

    // The first or last match at or after start (a negative start counts from 0), else -1. An
    // empty needle never matches; a match never splits a surrogate pair.
    static int indexOf(void const* h, unsigned short unit, int start);
    static int indexOf(void const* h, void const* needle, int start);
    static int lastIndexOf(void const* h, unsigned short unit, int start);
    static int lastIndexOf(void const* h, void const* needle, int start);

    // New handles into out. substring stops at the end of the text and refuses a negative start
    // or count and a start beyond the end.
    static bool substring(void const* h, void*& out, int start, int count);
    static bool concatenate(void const* h, void const* h2, void*& out);

    static int hashCode(void const* h);

    // Conversions into caller buffers of n elements: true when the text and its terminator fit.
    // What cannot be converted is substituted: by the code page's own substitution (substitute 0)
    // or the given byte in a code page, by U+FFFD in the UTF forms.
    static bool getAsMBCS(void const* h, void* converter, char* buffer, int n, char substitute);
    static bool getAsWCS(void const* h, wchar_t* buffer, int n);
    static bool getAsUTF8(void const* h, char* buffer, int n);
    static bool getAsUTF16(void const* h, unsigned short* buffer, int n);
    static bool getAsUTF32(void const* h, int* buffer, int n);

    // Sizes without the terminator, except getAsUTF16size which counts it. -1 when the handle or
    // converter is null or the size does not fit in an int with room for a terminator.
    static int getAsMBCSsize(void const* h, void* converter);
    static int getAsWCSsize(void const* h);
    static int getAsUTF8size(void const* h);
    static int getAsUTF16size(void const* h);
    static int getAsUTF32size(void const* h);

    // The name of the process's default code page; never null.
    static char const* getDefaultCodepage();
};

#endif
