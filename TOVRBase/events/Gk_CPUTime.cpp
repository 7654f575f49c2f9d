/*
 * Stores the clock reading in _ticks, replacing any sum accumulated there.
 */
#include "Gk_CPUTime.h"

#include <ctime>

unsigned long Gk_CPUTime::now() {
    _ticks = static_cast<unsigned long>(std::clock());
    return _ticks;
}
