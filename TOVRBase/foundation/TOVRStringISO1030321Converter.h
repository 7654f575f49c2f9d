// TOVRStringISO1030321Converter: the base of the reader and writer of ISO 10303-21 (STEP
// exchange-file) strings; it owns the US-ASCII string of the last conversion.
#ifndef TOVRSTRINGISO1030321CONVERTER_H
#define TOVRSTRINGISO1030321CONVERTER_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRStringISO1030321Converter {
public:
    TOVRStringISO1030321Converter();
    // Copies own a copy of the string.
    TOVRStringISO1030321Converter(TOVRStringISO1030321Converter const& other);
    TOVRStringISO1030321Converter& operator=(TOVRStringISO1030321Converter const& other);
    virtual ~TOVRStringISO1030321Converter();

    // Frees the owned string and keeps a copy of text (none for null).
    void ResetUSAsciiString(char const* text);
    void ReleaseUSAsciiString();

protected:
    char* usAsciiString;
};

#endif
