/*
 * Forwards each call to one pthread lock on the heap, which lives as long as its object.
 */
#include "TOVRReadersWritersLock.h"

TOVRReadersWritersLock::TOVRReadersWritersLock() : _pLock(new pthread_rwlock_t) {
    pthread_rwlock_init(_pLock, nullptr);
}

TOVRReadersWritersLock::~TOVRReadersWritersLock() {
    if (_pLock == nullptr) return;
    // No thread may still hold the lock here: destroying a held lock is undefined.
    pthread_rwlock_destroy(_pLock);
    delete _pLock;
    _pLock = nullptr;
}

void TOVRReadersWritersLock::AcquireReadLock() {
    if (_pLock != nullptr) pthread_rwlock_rdlock(_pLock);
}

void TOVRReadersWritersLock::ReleaseReadLock() {
    // The same system call ends a read hold and a write hold.
    if (_pLock != nullptr) pthread_rwlock_unlock(_pLock);
}

void TOVRReadersWritersLock::AcquireWriteLock() {
    if (_pLock != nullptr) pthread_rwlock_wrlock(_pLock);
}

void TOVRReadersWritersLock::ReleaseWriteLock() {
    if (_pLock != nullptr) pthread_rwlock_unlock(_pLock);
}
