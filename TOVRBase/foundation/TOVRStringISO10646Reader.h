// TOVRStringISO10646Reader: decodes one "\X2\" ... "\X0\" segment of an ISO 10303-21 string, UTF-16
// units written as four hexadecimal digits each.
#ifndef TOVRSTRINGISO10646READER_H
#define TOVRSTRINGISO10646READER_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

class TOVRBASE_EXPORT TOVRStringISO10646Reader {
public:
    // Keeps a copy of the segment (none for null).
    explicit TOVRStringISO10646Reader(char const* segment);
    TOVRStringISO10646Reader(TOVRStringISO10646Reader const& other);
    TOVRStringISO10646Reader& operator=(TOVRStringISO10646Reader const& other);
    virtual ~TOVRStringISO10646Reader();

    // Settles whether the segment begins with "\X2\", ends with "\X0\" and holds whole
    // quadruplets, at least one; only the first call decides.
    void DetermineEncoding();
    // The first call decodes such a segment: TOVR_S_SUCCESS and the units of its quadruplets, a
    // quadruplet that reads as 0 adding nothing; surrogates pass unchecked. Later calls, calls
    // after DetermineEncoding and other segments give TOVR_E_FAILURE. Either way output becomes
    // the stored text (empty until decoded).
    TOVRResult GetResult(TOVRString& output);

    // (length - 8) / 4; 0 without a segment or for one shorter than its two delimiters.
    int GetNumberOfQuadruplets() const;
    // The four characters of quadruplet i (those at 4 * i + 4 to 4 * i + 7) and a terminator,
    // into out (room for five) when 0 <= i < GetNumberOfQuadruplets(); out is untouched otherwise.
    void GetQuadrupletAt(int i, char* out) const;
    // The characters as the "%x" scan format reads them, as a unit; 0 when nothing is read.
    static unsigned short GetUChar(char* quadruplet);
    static bool IsLeadSurrogate(unsigned short unit) { return (unit & 0xFC00) == 0xD800; }
    static bool IsTrailSurrogate(unsigned short unit) { return (unit & 0xFC00) == 0xDC00; }

private:
    char* segment;
    int encoding;
    TOVRString result;
};

#endif
