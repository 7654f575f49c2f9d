// TOVRUnicodeStrToNumFormatterServices: parses a text handle into a double, a 32-bit or 64-bit
// integer or an unsigned long, with an error kind for texts that are no number of the target.
#ifndef TOVRUNICODESTRTONUMFORMATTERSERVICES_H
#define TOVRUNICODESTRTONUMFORMATTERSERVICES_H

#include "TOVRicuCExport.h"

// A number counts only when it is the whole text: ICU's parser stops at the first character that
// does not belong, and "1.5abc" is InvalidFormat here. What a number looks like is ICU's (the
// locale's digits, decimal point and minus sign, an exponent for doubles, "NaN" and the infinity
// sign for doubles, no blanks), and one leading '+' before a digit or the decimal point is
// accepted as well. Integers have neither a fraction nor an exponent.
class TOVRICUC_EXPORT TOVRUnicodeStrToNumFormatterServices {
public:
    enum ErrorType : int {
        Parsed = 0,
        // Not a number of the target, an empty text, a null handle or text, or a text of more
        // than 4096 UTF-16 units that ICU would have to read (any text of a locale other than
        // "C", a "C" text that is no plain ASCII number): ICU's parser takes time quadratic in
        // the length. The value is 0.
        InvalidFormat = 1,
        // A number beyond the target's range: the value is the nearest limit (a negative number
        // gives 0 as an unsigned long; a double beyond the largest finite one gives an infinity).
        // A double too small to be told from 0 is Parsed as 0, with its sign.
        OutOfRange = 2,
    };

    // error is always written.
    static double FormatStrToDouble(void* h, void const* text, ErrorType& error);
    static int FormatStrToInt32_t(void* h, void const* text, ErrorType& error);
    static unsigned long FormatStrToULong(void* h, void const* text, ErrorType& error);
    static long long FormatStrToInt64_t(void* h, void const* text, ErrorType& error);
};

#endif
