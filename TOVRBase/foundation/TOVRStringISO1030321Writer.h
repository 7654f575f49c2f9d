// TOVRStringISO1030321Writer: encodes text as a string of ISO 10303-21 exchange files.
#ifndef TOVRSTRINGISO1030321WRITER_H
#define TOVRSTRINGISO1030321WRITER_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRStringISO1030321Converter.h"

class TOVRBASE_EXPORT TOVRStringISO1030321Writer : public TOVRStringISO1030321Converter {
public:
    // Every run of characters beyond US-ASCII becomes "\X2\", its UTF-16 units as four upper-case
    // hexadecimal digits each, and "\X0\"; everything else stays as it is (backslashes and
    // apostrophes are not doubled). output points to the writer's owned string, valid until its
    // next conversion or its destruction; it is null for the empty text (and for a text without a
    // string object). Always TOVR_S_SUCCESS.
    TOVRResult ConvertToASCII(TOVRString const& text, char const*& output);
};

#endif
