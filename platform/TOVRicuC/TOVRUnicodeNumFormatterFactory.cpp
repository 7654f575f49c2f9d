/*
 * Builds, copies and deletes the NumFormat objects behind void handles. make classifies the locale
 * name, picks the starting settings and has Rebuild turn them into formatters; failures and
 * exceptions come out as null.
 */
#include "TOVRUnicodeNumFormatterFactory.h"

#include "TOVRicuCNumber.h"

#include <new>

using namespace tovricuc;

void* TOVRUnicodeNumFormatterFactory::make(char const* locale) {
    LocaleKind const kind = ClassifyLocale(locale);
    if (kind == LocaleKind::Refused) return nullptr;
    try {
        auto* format = new NumFormat();
        icu::number::UnlocalizedNumberFormatter settings = icu::number::NumberFormatter::with();
        if (kind == LocaleKind::C) {
            format->locale = icu::Locale::getRoot();
            settings = settings.grouping(UNUM_GROUPING_OFF);
            // Lets the services write integers, and finite doubles with no precision set, directly
            // without ICU until a setter succeeds and Change clears the flag.
            format->plain = true;
        } else {
            format->locale = ResolveLocale(locale);
        }
        if (format->locale.isBogus() || !format->Rebuild(settings)) {
            delete format;
            return nullptr;
        }
        // The "C" handle is the one that every thread formats through at once.
        if (kind == LocaleKind::C) format->Prepare();
        return format;
    } catch (...) {
        return nullptr;
    }
}

void* TOVRUnicodeNumFormatterFactory::makeCopy(void const* h) {
    if (h == nullptr) return nullptr;
    try {
        return new NumFormat(*AsNumFormat(h));
    } catch (...) {
        return nullptr;
    }
}

void TOVRUnicodeNumFormatterFactory::destroy(void*& h) {
    delete AsNumFormat(h);
    h = nullptr;
}
