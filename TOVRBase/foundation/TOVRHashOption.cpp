#include "TOVRHashOption.h"

#include <cstdlib>
#include <cstring>

// All three are constant-initialised, so they hold their values before any load-time code runs.
bool TOVRHashOption::_useStdHash = true;
TOVRHashOption* TOVRHashOption::_instance = nullptr;
std::atomic<bool> TOVRHashOption::_switchRead{false};

TOVRHashOption* g_TOVRHashOption = TOVRHashOption::getInstance();

void TOVRHashOption::ReadSwitch() {
    // Read straight from the environment: the environment classes may not be built yet.
    static bool const done = [] {
        char const* text = std::getenv("TOVR_USE_STD_HASH");
        // Only the first five characters count, and only these two spellings: "falsehood" turns
        // the standard back end off, "False" does not. Hosts rely on exactly this.
        if (text != nullptr &&
            (std::strncmp(text, "false", 5) == 0 || std::strncmp(text, "FALSE", 5) == 0))
            _useStdHash = false;
        _switchRead.store(true, std::memory_order_release);
        return true;
    }();
    (void)done;
}

TOVRHashOption* TOVRHashOption::getInstance() {
    static TOVRHashOption* const instance = [] {
        static TOVRHashOption option;
        _instance = &option;
        ReadSwitch();
        return &option;
    }();
    return instance;
}
