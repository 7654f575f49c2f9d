// TOVRFloatUtil: a decimal reader that turns text into a double with '.' as the decimal point
// whatever the process locale says; the number-syntax parser reads every real through it.
#ifndef TOVRFLOATUTIL_H
#define TOVRFLOATUTIL_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRFloatUtil {
public:
    // 1 for a null pointer or '+', -1 for '-', 0 for any other first byte.
    static int checkSign(unsigned char const* text);

    // Leading white space, one punctuation character as the sign ('-' negative, any other
    // positive; a '.' stays part of the number), digits with at most one '.', and an exponent
    // started by E, e, D or d that takes one sign anywhere among its digits. The mantissa keeps
    // 2^53 worth of digits, the rest are counted as powers of ten; a result beyond 10^+-308 is
    // left to strtod in the "C" locale, which gives its value and its end. Character classes and
    // the decimal point are those of "C", never the process locale's.
    //
    // end (when not null) points at the first byte not read, or at the start of the text when no
    // digit was read; the result is then 0.0 (-0.0 after a '-'). A null text gives 0.0 and leaves
    // end alone. The text must be terminated.
    static double tovrstrtod(char const* text, char** end);
    // tovrstrtod without the end; 0.0 for a null text.
    static double tovratof(char const* text);
};

#endif
