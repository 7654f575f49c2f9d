// TOVRUnicodeNumFormatterServices: the operations on the number-formatter handles: the eight
// setters (in place) and FormatInt, FormatDouble, FormatDecimal, which replace a text's content.
#ifndef TOVRUNICODENUMFORMATTERSERVICES_H
#define TOVRUNICODENUMFORMATTERSERVICES_H

// To come: SetNotationType, SetPrecisionType, SetUnitType, SetRoundingModeType, SetGroupingType,
// SetIntegerWidthType, SetUnitWidthType, SetSignDisplayType; FormatInt(h, text, long long),
// FormatDouble(h, text, double, precisionSet, roundingSet), FormatDecimal(h, text, char const* utf8).
class TOVRUnicodeNumFormatterServices {};

#endif
