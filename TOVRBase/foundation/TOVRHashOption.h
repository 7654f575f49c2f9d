// TOVRHashOption: the process-wide switch that says whether hash containers may run on the
// standard library's unordered containers. It is read once, from "TOVR_USE_STD_HASH".
#ifndef TOVRHASHOPTION_H
#define TOVRHASHOPTION_H

#include "TOVRBaseExport.h"

#include <atomic>

class TOVRBASE_EXPORT TOVRHashOption {
public:
    // The one instance; the first call reads the environment switch.
    static TOVRHashOption* getInstance();

    // Whether containers may use the standard back end. Inline: the pointer hash asks on every
    // call. A container built by another file's load-time code, before this module's own
    // load-time read, triggers the read itself, so the answer never depends on link order.
    static bool GetUseStdHash() {
        if (!_switchRead.load(std::memory_order_acquire)) ReadSwitch();
        return _useStdHash;
    }

    // Hosts and sibling libraries read the switch and the instance directly. Both are written
    // only while the library loads; nobody else writes them.
    static bool _useStdHash;
    static TOVRHashOption* _instance;

private:
    TOVRHashOption() = default;

    static void ReadSwitch();

    static std::atomic<bool> _switchRead;
};

// Filled while the library loads; the switch is read by then.
extern TOVRBASE_EXPORT TOVRHashOption* g_TOVRHashOption;

#endif
