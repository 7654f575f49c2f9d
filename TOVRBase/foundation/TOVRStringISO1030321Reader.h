// TOVRStringISO1030321Reader: decodes the strings of ISO 10303-21 exchange files, written in a
// 7-bit alphabet with escapes, into text.
#ifndef TOVRSTRINGISO1030321READER_H
#define TOVRSTRINGISO1030321READER_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRStringISO1030321Converter.h"

class TOVRBASE_EXPORT TOVRStringISO1030321Reader : public TOVRStringISO1030321Converter {
public:
    // The input is decoded in the process's default code page, then its escapes from left to
    // right: "\S\" and a 7-bit character c give c + 0x80; "\X\" and two hexadecimal digits give
    // that code (the digits read as strtoul reads them, so that nothing readable gives nothing);
    // "\X2\" and groups of four hexadecimal digits up to "\X0\" give those UTF-16 units (a group
    // that reads as 0 gives nothing). "\X\0D" and "\X\0A" stay as their five characters unless
    // lineBreaks is set, when they give CR and LF. The page directive, "\X4\" and doubled
    // apostrophes and backslashes pass as they are. At an escape that cannot be decoded ("\X2\"
    // without a closing "\X0\" or a whole group, "\S\" at the end or before a character beyond
    // US-ASCII) decoding stops: the text from there on stays as it was read. Characters beyond
    // US-ASCII outside the escapes are kept. Always TOVR_S_SUCCESS; a null input gives the empty
    // text. The owned string becomes a copy of the input.
    TOVRResult ConvertFromASCII(char const* input, TOVRString& output, bool lineBreaks);
};

#endif
