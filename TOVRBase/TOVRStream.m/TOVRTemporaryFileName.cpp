#include "TOVRTemporaryFileName.h"

#include "TOVRAtomicCounter.h"
#include "TOVREnvironment.h"
#include "TOVRNativePath.h"
#include "TOVRNumFormatter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TOVRString TOVRTemporaryFileName::_strBRXTempPath;
bool TOVRTemporaryFileName::_isBRXTempPathValidAndExist = false;
bool TOVRTemporaryFileName::_isInitialized = false;

namespace {

// A name is longer than this with its decorations only when they are left out.
constexpr int kLongestName = 1023;
// The most bytes of one name in a directory that the file systems in use take; a smaller limit
// of the directory itself counts instead.
constexpr long kLongestComponent = 255;
// Names tried before giving up on a taken one.
constexpr int kAttempts = 64;

TOVRAtomicCounter& NameCounter() {
    static TOVRAtomicCounter counter;
    return counter;
}

TOVRString CountedStem(TOVRString const& location) {
    return location + TOVRString(L"/TOVRTemp-P") +
           TOVRNumFormatter("C").FormatInt(NameCounter().AtomicIncrement());
}

bool Exists(TOVRString const& text) {
    TOVRNativePath const native(text);
    struct stat status;
    return native.IsValid() && lstat(native.Get(), &status) == 0;
}

// The bytes of the text's form in the default code page, the one its name on disk takes.
int NativeBytes(TOVRString const& text) {
    int const size = text.getConvertToMBCSSize(nullptr);
    return size > 0 ? size - 1 : 0;
}

bool IsHighSurrogate(unsigned short unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The longest beginning of text of at most bytes bytes on disk that ends between two characters.
TOVRString Beginning(TOVRString const& text, int bytes) {
    int end = 0;
    int used = 0;
    while (end < text.length()) {
        int const next = end + (IsHighSurrogate(text.charAt(end)) ? 2 : 1);
        int const size = NativeBytes(text.substring(end, next));
        if (used + size > bytes) break;
        used += size;
        end = next;
    }
    return text.substring(0, end);
}

// A decoration ("_" and a part) cut to at most bytes, or nothing when not even "_" and one
// character fit. The extension of a file's name stays while one character before it does.
TOVRString Fitted(TOVRString const& decoration, int bytes, bool keepExtension) {
    if (NativeBytes(decoration) <= bytes) return decoration;
    TOVRString cut;
    int const dot = keepExtension ? decoration.lastIndexOf(static_cast<unsigned short>('.')) : -1;
    if (dot > 1) {
        TOVRString const extension = decoration.substring(dot);
        TOVRString const body =
            Beginning(decoration.substring(0, dot), bytes - NativeBytes(extension));
        if (body.length() >= 2) cut = body + extension;
    }
    if (cut.length() == 0) cut = Beginning(decoration, bytes);
    return cut.length() >= 2 ? cut : TOVRString();
}

// The longest name of an entry of the stem's directory, in bytes.
int LongestComponentIn(TOVRString const& stem) {
    int const slash = stem.lastIndexOf(static_cast<unsigned short>('/'));
    TOVRString const directory =
        slash < 0 ? TOVRString(L".") : (slash == 0 ? TOVRString(L"/") : stem.substring(0, slash));
    TOVRNativePath const native(directory);
    long const limit = native.IsValid() ? pathconf(native.Get(), _PC_NAME_MAX) : -1;
    return static_cast<int>(limit > 0 && limit < kLongestComponent ? limit : kLongestComponent);
}

template <class Identity>
Identity IdentityOf(struct stat const& status) {
    Identity identity;
    identity.device = static_cast<unsigned long long>(status.st_dev);
    identity.inode = static_cast<unsigned long long>(status.st_ino);
    identity.known = true;
    return identity;
}

// Removes the file at path when it is still the one of the identity; whatever took its place
// stays.
template <class Identity>
bool RemoveIfSame(TOVRFilePath const& path, Identity const& identity) {
    TOVRNativePath const native(path.GetPath());
    struct stat status;
    if (!native.IsValid() || lstat(native.Get(), &status) != 0 ||
        !(IdentityOf<Identity>(status) == identity))
        return false;
    return unlink(native.Get()) == 0;
}

} // namespace

TOVRTemporaryFileName::TOVRTemporaryFileName() : _counted(false) {}

TOVRTemporaryFileName::TOVRTemporaryFileName(TOVRTemporaryFileName const& other) = default;

TOVRTemporaryFileName& TOVRTemporaryFileName::operator=(TOVRTemporaryFileName const& other) {
    if (this == &other) return *this;
    // The placeholder this name made is left by the name: it would stay on disk for good.
    if (_placeholder.IsValid() && !(_placeholder.GetPathRef() == other._placeholder.GetPathRef()))
        RemoveTempFiles();
    _path = other._path;
    _placeholder = other._placeholder;
    _stem = other._stem;
    _hintPart = other._hintPart;
    _filePart = other._filePart;
    _counted = other._counted;
    _location = other._location;
    _placeholderIdentity = other._placeholderIdentity;
    _fileIdentity = other._fileIdentity;
    return *this;
}

TOVRTemporaryFileName::~TOVRTemporaryFileName() {
    if (_placeholder.IsValid()) RemoveTempFiles();
    _path = TOVRFilePath();
}

void TOVRTemporaryFileName::InitializeTempName(TOVRFilePath const& file, char const* hint,
                                               unsigned int number) {
    if (!_isInitialized) Initilize();
    InitializeName(file, hint, number);
}

void TOVRTemporaryFileName::Initilize() {
    _isInitialized = true;
    TOVREnvironment::GetVariable(TOVRString(L"BRXTemp"), _strBRXTempPath);
    if (_strBRXTempPath.length() == 0) return;
    TOVRFilePath const directory(_strBRXTempPath);
    if (directory.DoesDirectoryExist()) {
        _isBRXTempPathValidAndExist = true;
        return;
    }
    TOVRNativePath const native(_strBRXTempPath);
    if (native.IsValid() && mkdir(native.Get(), 0700) == 0) _isBRXTempPathValidAndExist = true;
}

void TOVRTemporaryFileName::InitializeName(TOVRFilePath const& file, char const* hint,
                                           unsigned int number) {
    DropPlaceholder();
    _fileIdentity = Identity();
    _stem = TOVRString();
    _counted = false;
    TOVRString location;
    if (TOVREnvironment::GetVariable(TOVRString(L"TOVR_TEMP_FILE_LOCATION"), location)
            .IsSuccess()) {
        _counted = true;
        _location = location;
        _stem = CountedStem(_location);
    } else {
        TOVRString name;
        if (GetTempFileNameForUnix(name).IsSuccess()) _stem = name;
    }

    TOVRString const underscore(L"_");
    _hintPart = TOVRString();
    _filePart = TOVRString();
    int length = _stem.length();
    if (hint != nullptr) {
        TOVRString part = TOVRFilePath(hint).GetName();
        if (number != 0) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%u", number);
            part += underscore + TOVRString(digits, nullptr);
        }
        if (length + part.length() < kLongestName) {
            _hintPart = underscore + part;
            length += _hintPart.length();
        }
    }
    if (file.IsValid()) {
        TOVRString const name = file.GetName();
        if (length + name.length() < kLongestName) _filePart = underscore + name;
    }
    ComposePath();
    // A decorated or counted name that is already there is not this name's: move on.
    for (int i = 0; i < kAttempts && !PathIsPlaceholder() && Exists(_path.GetPath()); ++i) {
        if (!MoveOn()) break;
    }
}

void TOVRTemporaryFileName::ComposePath() {
    // The decorations give way, the hint's last, so that the name of the file itself fits its
    // directory; the unique part is never cut. A counted stem grows with its number, hence the
    // fitting for each stem.
    int const slash = _stem.lastIndexOf(static_cast<unsigned short>('/'));
    int const room =
        LongestComponentIn(_stem) - NativeBytes(slash < 0 ? _stem : _stem.substring(slash + 1));
    TOVRString const hint = Fitted(_hintPart, room, false);
    TOVRString const file = Fitted(_filePart, room - NativeBytes(hint), true);
    TOVRString const text = _stem + hint + file;
    _path = TOVRFilePath(text.length() > 0 ? text : TOVRString(L"TOVRTemp_1"));
}

bool TOVRTemporaryFileName::MoveOn() {
    if (_counted) {
        _stem = CountedStem(_location);
        ComposePath();
        return true;
    }
    TOVRFilePath const old = _placeholder;
    Identity const oldIdentity = _placeholderIdentity;
    TOVRString name;
    if (!GetTempFileNameForUnix(name).IsSuccess()) return false;
    // The name no longer uses the old placeholder.
    if (old.IsValid()) RemoveIfSame(old, oldIdentity);
    _stem = name;
    _fileIdentity = Identity();
    ComposePath();
    return true;
}

bool TOVRTemporaryFileName::PathIsPlaceholder() const {
    return _placeholder.IsValid() && _path.GetPathRef() == _placeholder.GetPathRef();
}

void TOVRTemporaryFileName::DropPlaceholder() {
    if (_placeholder.IsValid()) RemoveTempFiles();
    _placeholder = TOVRFilePath();
    _placeholderIdentity = Identity();
}

TOVRResult TOVRTemporaryFileName::GetTempFileNameForUnix(TOVRString& name) {
    char pattern[] = "/var/tmp/fileXXXXXX";
    TOVRUniqueDescriptor fd(TOVRMakeUniqueFile(pattern));
    if (!fd.IsOpen()) return TOVR_E_FAILURE;
    struct stat status;
    if (fstat(fd.Get(), &status) != 0) {
        unlink(pattern);
        return TOVR_E_FAILURE;
    }
    fd.Close();
    name = TOVRString(pattern, nullptr);
    _placeholder = TOVRFilePath(name);
    _placeholderIdentity = IdentityOf<Identity>(status);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRTemporaryFileName::GetTempFileNameFromBRXTemp(TOVRString&) {
    return TOVR_E_FAILURE;
}

void TOVRTemporaryFileName::GetPath(TOVRFilePath& path) const {
    path = _path;
}

void TOVRTemporaryFileName::ClearPath() {
    _path = TOVRFilePath();
}

bool TOVRTemporaryFileName::RemoveTempFiles() {
    return _placeholder.IsValid() && RemoveIfSame(_placeholder, _placeholderIdentity);
}

int TOVRTemporaryFileName::CreateExclusively(TOVRString const& extra) {
    bool const own = extra.length() == 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        TOVRNativePath const native(_path.GetPath() + extra);
        if (!native.IsValid()) return -1;
        int const fd =
            TOVROpenDescriptor(native.Get(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            struct stat status;
            if (own && fstat(fd, &status) == 0) _fileIdentity = IdentityOf<Identity>(status);
            return fd;
        }
        if (errno != EEXIST) return -1;
        if (own) {
            int const again = OpenOwn(O_RDWR);
            if (again >= 0) return again;
        }
        if (!MoveOn()) return -1;
    }
    return -1;
}

int TOVRTemporaryFileName::OpenOwn(int flags) const {
    if (!_path.IsValid()) return -1;
    TOVRNativePath const native(_path.GetPath());
    if (!native.IsValid()) return -1;
    // A FIFO put in the file's place is never waited on.
    struct stat status;
    TOVRUniqueDescriptor fd(TOVROpenRegularFile(native.Get(), flags | O_NOFOLLOW, 0, status));
    if (!fd.IsOpen()) return -1;
    Identity const found = IdentityOf<Identity>(status);
    bool const isPlaceholder = PathIsPlaceholder() && found == _placeholderIdentity;
    if (!(found == _fileIdentity) && !isPlaceholder) return -1;
    return fd.Release();
}

int TOVRTemporaryFileName::RemoveOwnFile() {
    if (!_path.IsValid()) return 0;
    TOVRNativePath const native(_path.GetPath());
    struct stat status;
    if (!native.IsValid() || lstat(native.Get(), &status) != 0) return -1;
    Identity const found = IdentityOf<Identity>(status);
    if (!(found == _fileIdentity) && !(PathIsPlaceholder() && found == _placeholderIdentity))
        return -1;
    return unlink(native.Get()) == 0 ? 0 : -1;
}

int TOVRTemporaryFileName::RemoveFiles() {
    RemoveTempFiles();
    return RemoveOwnFile();
}

void TOVRTemporaryFileName::ReleaseFile() {
    if (PathIsPlaceholder()) {
        _placeholder = TOVRFilePath();
        _placeholderIdentity = Identity();
    }
    _fileIdentity = Identity();
    ClearPath();
}

void TOVRTemporaryFileName::Reset() {
    _strBRXTempPath = TOVRString();
    _isBRXTempPathValidAndExist = false;
    _isInitialized = false;
}
