// Texts built while the program loads and used again while it exits, as the option-name
// constants and the shared formatters of other files are.
#include "TOVRException.h"
#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct BuiltAtLoad {
    BuiltAtLoad() : name("/XTesk/AcceptBadData"), latin("caf\xe9", "ISO-8859-1") {
        char buffer[32];
        if (latin.convertToMBCS(buffer, 32, "US-ASCII", true, '*') == TOVR_S_SUCCESS)
            converted = buffer;
    }

    // Runs after main: a failure here ends the test program with an error.
    ~BuiltAtLoad() {
        bool ok = std::strcmp(TOVRStringAsciiCharUtil(name + TOVRString(".x"), false, '_'),
                              "/XTesk/AcceptBadData.x") == 0;
        char buffer[32];
        ok = ok &&
             TOVRString(L"\u00e9").convertToMBCS(buffer, 32, "ISO-8859-1", false, '_') ==
                 TOVR_S_SUCCESS &&
             std::strcmp(buffer, "\xe9") == 0;
        try {
            TOVRString(static_cast<void*>(nullptr)).length();
            ok = false;
        } catch (TOVRException const& e) {
            ok = ok && e.GetDiagnostic().length() > 0;
        }
        if (!ok) {
            std::fputs("texts failed at exit\n", stderr);
            std::_Exit(3);
        }
    }

    TOVRString name;
    TOVRString latin;
    std::string converted;
};

BuiltAtLoad g_builtAtLoad;

} // namespace

TEST(TOVRStringLoadAndExit, TextsBuiltBeforeMainConvert) {
    EXPECT_EQ(g_builtAtLoad.converted, "caf*");
    EXPECT_EQ(g_builtAtLoad.name.length(), 20);
    EXPECT_FALSE(g_builtAtLoad.latin.getBadConversion());
}
