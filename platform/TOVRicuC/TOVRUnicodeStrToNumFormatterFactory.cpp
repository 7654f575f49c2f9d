/*
 * Builds parser handles from a locale name, or from the locale and "C" flag of an existing handle;
 * both ways go through one helper, which returns a fully initialised parser or null.
 */
#include "TOVRUnicodeStrToNumFormatterFactory.h"

#include "TOVRicuCNumber.h"

using namespace tovricuc;

namespace {

void* MakeParser(icu::Locale const& locale, bool c) {
    try {
        auto* parser = new NumParser();
        parser->locale = locale;
        parser->c = c;
        // Init runs only for a usable locale, and after the fields it may depend on are set.
        if (locale.isBogus() || !parser->Init()) {
            delete parser;
            return nullptr;
        }
        // The "C" handle is the one that every thread parses through at once.
        if (c) parser->Prepare();
        return parser;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

void* TOVRUnicodeStrToNumFormatterFactory::make(char const* locale) {
    switch (ClassifyLocale(locale)) {
    case LocaleKind::C:
        return MakeParser(icu::Locale::getRoot(), true);
    case LocaleKind::Named:
        return MakeParser(ResolveLocale(locale), false);
    default:
        return nullptr;
    }
}

// Builds a fresh parser from the two settings, so the copy shares no handle with h and can outlive
// it.
void* TOVRUnicodeStrToNumFormatterFactory::makeCopy(void const* h) {
    NumParser const* parser = AsNumParser(h);
    return parser == nullptr ? nullptr : MakeParser(parser->locale, parser->c);
}

void TOVRUnicodeStrToNumFormatterFactory::destroy(void*& h) {
    delete AsNumParser(h);
    h = nullptr;
}
