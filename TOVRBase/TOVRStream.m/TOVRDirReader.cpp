#include "TOVRDirReader.h"

#include "TOVRFilePath.h"
#include "TOVRNativePath.h"
#include "TOVRNeverDestroyed.h"
#include "TOVRStrToNumFormatter.h"
#include "TOVRStringAsciiCharUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The directory text's multibyte form must fit the reader's 1024-byte buffer.
constexpr size_t kDirectoryBufferSize = 1024;

} // namespace

TOVRDirReader::TOVRDirReader(bool checkExtensions)
    : _read(false), _entryCount(0), _checkExtensions(checkExtensions) {}

TOVRDirReader::~TOVRDirReader() {}

bool TOVRDirReader::readDir(TOVRString const& directory) {
    if (_read) return true;
    _directoryName = directory;
    if (directory.length() == 0) return false;
    _entryCount = 0;
    _entries.clear();
    // From here on the reader is read, whatever happens: a directory that cannot be converted,
    // opened or read lists as empty.
    _read = true;
    TOVRNativePath const native(directory);
    if (!native.IsValid() || std::strlen(native.Get()) >= kDirectoryBufferSize) return true;
    TOVRUniqueDir dir(TOVROpenDirectory(native.Get()));
    if (!dir) return true;
    int const fd = dirfd(dir.get());
    // Only an entry whose status cannot be read is left out. In a directory that can be
    // searched, that can only be a symbolic link (or an entry of unknown type): the others
    // need no status query.
    bool const searchable = faccessat(fd, ".", X_OK, AT_EACCESS) == 0;
    for (;;) {
        // Only readdir's own errno tells an error from the end of the listing.
        errno = 0;
        dirent* entry = readdir(dir.get());
        if (entry == nullptr) {
            if (errno == 0) break;
            // A listing cut short by an error is no listing.
            _entries.clear();
            _entryCount = 0;
            return true;
        }
        if (TOVRIsDotOrDotDot(entry->d_name)) continue;
        if (!searchable || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status;
            if (fstatat(fd, entry->d_name, &status, 0) != 0) continue;
        }
        TOVRString const name(entry->d_name, nullptr);
        if (_checkExtensions && !hasValidExtension(name)) continue;
        _entries.add(name);
        ++_entryCount;
    }
    return true;
}

bool TOVRDirReader::hasValidExtension(TOVRString const& name) {
    auto isValid = [this](TOVRString const& extension) {
        for (int i = 0; i < _validExtensions.size(); ++i)
            if (extension.compareToIgnoreCase(_validExtensions[i]) == 0) return true;
        return false;
    };
    TOVRFilePath const path(name, false);
    TOVRString const extension = path.GetLastExtension();
    if (isValid(extension)) return true;
    int version = 0;
    if (TOVRStrToNumFormatter("C").FormatStrToInt32_t(extension, version) != TOVR_S_SUCCESS ||
        version == 0)
        return false;
    return isValid(TOVRFilePath(path.GetNameWithoutLastExtension(), false).GetLastExtension());
}

bool TOVRDirReader::IsValidFileName(TOVRString const& name) {
    static TOVRNeverDestroyed<TOVRString> const dot(L".");
    static TOVRNeverDestroyed<TOVRString> const dotDot(L"..");
    return name != *dot && name != *dotDot;
}

void TOVRDirReader::setDirInfo(TOVRDynamicArray<TOVRString> const& entries) {
    _entries = entries;
    _entryCount = _entries.size();
    _read = true;
}

namespace {

// A top-down merge sort that takes the left element unless the right one orders before it, as
// the C library's qsort does. compareFiles is no strict weak ordering (names equal ignoring case
// are equal, all others are ordered by code), and a merge sort is defined for any comparison:
// it only ever compares elements of its two halves and always ends with a permutation.
void MergeSort(TOVRString const** items, TOVRString const** scratch, size_t n) {
    if (n < 2) return;
    size_t const left = n / 2;
    MergeSort(items, scratch, left);
    MergeSort(items + left, scratch, n - left);
    size_t i = 0;
    size_t j = left;
    size_t out = 0;
    while (i < left && j < n)
        scratch[out++] = compareFiles(items[i], items[j]) <= 0 ? items[i++] : items[j++];
    while (i < left)
        scratch[out++] = items[i++];
    // The rest of the right half is in place already.
    std::copy(scratch, scratch + out, items);
}

} // namespace

void TOVRDirReader::sortEntries() {
    int const n = std::min(_entryCount, _entries.size());
    if (n < 2) return;
    // Sort pointers, then copy each text once: texts are deep copies.
    std::vector<TOVRString const*> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<size_t>(i)] = &_entries[i];
    std::vector<TOVRString const*> scratch(order.size());
    MergeSort(order.data(), scratch.data(), order.size());
    std::vector<TOVRString> sorted;
    sorted.reserve(static_cast<size_t>(n));
    for (TOVRString const* text : order)
        sorted.push_back(*text);
    for (int i = 0; i < n; ++i)
        _entries[i] = sorted[static_cast<size_t>(i)];
}

TOVRDynamicArray<TOVRString> TOVRDirReader::findFile(TOVRString const& prefix, int& count) {
    count = 0;
    TOVRDynamicArray<TOVRString> found = findFile(prefix);
    count = found.size();
    if (count == 0) found.add(prefix);
    return found;
}

TOVRDynamicArray<TOVRString> TOVRDirReader::findFile(TOVRString const& prefix) {
    TOVRDynamicArray<TOVRString> found;
    int const n = std::min(_entryCount, _entries.size());
    int const length = prefix.length();
    for (int i = 0; i < n; ++i) {
        TOVRString const& entry = _entries[i];
        if (entry.length() >= length && entry.substring(0, length).compareToIgnoreCase(prefix) == 0)
            found.add(entry);
    }
    return found;
}

void TOVRDirReader::printEntries(char* path) {
    if (path == nullptr) return;
    TOVRUniqueStdio file(TOVROpenStream(path, "w"));
    if (!file) return;
    int const n = std::min(_entryCount, _entries.size());
    for (int i = 0; i < n; ++i) {
        TOVRStringAsciiCharUtil const ascii(_entries[i], false, '_');
        char const* text = ascii;
        std::fprintf(file.get(), "entry %d = %s \n", i, text != nullptr ? text : "");
    }
    std::fflush(file.get());
}

void TOVRDirReader::deleteList() {
    _entries.clear();
    _entryCount = 0;
}

int compareFiles(void const* a, void const* b) {
    if (a == nullptr) return 1;
    if (b == nullptr) return -1;
    TOVRString const& left = *static_cast<TOVRString const*>(a);
    TOVRString const& right = *static_cast<TOVRString const*>(b);
    if (left.compareToIgnoreCase(right) == 0) return 0;
    return left < right ? -1 : 1;
}
