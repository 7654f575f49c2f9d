// TOVRMutex: a lock for callers, over the modelling kernel's mutex object. The library itself
// takes none; holders pair Acquire with Release (or use the guard) and never nest them.
#ifndef TOVRMUTEX_H
#define TOVRMUTEX_H

#include "TOVRBaseExport.h"

class mutex_resource;

class TOVRBASE_EXPORT TOVRMutex {
public:
    TOVRMutex();
    ~TOVRMutex();
    // One kernel mutex per object: a copy would destroy it twice.
    TOVRMutex(TOVRMutex const&) = delete;
    TOVRMutex& operator=(TOVRMutex const&) = delete;

    // Nothing when there is no kernel mutex.
    void Acquire();
    void Release();

    // Holds the mutex from its construction to its destruction, on every path out of the scope.
    class LockGuard_t {
    public:
        explicit LockGuard_t(TOVRMutex& mutex) : _mutex(mutex) { _mutex.Acquire(); }
        ~LockGuard_t() { _mutex.Release(); }
        LockGuard_t(LockGuard_t const&) = delete;
        LockGuard_t& operator=(LockGuard_t const&) = delete;

    private:
        TOVRMutex& _mutex;
    };

private:
    mutex_resource* _pMutex;
};

#endif
