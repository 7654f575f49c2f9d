// TOVRUnicodeStrToNumFormatterFactory: makes, copies and destroys the text-to-number parser
// handles behind TOVRStrToNumFormatter.
#ifndef TOVRUNICODESTRTONUMFORMATTERFACTORY_H
#define TOVRUNICODESTRTONUMFORMATTERFACTORY_H

// To come: make(locale), makeCopy(h), destroy(h&).
class TOVRUnicodeStrToNumFormatterFactory {};

#endif
