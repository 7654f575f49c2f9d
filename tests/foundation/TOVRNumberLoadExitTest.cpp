// Numbers formatted and parsed while the program loads, while it exits and after its static
// objects are gone, as the load-time objects of other files do.
#include "TOVRNumFormatter.h"
#include "TOVRStrToNumFormatter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool RoundTrip(double value) {
    TOVRNumFormatter const f("C");
    TOVRStrToNumFormatter const p("C");
    double back = 0;
    return p.FormatStrToDouble(f.FormatDouble(value), back) == TOVR_S_SUCCESS && back == value &&
           p.FormatStrToInt32_t(f.FormatInt(-42)) == -42;
}

void FailAtExit(char const* when) {
    std::fprintf(stderr, "numbers failed %s\n", when);
    std::_Exit(3);
}

struct BuiltAtLoad {
    BuiltAtLoad()
        : formatter("C"), parser("C"), text(formatter.FormatDouble(0.1)),
          loaded(RoundTrip(1.0 / 3)) {}

    // Runs after main.
    ~BuiltAtLoad() {
        if (!RoundTrip(2.5e-300) || parser.FormatStrToDouble(text) != 0.1 ||
            formatter.FormatInt(7).compareTo(TOVRString("7")) != 0)
            FailAtExit("at exit");
    }

    TOVRNumFormatter formatter;
    TOVRStrToNumFormatter parser;
    TOVRString text;
    bool loaded;
};

BuiltAtLoad g_builtAtLoad;

// Made in main, given back at the very end.
TOVRNumFormatter* g_lateFormatter = nullptr;

// Runs in the loader's finalisation, after every static object of the program is gone: the
// formatter made in main is given back only here.
__attribute__((destructor)) void UseNumbersAfterTheProgramsStatics() {
    if (g_lateFormatter != nullptr) {
        if (g_lateFormatter->FormatDouble(0.5).compareTo(TOVRString("0.5")) != 0)
            FailAtExit("through a formatter that outlived the program's statics");
        delete g_lateFormatter;
        g_lateFormatter = nullptr;
    }
    if (!RoundTrip(-1e21)) FailAtExit("after the program's statics");
}

} // namespace

TEST(TOVRNumberLoadAndExit, NumbersFormattedBeforeMain) {
    EXPECT_TRUE(g_builtAtLoad.loaded);
    EXPECT_EQ(g_builtAtLoad.text.compareTo(TOVRString("0.1")), 0);
    if (g_lateFormatter == nullptr) g_lateFormatter = new TOVRNumFormatter("C");
    EXPECT_EQ(g_lateFormatter->FormatInt(12).compareTo(TOVRString("12")), 0);
}
