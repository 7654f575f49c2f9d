// TOVRDirReader: the names in one directory, read once, optionally only those with given
// extensions (numbered versions such as 'part.prt.3' included), sorted, searched by prefix and
// printed to a file.
#ifndef TOVRDIRREADER_H
#define TOVRDIRREADER_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRString.h"

// A reader is read at most once: after the first readDir of a non-empty text (or setDirInfo)
// every readDir answers true without reading.
class TOVRBASE_EXPORT TOVRDirReader {
public:
    explicit TOVRDirReader(bool checkExtensions = false);
    ~TOVRDirReader();

    // Lists the names (no directory part) of the directory's entries, files and directories
    // alike, without "." and ".." and without entries whose status cannot be read (a dangling
    // link). False, and still unread, only for an empty text. A directory that cannot be opened
    // or read, and a text that does not convert or whose multibyte form does not fit in 1024
    // bytes, list as empty: true, read, no entries.
    bool readDir(TOVRString const& directory);
    bool isValid() const { return _read; }
    // Names the directory without reading it.
    void initDirName(TOVRString const& directory) { _directoryName = directory; }
    TOVRString GetDirName() const { return _directoryName; }

    // Shares the given array's storage: a later change through either is seen by both.
    void SetValidExtension(TOVRDynamicArray<TOVRString> const& extensions) {
        _validExtensions = extensions;
    }
    // The last extension is a valid one (ignoring case), or it is a version number other than 0
    // after a valid one: 'a.prt.3' matches "prt", 'a.prt.3.4' and 'a.prt.0' do not.
    bool hasValidExtension(TOVRString const& name);
    // False for "." and "..".
    bool IsValidFileName(TOVRString const& name);

    int getEntries() const { return _entryCount; }
    // Shares the reader's storage.
    TOVRDynamicArray<TOVRString> getDirInfo() { return _entries; }
    // Shares the given storage; the reader counts as read.
    void setDirInfo(TOVRDynamicArray<TOVRString> const& entries);
    // By compareFiles, with a merge sort (stable: names equal ignoring case keep their order),
    // which stays defined although compareFiles is no strict weak ordering.
    void sortEntries();
    // The entries that begin with prefix, ignoring case, in list order; count is their number.
    // When none does, the result holds the prefix itself and count is 0.
    TOVRDynamicArray<TOVRString> findFile(TOVRString const& prefix, int& count);
    // The same without the count and without putting the prefix in an empty result.
    TOVRDynamicArray<TOVRString> findFile(TOVRString const& prefix);
    // One line "entry <index> = <name> \n" per entry, the name in US-ASCII (0x1A for a
    // character beyond it), into the file at the narrow path; nothing when it cannot be opened.
    void printEntries(char* path);
    // Empties the list; the reader stays read.
    void deleteList();

private:
    bool _read;
    int _entryCount;
    TOVRString _directoryName;
    TOVRDynamicArray<TOVRString> _entries;
    TOVRDynamicArray<TOVRString> _validExtensions;
    bool _checkExtensions;
};

// Two TOVRString: 0 when they are equal ignoring case, otherwise -1 or 1 by the case-sensitive
// order; 1 when a is null, -1 when only b is. Kept as callers know it, although it is no strict
// weak ordering ("a" equals "A", "A" < "B", but "B" < "a"): sort with it only by merging.
TOVRBASE_EXPORT int compareFiles(void const* a, void const* b);

#endif
