/* A plug-in library of the tests: each exported entry tells the test program that it ran, through
 * a function that the program exports. The entries that a library exports are chosen when it is
 * built. */

#define TOVR_TEST_EXPORT __attribute__((visibility("default")))

/* Weak: a process without the test program's report function still loads the library. */
extern void TOVRTestPluginCall(char const* library, char const* entry) __attribute__((weak));

static void Report(char const* entry) {
    if (TOVRTestPluginCall) TOVRTestPluginCall(TOVR_TEST_PLUGIN_NAME, entry);
}

#define TOVR_TEST_ENTRY(name)                                                                      \
    TOVR_TEST_EXPORT void name(void) {                                                             \
        Report(#name);                                                                             \
    }

#ifdef TOVR_TEST_PLUG_ENTRIES
TOVR_TEST_ENTRY(plug_init)
TOVR_TEST_ENTRY(plug_fini)
TOVR_TEST_ENTRY(plug_fn)
#endif
#ifdef TOVR_TEST_WIMWIM_START
TOVR_TEST_ENTRY(TOVRStartWimWim)
#endif
#ifdef TOVR_TEST_WIMWIM_STOP
TOVR_TEST_ENTRY(TOVRStopWimWim)
#endif
#ifdef TOVR_TEST_ZMK_ENTRY
TOVR_TEST_ENTRY(ZMKQuorbitSystemInitializeZMK)
#endif

/* Every library exports something, so that each is a library of its own name. */
TOVR_TEST_EXPORT char const* TOVRTestPluginName(void) {
    return TOVR_TEST_PLUGIN_NAME;
}
