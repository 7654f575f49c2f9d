// Gk_CPUTime: a reading of the process's processor clock, in the clock's ticks (1,000,000 a
// second), with the sums and differences of readings.
#ifndef GK_CPUTIME_H
#define GK_CPUTIME_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT Gk_CPUTime {
public:
    explicit Gk_CPUTime(unsigned long ticks = 0) : _ticks(ticks) {}

    // Reads the processor clock into this value and returns it.
    unsigned long now();
    Gk_CPUTime& operator-=(Gk_CPUTime const& other) {
        _ticks -= other._ticks;
        return *this;
    }
    Gk_CPUTime& operator+=(Gk_CPUTime const& other) {
        _ticks += other._ticks;
        return *this;
    }
    double seconds() const { return static_cast<double>(_ticks) / 1000000.0; }
    unsigned long ticks() const { return _ticks; }

private:
    unsigned long _ticks;
};

#endif
