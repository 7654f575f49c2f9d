/*
 * Looks a path up in a map and, on a miss, lists its whole directory into the map and looks again,
 * all under one mutex that stays held while the directory is read.
 */
#include "TOVRFilePathExistenceChecker.h"

#include "TOVRFilePath.h"
#include "TOVRNativePath.h"
#include "TOVRNeverDestroyed.h"

TOVRFilePathExistenceChecker::TOVRFilePathExistenceChecker() {}

TOVRFilePathExistenceChecker::~TOVRFilePathExistenceChecker() {}

bool TOVRFilePathExistenceChecker::DoesFileExist(TOVRString const& path) {
    TOVRFilePath const file(path, false);
    TOVRString const& text = file.GetPathRef();
    if (text.length() == 0) return false;
    std::lock_guard<std::mutex> lock(_mutex);
    auto const known = _knownPaths.find(text);
    if (known != _knownPaths.end()) return known->second;
    TOVRString const directory = file.GetDirectory();
    // A path such as "/a" also has an empty directory, so it is tested directly and its answer is
    // not remembered.
    if (directory.length() == 0) return file.DoesFileExist();
    if (_listedDirectories.count(directory) != 0) {
        _knownPaths.emplace(text, false);
        return false;
    }
    ListDirectory(directory);
    auto const listed = _knownPaths.find(text);
    return listed != _knownPaths.end() && listed->second;
}

void TOVRFilePathExistenceChecker::ClearCache() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Both go together: a directory still marked as listed would make its forgotten files read as
    // missing.
    _knownPaths.clear();
    _listedDirectories.clear();
}

void TOVRFilePathExistenceChecker::ListDirectory(TOVRString const& directory) {
    // Marked before opening, so a directory that fails to open is not tried again until
    // ClearCache.
    _listedDirectories.insert(directory);
    TOVRNativePath const native(directory);
    if (!native.IsValid()) return;
    TOVRUniqueDir dir(TOVROpenDirectory(native.Get()));
    if (!dir) return;
    static TOVRNeverDestroyed<TOVRString> const separator(L"/");
    TOVRString const prefix = directory + *separator;
    while (dirent* entry = readdir(dir.get())) {
        if (!TOVRIsDotOrDotDot(entry->d_name))
            _knownPaths[prefix + TOVRString(entry->d_name, nullptr)] = true;
    }
}
