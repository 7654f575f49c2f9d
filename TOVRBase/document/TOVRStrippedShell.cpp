#include "TOVRStrippedShell.h"

TOVRStrippedShell::TOVRStrippedShell(int key, int levelOfDetail, int pass)
    : TOVRSurfacicShell(key, levelOfDetail, pass) {}

TOVRStrippedShell::~TOVRStrippedShell() = default;

bool TOVRStrippedShell::IsStripped() const {
    return true;
}
