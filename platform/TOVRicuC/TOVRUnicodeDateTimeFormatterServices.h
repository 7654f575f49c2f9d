// TOVRUnicodeDateTimeFormatterServices: formats a time into a text handle and parses one back,
// in thousandths of the caller's unit.
#ifndef TOVRUNICODEDATETIMEFORMATTERSERVICES_H
#define TOVRUNICODEDATETIMEFORMATTERSERVICES_H

#include "TOVRicuCExport.h"

// Times are counted from 1970-01-01 00:00 UTC: in seconds when formatted, in milliseconds when
// parsed back.
class TOVRICUC_EXPORT TOVRUnicodeDateTimeFormatterServices {
public:
    // ICU's DateFormat::EStyle, value for value.
    enum DateTimeStyle : int {
        StyleNone = -1,
        StyleFull = 0,
        StyleLong = 1,
        StyleMedium = 2,
        StyleShort = 3,
        StyleFullRelative = 128,
        StyleLongRelative = 129,
        StyleMediumRelative = 130,
        StyleShortRelative = 131,
    };

    // Replaces the content of the text handle with the text of the time; false, the text
    // unchanged, for a null handle or text or when ICU cannot format.
    static bool FormatDateTimeToString(void const* h, void* text, long seconds);
    // The time the whole of the text spells, in milliseconds; 0 for a null handle or text and for
    // a text that is no such time, or only begins with one.
    static long FormatStringToDateTime(void const* h, void const* text);
};

#endif
