#include "TOVRFilePathExistenceCheckerSingleton.h"

TOVRFilePathExistenceCheckerSingleton* TOVRFilePathExistenceCheckerSingleton::_pInstance = nullptr;

TOVRFilePathExistenceCheckerSingleton::TOVRFilePathExistenceCheckerSingleton()
    : _checker(std::make_shared<TOVRFilePathExistenceChecker>()) {}

TOVRFilePathExistenceCheckerSingleton* TOVRFilePathExistenceCheckerSingleton::GetInstance() {
    // The local static makes the first creation safe between threads.
    static TOVRFilePathExistenceCheckerSingleton* const instance = _pInstance =
        new TOVRFilePathExistenceCheckerSingleton();
    return instance;
}
