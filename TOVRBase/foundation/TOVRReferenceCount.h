// TOVRReferenceCount: the intrusive atomic reference count of every object that several owners
// share through handles. Whoever brings the count to zero deletes the object.
#ifndef TOVRREFERENCECOUNT_H
#define TOVRREFERENCECOUNT_H

#include "TOVRAtomicCounter.h"
#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRReferenceCount {
public:
    explicit TOVRReferenceCount(unsigned long initialCount = 0)
        : _count(static_cast<long long>(initialCount)) {}
    // A copy is a new object: nobody holds it yet.
    TOVRReferenceCount(TOVRReferenceCount const&) : _count(0) {}
    // The holders of the target stay its holders.
    TOVRReferenceCount& operator=(TOVRReferenceCount const&) { return *this; }
    virtual ~TOVRReferenceCount() = default;

    virtual long RaiseReference() { return static_cast<long>(_count.AtomicIncrement()); }
    virtual long LowerReference() { return static_cast<long>(_count.AtomicDecrement()); }
    virtual char const* GetName() { return nullptr; }

    bool IsLastCall() const { return _count.Load() == 1; }
    long GetReferenceCount() const { return static_cast<long>(_count.Load()); }

private:
    TOVRAtomicCounter _count;
};

#endif
