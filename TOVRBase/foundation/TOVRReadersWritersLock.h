// TOVRReadersWritersLock: a lock for callers that many readers or one writer hold, over the
// operating system's readers-writers lock. The library itself takes none.
#ifndef TOVRREADERSWRITERSLOCK_H
#define TOVRREADERSWRITERSLOCK_H

#include "TOVRBaseExport.h"

#include <pthread.h>

class TOVRBASE_EXPORT TOVRReadersWritersLock {
public:
    TOVRReadersWritersLock();
    ~TOVRReadersWritersLock();
    // One system lock per object: a copy would destroy it twice.
    TOVRReadersWritersLock(TOVRReadersWritersLock const&) = delete;
    TOVRReadersWritersLock& operator=(TOVRReadersWritersLock const&) = delete;

    // Nothing when there is no system lock; the system's answers are not looked at.
    void AcquireReadLock();
    void ReleaseReadLock();
    void AcquireWriteLock();
    void ReleaseWriteLock();

    // Hold the read or the write lock from construction to destruction.
    class ReaderGuard_t {
    public:
        explicit ReaderGuard_t(TOVRReadersWritersLock& lock) : _lock(lock) {
            _lock.AcquireReadLock();
        }
        ~ReaderGuard_t() { _lock.ReleaseReadLock(); }
        ReaderGuard_t(ReaderGuard_t const&) = delete;
        ReaderGuard_t& operator=(ReaderGuard_t const&) = delete;

    private:
        TOVRReadersWritersLock& _lock;
    };

    class WriterGuard_t {
    public:
        explicit WriterGuard_t(TOVRReadersWritersLock& lock) : _lock(lock) {
            _lock.AcquireWriteLock();
        }
        ~WriterGuard_t() { _lock.ReleaseWriteLock(); }
        WriterGuard_t(WriterGuard_t const&) = delete;
        WriterGuard_t& operator=(WriterGuard_t const&) = delete;

    private:
        TOVRReadersWritersLock& _lock;
    };

private:
    pthread_rwlock_t* _pLock;
};

#endif
