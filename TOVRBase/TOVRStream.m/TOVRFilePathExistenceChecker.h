// TOVRFilePathExistenceChecker: answers "does this file exist?" for many files of a few
// directories by listing each directory once and answering later questions from memory.
#ifndef TOVRFILEPATHEXISTENCECHECKER_H
#define TOVRFILEPATHEXISTENCECHECKER_H

#include "TOVRBaseExport.h"
#include "TOVRString.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

// Keys are compared exactly: a question must spell the path as the listing does (the
// directory as normalised + "/" + the entry's name); another case, or another spelling of the
// directory ('/d/./a' beside '/d/a'), is another key with a listing of its own. A listing is a
// snapshot until ClearCache. One checker may be shared by threads: it locks itself.
class TOVRBASE_EXPORT TOVRFilePathExistenceChecker {
public:
    TOVRFilePathExistenceChecker();
    ~TOVRFilePathExistenceChecker();
    TOVRFilePathExistenceChecker(TOVRFilePathExistenceChecker const&) = delete;
    TOVRFilePathExistenceChecker& operator=(TOVRFilePathExistenceChecker const&) = delete;

    // Any kind of entry counts. A bare name (no directory) is tested on the file system each
    // time; a directory that cannot be listed lists as empty.
    bool DoesFileExist(TOVRString const& path);
    void ClearCache();

private:
    // Texts hashed by their own hash, equal when their code points are.
    struct Hash {
        std::size_t operator()(TOVRString const& text) const {
            return static_cast<std::size_t>(text.hashCode());
        }
    };
    struct Equal {
        bool operator()(TOVRString const& a, TOVRString const& b) const {
            return a.compareTo(b) == 0;
        }
    };

    void ListDirectory(TOVRString const& directory);

    // Nothing depends on the order of the keys: hashed, a question costs one hash and about one
    // comparison instead of a comparison per level of a tree.
    std::unordered_map<TOVRString, bool, Hash, Equal> _knownPaths;
    std::unordered_set<TOVRString, Hash, Equal> _listedDirectories;
    std::mutex _mutex;
};

#endif
