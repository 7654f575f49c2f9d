/*
 * Forwards locking to one kernel mutex, which is created and deleted with the object.
 */
#include "TOVRMutex.h"

#include "tovtesk.h"

TOVRMutex::TOVRMutex() : _pMutex(new mutex_resource(1)) {}

TOVRMutex::~TOVRMutex() {
    delete _pMutex;
    _pMutex = nullptr;
}

void TOVRMutex::Acquire() {
    if (_pMutex != nullptr) _pMutex->acquire();
}

void TOVRMutex::Release() {
    if (_pMutex != nullptr) _pMutex->release();
}
