// TOVRAtomicCounter: a signed 64-bit counter that several threads change. Reference counts,
// array-storage counts and the use counts of the thread pools stand on it.
#ifndef TOVRATOMICCOUNTER_H
#define TOVRATOMICCOUNTER_H

#include "TOVRBaseExport.h"
#include <atomic>

class TOVRBASE_EXPORT TOVRAtomicCounter {
public:
    explicit TOVRAtomicCounter(long long initial = 0) : _value(initial) {}
    TOVRAtomicCounter(TOVRAtomicCounter const&) = delete;
    TOVRAtomicCounter& operator=(TOVRAtomicCounter const&) = delete;

    // Each is one sequentially consistent read-modify-write; returns the new value.
    long long AtomicIncrement() { return _value.fetch_add(1) + 1; }
    long long AtomicDecrement() { return _value.fetch_sub(1) - 1; }

    // The owner's plain read of the value.
    long long Load() const { return _value.load(); }

private:
    std::atomic<long long> _value;
};

#endif
