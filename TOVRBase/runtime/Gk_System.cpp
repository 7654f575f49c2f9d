#include "Gk_System.h"

Gk_System Gk_System::Instance;

Gk_System::Gk_System() : Gk_Engine(Gk_Marker("Varnex", 0)), _startCount(0) {}

Gk_System::~Gk_System() = default;

void Gk_System::startEngine() {
    ++_startCount;
}

void Gk_System::stopEngine() {
    --_startCount;
}

void Gk_System::dumpMemStat(TOVRStreamFormatter&) {}
