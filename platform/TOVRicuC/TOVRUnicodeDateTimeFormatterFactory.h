// TOVRUnicodeDateTimeFormatterFactory: makes, copies and destroys the date-time formatter
// handles behind TOVRDateTimeFormatter.
#ifndef TOVRUNICODEDATETIMEFORMATTERFACTORY_H
#define TOVRUNICODEDATETIMEFORMATTERFACTORY_H

#include "TOVRicuCExport.h"

// To come: make(locale), make(locale, pattern text), make(dateStyle, timeStyle, locale, text),
// makeCopy(h), destroy(h&). Texts given to make may die after it.
class TOVRICUC_EXPORT TOVRUnicodeDateTimeFormatterFactory {};

#endif
