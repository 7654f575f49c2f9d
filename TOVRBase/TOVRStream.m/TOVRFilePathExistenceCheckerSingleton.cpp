/*
 * Creates one checker on the first call and hands the same pointer to every later caller.
 */
#include "TOVRFilePathExistenceCheckerSingleton.h"

#include "TOVRNeverDestroyed.h"

TOVRFilePathExistenceCheckerSingleton* TOVRFilePathExistenceCheckerSingleton::_pInstance = nullptr;

TOVRFilePathExistenceCheckerSingleton::TOVRFilePathExistenceCheckerSingleton()
    : _checker(std::make_shared<TOVRFilePathExistenceChecker>()) {}

TOVRFilePathExistenceCheckerSingleton* TOVRFilePathExistenceCheckerSingleton::GetInstance() {
    // The local statics make the first creation safe between threads.
    static TOVRNeverDestroyed<TOVRFilePathExistenceCheckerSingleton> made(
        TOVRMadeBy(), [] { return TOVRFilePathExistenceCheckerSingleton(); });
    // The assignment to _pInstance runs once, as part of initialising the static; later calls
    // return the local pointer and do not touch the member.
    static TOVRFilePathExistenceCheckerSingleton* const instance = _pInstance = made.get();
    return instance;
}
