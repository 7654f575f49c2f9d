// The "C" locale as an object, for the standard library's *_l conversions and for per-thread
// switches: the library reads and writes its own numbers in it whatever the process locale is.
#ifndef TOVRCLOCALE_H
#define TOVRCLOCALE_H

#include <clocale>
#include <locale.h>

// Made on first use, thread-safely, and never freed.
locale_t TOVRCLocale();

// While it lives, the calling thread alone works in the "C" locale (printf, localeconv and the
// character classes follow it); the process locale and the other threads are not touched.
class TOVRThreadCLocale {
public:
    TOVRThreadCLocale() : _previous(uselocale(TOVRCLocale())) {}
    ~TOVRThreadCLocale() { uselocale(_previous); }
    TOVRThreadCLocale(TOVRThreadCLocale const&) = delete;
    TOVRThreadCLocale& operator=(TOVRThreadCLocale const&) = delete;

private:
    locale_t _previous;
};

#endif
