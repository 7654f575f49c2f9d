// The free functions around the text type: numbers and booleans from and to texts, zero-terminated
// character arrays, standard-library strings, trimming, quote removal, upper-casing, stream output
// and a quicksort of text arrays.
#ifndef TOVRSTRINGUTIL_H
#define TOVRSTRINGUTIL_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <iosfwd>
#include <string>

// Numbers. Each reads the text's US-ASCII form, every character beyond US-ASCII standing as 0x1A.
// Leading white space is skipped and the number is the longest prefix that spells one, in base 10;
// what follows it is not read ("42abc" gives 42). A text without a string object fails with
// TOVR_E_FAILURE and leaves the output as it was; none of them throws.
//
// The signed forms read as atoi and atoll do, and take a value of 0 only from a text that begins
// with the digit 0: "0" and "0x1" give 0, while "-0", "+0", " 0" and a text without digits fail.
// A number beyond the type fails as well (atoi's result would be undefined).
TOVRBASE_EXPORT TOVRResult TOVRStringToInteger(TOVRString const& text, int& value);
TOVRBASE_EXPORT TOVRResult TOVRStringToLongLong(TOVRString const& text, long long& value);
// strtoul and strtoull of the text, which accept every text: one without digits gives 0, "-1" the
// largest value (strtoul negates), one beyond the range the largest value.
TOVRBASE_EXPORT TOVRResult TOVRStringToULong(TOVRString const& text, unsigned long& value);
TOVRBASE_EXPORT TOVRResult TOVRStringToULongLong(TOVRString const& text, unsigned long long& value);
// atof in the process's current locale (its decimal point). A value of 0 counts only when
// TOVRStringCheckIsZero says the text is a zero: "0.0", "." and "e0" give 0, while "0.0abc",
// " 0" and "0,0" (whatever the decimal point) fail. A number beyond the double range fails, and so
// does one so small that it comes out as 0; "inf" and "nan" are numbers as strtod reads them.
TOVRBASE_EXPORT TOVRResult TOVRStringToDouble(TOVRString const& text, double& value);

// Whether the characters spell a zero: only + - . 0 E e, signs first or after an exponent letter
// and never last, an exponent letter never last and followed by + - or 0, at most one '.' between
// exponent letters. "0", "-0.000", "+.0", "0.0E-00" and "e0" are zeros; "0.5", "0e", " 0" are not.
TOVRBASE_EXPORT bool TOVRStringCheckIsZero(char const* text);

// "Yes", "True", "On", "1" give true and "No", "False", "Off", "0" false, in any letter case;
// every other text fails with the output as it was.
TOVRBASE_EXPORT TOVRResult TOVRStringToBool(TOVRString const& text, bool& value);
// "true" or "false".
TOVRBASE_EXPORT TOVRString TOVRStringFromBool(bool value);

// Zero-terminated copies in a new array for the caller, who frees it with TOVRReleaseChars or
// TOVRReleaseWideChars. On failure the pointer is null. The narrow form is in the process's
// default code page, what it cannot hold becoming the converter's substitute.
TOVRBASE_EXPORT TOVRResult TOVRStringToMBCSChars(TOVRString const& text, char*& chars);
TOVRBASE_EXPORT TOVRResult TOVRStringToUTF8Chars(TOVRString const& text, char*& chars);
TOVRBASE_EXPORT TOVRResult TOVRStringToWideChars(TOVRString const& text, wchar_t*& chars);
TOVRBASE_EXPORT TOVRResult TOVRReleaseChars(char*& chars);
TOVRBASE_EXPORT TOVRResult TOVRReleaseWideChars(wchar_t*& chars);

// Zero-terminated UTF-32; null or empty gives the empty text.
TOVRBASE_EXPORT TOVRString TOVRStringFromUnicodeWChars(wchar_t const* chars);
// Narrow text in the process's default code page.
TOVRBASE_EXPORT TOVRString TOVRStringFromString(std::string text);
TOVRBASE_EXPORT TOVRString TOVRStringFromWString(std::wstring text);

// A copy in which every character beyond US-ASCII (above 127) is replaced by replacement; a
// replacement of 0 removes them. A text whose wide form cannot be made comes back as it is.
TOVRBASE_EXPORT TOVRString TOVRStringReplaceNonASCIICharsWith(TOVRString const& text,
                                                              wchar_t replacement);
// Upper case by the current locale's towupper, character by character; the empty text when the
// wide form cannot be made.
TOVRBASE_EXPORT TOVRString TOVRStringConvertToUpperCase(TOVRString const& text);
// The text without white space at either end: the "C" space characters up to 127, the current
// locale's space class above.
TOVRBASE_EXPORT TOVRString TOVRStringGetTrimmedString(TOVRString const& text);
// Whether the text is white space only; the empty text is.
TOVRBASE_EXPORT bool TOVRStringCheckIfWhiteSpace(TOVRString const& text);
// out becomes the text without the quotation marks at its start and end; inner ones stay, and a
// text of quotation marks only becomes empty. Always TOVR_S_SUCCESS.
TOVRBASE_EXPORT TOVRResult RemoveDoubleQuotesAtStartAndEndOf(TOVRString const& in, TOVRString& out);

// The UTF-8 form (narrow stream) or the wide form (wide stream), written as one formatted string,
// so the stream's width and fill apply.
TOVRBASE_EXPORT std::ostream& operator<<(std::ostream& stream, TOVRString const& text);
TOVRBASE_EXPORT std::wostream& operator<<(std::wostream& stream, TOVRString const& text);

// Sorts the elements from index lo to index hi, both included, in code-point order. Indices
// outside the array are cut to it; equal elements keep their order.
template <class T>
void qsort(TOVRDynamicArray<T>& array, int lo, int hi);
template <>
TOVRBASE_EXPORT void qsort<TOVRString>(TOVRDynamicArray<TOVRString>& array, int lo, int hi);

#endif
