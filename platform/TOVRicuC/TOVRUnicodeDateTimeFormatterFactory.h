// TOVRUnicodeDateTimeFormatterFactory: makes, copies and destroys the date-time formatter
// handles behind TOVRDateTimeFormatter.
#ifndef TOVRUNICODEDATETIMEFORMATTERFACTORY_H
#define TOVRUNICODEDATETIMEFORMATTERFACTORY_H

#include "TOVRicuCExport.h"

// Every formatter writes and reads times in UTC unless its time zone is given, so that the same
// time gives the same text whatever the process's environment. The locale names are those of
// TOVRUnicodeNumFormatterFactory::make. None of these throws; null when no handle can be made (a
// refused locale name, pattern, style or time zone, a lack of memory). Texts given to make may die
// after the call. A handle may be used by several threads at once.
class TOVRICUC_EXPORT TOVRUnicodeDateTimeFormatterFactory {
public:
    // "C" (and "POSIX") writes "yyyy-MM-dd HH:mm:ss" (1970-01-01 00:00:00) with Latin digits;
    // another name writes the locale's medium date and medium time ("Jan 1, 1970, 12:00:00 AM"
    // for en_US).
    static void* make(char const* locale);
    // An ICU date-time pattern ("dd.MM.yyyy HH:mm", quotes for literal text) in the locale, as a
    // text handle.
    static void* make(char const* locale, void const* pattern);
    // The locale's date and time styles (TOVRUnicodeDateTimeFormatterServices::DateTimeStyle; one
    // of them may be StyleNone) in the time zone named by the text handle, an Olson ID such as
    // "Europe/Paris" or an offset such as "GMT+02:00"; null or empty is UTC, an unknown ID refused.
    static void* make(int dateStyle, int timeStyle, char const* locale, void const* timeZone);
    static void* makeCopy(void const* h);
    // Gives h back (null too) and nulls it.
    static void destroy(void*& h);
};

#endif
