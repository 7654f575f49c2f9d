// Test helper: while it lives, the whole process runs in a locale whose decimal point is ','
// (de_DE.UTF-8, compiled for the tests under the build tree), so that tests can show which
// numbers follow the process locale and which do not.
#ifndef TOVRCOMMALOCALE_H
#define TOVRCOMMALOCALE_H

#include <clocale>
#include <cstdlib>
#include <string>

#ifndef TOVR_TEST_LOCALE_DIR
#define TOVR_TEST_LOCALE_DIR ""
#endif

class TOVRCommaLocale {
public:
    TOVRCommaLocale() : _saved(std::setlocale(LC_ALL, nullptr)) {
        char const* path = std::getenv("LOCPATH");
        _hadPath = path != nullptr;
        if (_hadPath) _savedPath = path;
        // The system's own locales first, then the one built for the tests.
        _ok = Switch();
        if (!_ok && TOVR_TEST_LOCALE_DIR[0] != '\0') {
            setenv("LOCPATH", TOVR_TEST_LOCALE_DIR, 1);
            _ok = Switch();
        }
    }
    ~TOVRCommaLocale() {
        std::setlocale(LC_ALL, _saved.c_str());
        if (_hadPath)
            setenv("LOCPATH", _savedPath.c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    TOVRCommaLocale(TOVRCommaLocale const&) = delete;
    TOVRCommaLocale& operator=(TOVRCommaLocale const&) = delete;

    // False when no such locale could be had; the test then skips.
    bool ok() const { return _ok; }
    static char const* Name() { return "de_DE.UTF-8"; }

private:
    static bool Switch() {
        if (std::setlocale(LC_ALL, Name()) == nullptr) return false;
        return std::localeconv()->decimal_point[0] == ',';
    }

    std::string _saved;
    std::string _savedPath;
    bool _hadPath;
    bool _ok;
};

#endif
