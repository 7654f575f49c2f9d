// TOVRLocalNumericLocaleOverride: a scope guard that switches the whole process locale to "C" and
// puts back the locale it found when it ends.
#ifndef TOVRLOCALNUMERICLOCALEOVERRIDE_H
#define TOVRLOCALNUMERICLOCALEOVERRIDE_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <string>

// Every category is saved, switched and restored, not only the numeric one, and without a lock:
// while a guard lives, every thread of the process works in "C". The library's own number reading
// does not need one (it reads in a "C" locale object); the guard is for callers that hand numbers
// to code that follows the process locale. Guards nest when destroyed in reverse order.
class TOVRBASE_EXPORT TOVRLocalNumericLocaleOverride {
public:
    TOVRLocalNumericLocaleOverride();
    ~TOVRLocalNumericLocaleOverride();
    TOVRLocalNumericLocaleOverride(TOVRLocalNumericLocaleOverride const&) = delete;
    TOVRLocalNumericLocaleOverride& operator=(TOVRLocalNumericLocaleOverride const&) = delete;

    // Saves the current locale and, when that succeeded, switches to "C"; returns the name of the
    // locale switched to, or the empty text when nothing was switched.
    TOVRString InitializeNumericLocale();
    // TOVR_S_SUCCESS when the process reports a locale name (kept byte for byte).
    TOVRResult SaveCurrentNumericLocale();
    // Puts back exactly the saved locale; TOVR_E_FAILURE, nothing changed, when none was saved or
    // the process refuses it.
    TOVRResult RestoreNumericLocale();

    // The saved name, decoded in the default code page; empty when none was saved.
    TOVRString GetSavedLocale() const;

private:
    std::string _saved;
    bool _hasSaved;
};

#endif
