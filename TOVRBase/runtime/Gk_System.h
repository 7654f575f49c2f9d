// Gk_System: the engine of the process itself, one instance made while the library loads, with a
// start count.
#ifndef GK_SYSTEM_H
#define GK_SYSTEM_H

#include "Gk_Engine.h"
#include "TOVRBaseExport.h"

class TOVRStreamFormatter;

class TOVRBASE_EXPORT Gk_System : public Gk_Engine {
public:
    // The engine "Varnex" (value 0), registered; start count 0.
    Gk_System();
    ~Gk_System() override;

    // Count up and down; the count may go below 0.
    void startEngine() override;
    void stopEngine() override;
    int startCount() const { return _startCount; }

    // Writes nothing.
    void dumpMemStat(TOVRStreamFormatter& formatter);

    static Gk_System Instance;

private:
    int _startCount;
};

#endif
