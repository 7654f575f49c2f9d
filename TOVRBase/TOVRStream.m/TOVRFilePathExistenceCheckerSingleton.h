// TOVRFilePathExistenceCheckerSingleton: the process-wide existence checker, for translators
// that test files of the same directories from many places.
#ifndef TOVRFILEPATHEXISTENCECHECKERSINGLETON_H
#define TOVRFILEPATHEXISTENCECHECKERSINGLETON_H

#include "TOVRBaseExport.h"
#include "TOVRFilePathExistenceChecker.h"
#include "TOVRString.h"

#include <memory>

class TOVRBASE_EXPORT TOVRFilePathExistenceCheckerSingleton {
public:
    // Made on the first call (safely, from any thread) and never destroyed.
    static TOVRFilePathExistenceCheckerSingleton* GetInstance();

    bool DoesFileExist(TOVRString const& path) { return _checker->DoesFileExist(path); }
    void ClearCache() { _checker->ClearCache(); }

private:
    TOVRFilePathExistenceCheckerSingleton();

    static TOVRFilePathExistenceCheckerSingleton* _pInstance;
    std::shared_ptr<TOVRFilePathExistenceChecker> _checker;
};

#endif
