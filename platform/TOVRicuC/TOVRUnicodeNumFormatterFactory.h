// TOVRUnicodeNumFormatterFactory: makes, copies and destroys the number-formatter handles behind
// TOVRNumFormatter (one locale and eight settings each).
#ifndef TOVRUNICODENUMFORMATTERFACTORY_H
#define TOVRUNICODENUMFORMATTERFACTORY_H

// To come: make(locale), makeCopy(h), destroy(h&). A handle owns an ICU localized number formatter,
// whose settings map one to one onto the eight setters of the services; the locale text may die
// after make. Strings written by the services are handles of TOVRUnicodeStringFactory: see
// detail/TOVRicuCString.h for AsString and for making room to write into them.
class TOVRUnicodeNumFormatterFactory {};

#endif
