// TOVRStringISO8859Reader: decodes one "\S\" escape of an ISO 10303-21 string, a character of the
// upper half of ISO 8859-1.
#ifndef TOVRSTRINGISO8859READER_H
#define TOVRSTRINGISO8859READER_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

class TOVRBASE_EXPORT TOVRStringISO8859Reader {
public:
    // Takes the four bytes of the escape at escape: "\S\" and its character. It stops at a
    // terminator, so a shorter string is never read beyond its end (null reads as none).
    explicit TOVRStringISO8859Reader(char* escape);
    virtual ~TOVRStringISO8859Reader();

    // Settles whether the bytes begin with "\S\"; only the first call decides.
    void DetermineEncoding();
    // The first call decodes: for "\S\" and a character c, TOVR_S_SUCCESS and the one unit
    // c XOR 0x80 (so "\S\" and its terminator alone give U+0080). Later calls, calls after
    // DetermineEncoding and other bytes give TOVR_E_FAILURE. Either way output becomes the stored
    // text (empty until decoded).
    TOVRResult GetResult(TOVRString& output);

private:
    char bytes[5];
    int encoding;
    TOVRString result;
};

#endif
