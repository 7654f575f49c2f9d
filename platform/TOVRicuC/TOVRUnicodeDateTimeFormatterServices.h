// TOVRUnicodeDateTimeFormatterServices: formats a time into a text handle and parses one back,
// in thousandths of the caller's unit.
#ifndef TOVRUNICODEDATETIMEFORMATTERSERVICES_H
#define TOVRUNICODEDATETIMEFORMATTERSERVICES_H

#include "TOVRicuCExport.h"

// To come: FormatDateTimeToString(h, text, long), FormatStringToDateTime(h, text).
class TOVRICUC_EXPORT TOVRUnicodeDateTimeFormatterServices {};

#endif
