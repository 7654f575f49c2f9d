// TOVRStrToNumFormatter: reads a TOVRString as a double, a 32-bit or 64-bit integer or an unsigned
// long in the conventions of a locale; the library reads every number of its own through "C".
#ifndef TOVRSTRTONUMFORMATTER_H
#define TOVRSTRTONUMFORMATTER_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// All parsers for "C" share one handle of the unicode services, made at load: building one around
// each number costs no service call; several threads may parse through one parser at once.
//
// A text counts only when all of it is the number: "1.5abc", " 5" and "5 " are no numbers. The
// "C" numbers are an optional '+' or '-', digits with an optional '.' fraction (".5" and "5."
// too) and, for doubles, an optional exponent ("1e5", "2.5E-3"), as well as "NaN" and the
// infinity sign U+221E (the texts TOVRNumFormatter writes). Integers take neither a fraction nor
// an exponent. A number beyond the target's range reads as the nearest value the target has (an
// infinity for a double, 0 for a negative unsigned long); only the double and 32-bit forms with
// a result code count it as a failure. A double too small to be told from 0 reads as 0.
class TOVRBASE_EXPORT TOVRStrToNumFormatter {
public:
    // A name beginning with 'C' (or a null name) takes the shared handle ("Canada" too: only the
    // first letter is looked at); any other name is a locale of the unicode services (its
    // grouping separators are read as well). A name the services refuse leaves the parser
    // without a handle: every operation then throws TOVRException.
    explicit TOVRStrToNumFormatter(char const* locale);
    TOVRStrToNumFormatter(TOVRStrToNumFormatter const& other);
    TOVRStrToNumFormatter& operator=(TOVRStrToNumFormatter const& other);
    ~TOVRStrToNumFormatter();

    // The number of the text; 0 for the empty text, the nearest value for one beyond the range.
    // A text that is no number throws TOVRException with the diagnostic "Invalid format for
    // TOVRStrToNumFormatter::FormatStrToDouble: " (or ...FormatStrToInt32_t, ...FormatStrToULong,
    // ...FormatStrToInt64_t) followed by the text.
    double FormatStrToDouble(TOVRString const& text) const;
    int FormatStrToInt32_t(TOVRString const& text) const;
    unsigned long FormatStrToULong(TOVRString const& text) const;
    long long FormatStrToInt64_t(TOVRString const& text) const;

    // TOVR_S_SUCCESS with the number in value; TOVR_E_FAILURE, value untouched, for the empty text
    // and a text that is no number. Beyond the range, the double and 32-bit forms fail too, while
    // the unsigned-long and 64-bit forms give the nearest value with TOVR_S_SUCCESS.
    TOVRResult FormatStrToDouble(TOVRString const& text, double& value) const;
    TOVRResult FormatStrToInt32_t(TOVRString const& text, int& value) const;
    TOVRResult FormatStrToULong(TOVRString const& text, unsigned long& value) const;
    TOVRResult FormatStrToInt64_t(TOVRString const& text, long long& value) const;

private:
    void* ICUpImpl;
};

#endif
