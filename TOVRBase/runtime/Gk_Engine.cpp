#include "Gk_Engine.h"

int Gk_Engine::argc = 0;
char** Gk_Engine::argv = nullptr;

Gk_Engine::Gk_Engine(Gk_Marker const& marker) : Gk_Marker(marker) {
    _engines().add(this);
}

Gk_Engine::~Gk_Engine() {
    TOVRDynamicArray<Gk_Engine*>& engines = _engines();
    for (int i = 0; i < engines.size(); ++i) {
        if (engines[i] == this) {
            engines.removeAt(i);
            return;
        }
    }
}

TOVRDynamicArray<Gk_Engine*>& Gk_Engine::_engines() {
    // Made by the first engine, at the latest by the process engine while the library loads, so
    // it is destroyed after that engine at unload.
    static TOVRDynamicArray<Gk_Engine*> engines;
    return engines;
}

TOVRDynamicArray<Gk_Engine*>& Gk_Engine::fetchStack() {
    return _engines();
}

void Gk_Engine::setAmbient(bool) {}

void Gk_Engine::startEngine() {}

void Gk_Engine::stopEngine() {}

char const* Gk_Engine::shortName() const {
    return nullptr;
}

char const* Gk_Engine::exportExtn() const {
    return nullptr;
}

TOVRDynamicArray<Gk_Engine::SlctDes> Gk_Engine::fileSelector() const {
    return TOVRDynamicArray<SlctDes>();
}

void Gk_Engine::setProgArgs(int count, char** arguments) {
    argc = count;
    argv = arguments;
}
