// TOVRUnicodeStrToNumFormatterServices: parses a text handle into a double, a 32-bit or 64-bit
// integer or an unsigned long, with an error kind (0 parsed, 1 invalid format, above: others).
#ifndef TOVRUNICODESTRTONUMFORMATTERSERVICES_H
#define TOVRUNICODESTRTONUMFORMATTERSERVICES_H

// To come: FormatStrToDouble, FormatStrToInt32_t, FormatStrToULong, FormatStrToInt64_t
// (handle, text, ErrorType&), each returning the value.
class TOVRUnicodeStrToNumFormatterServices {};

#endif
