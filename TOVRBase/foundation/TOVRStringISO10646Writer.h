// TOVRStringISO10646Writer: encodes the characters of a text that lie beyond US-ASCII as the
// "\X2\" ... "\X0\" segments of ISO 10303-21 strings.
#ifndef TOVRSTRINGISO10646WRITER_H
#define TOVRSTRINGISO10646WRITER_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

class TOVRBASE_EXPORT TOVRStringISO10646Writer {
public:
    // Keeps a copy of the text.
    explicit TOVRStringISO10646Writer(TOVRString const& text);
    virtual ~TOVRStringISO10646Writer();

    static bool IsUSAscii(unsigned short const& unit) { return unit < 128; }
    // The unit as four upper-case hexadecimal digits ("%04X").
    static void GetQuadrupletAsciiString(unsigned short unit, TOVRString& out);
    // The first maximal run [start, end) of units at or above 128: TOVR_S_SUCCESS; TOVR_E_FAILURE
    // with both -1 for a text without such a unit.
    static TOVRResult GetFirstNonAsciiSubstring(TOVRString const& text, int& start, int& end);
    // "\X2\", every unit of run as four upper-case hexadecimal digits, "\X0\"; the empty text for
    // the empty run. TOVR_S_SUCCESS.
    static TOVRResult GetEncodedAsciiString(TOVRString const& run, TOVRString& out);
    // The text with each run beyond US-ASCII encoded so; the text itself when it has none.
    // TOVR_S_SUCCESS.
    TOVRResult GetResult(TOVRString& output);

private:
    TOVRString text;
    TOVRString result;
};

#endif
