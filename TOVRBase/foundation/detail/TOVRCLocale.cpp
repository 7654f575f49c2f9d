#include "TOVRCLocale.h"

#include "TOVRAllocException.h"

locale_t TOVRCLocale() {
    static locale_t const c = [] {
        locale_t const made = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        // The "C" locale is built in: only a lack of memory can refuse it.
        if (made == static_cast<locale_t>(0)) throw TOVRAllocException();
        return made;
    }();
    return c;
}
