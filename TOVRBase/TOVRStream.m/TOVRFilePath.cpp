#include "TOVRFilePath.h"

#include "TOVRError.h"
#include "TOVRException.h"
#include "TOVRNativePath.h"
#include "TOVRNeverDestroyed.h"
#include "TOVRStringTokenizer.h"
#include "TOVRTemporaryFile.h"
#include "TOVRWarning.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned short kSlash = '/';
constexpr unsigned short kBackslash = '\\';
constexpr unsigned short kDot = '.';
constexpr unsigned short kColon = ':';

// The fixed texts of the path algorithms.
struct PathTexts {
    TOVRString doubleSlash{L"//"};
    TOVRString slash{L"/"};
    TOVRString dot{L"."};
    TOVRString dotDot{L".."};
    TOVRString upBackslash{L"\\..\\"};
    TOVRString upSlash{L"/../"};
};

PathTexts const& Texts() {
    static TOVRNeverDestroyed<PathTexts> const texts;
    return *texts;
}

// The components between the separators, empty ones kept; none for the empty text.
std::vector<TOVRString> Components(TOVRString const& text) {
    TOVRStringTokenizer const tokenizer(text, L'/');
    std::vector<TOVRString> components(static_cast<size_t>(tokenizer.GetTokenCount()));
    for (size_t i = 0; i < components.size(); ++i)
        tokenizer.GetToken(static_cast<int>(i), components[i]);
    return components;
}

TOVRFilePath MakePath(TOVRString const& text) {
    TOVRFilePath path;
    path.InitializeFromPathString(text, false);
    return path;
}

bool EndsWithSlash(TOVRString const& text) {
    return text.length() > 0 && text.charAt(text.length() - 1) == kSlash;
}

// The text without one leading '/', and without a second one too, in which case the first
// component (a server name) is left out of the walk.
TOVRString DropLeadingSeparators(TOVRString const& text, bool& leaveOutFirst) {
    leaveOutFirst = false;
    TOVRString rest(text);
    if (rest.charAt(0) == kSlash) {
        rest = rest.substring(1);
        if (rest.charAt(0) == kSlash) {
            rest = rest.substring(1);
            leaveOutFirst = true;
        }
    }
    return rest;
}

bool IsSkippedComponent(TOVRString const& component) {
    return component.indexOf(kColon) != -1 || component == Texts().dot;
}

// Walks the components of a path text from the last towards the first, as the resolving
// operations do: a server name after "//" is left out, and components holding ':' and "." are
// skipped. The walk stops when visit returns false.
template <class Visit>
void WalkBackwards(TOVRString const& text, Visit visit) {
    bool leaveOutFirst = false;
    std::vector<TOVRString> const components =
        Components(DropLeadingSeparators(text, leaveOutFirst));
    int const stop = leaveOutFirst ? 1 : 0;
    for (int i = static_cast<int>(components.size()) - 1; i >= stop; --i) {
        TOVRString const& component = components[static_cast<size_t>(i)];
        if (!IsSkippedComponent(component) && !visit(component)) return;
    }
}

// The components kept by a walk, joined: the first alone, then each later one + "/" + tail.
struct Tail {
    TOVRString text;
    bool empty = true;
    void Prepend(TOVRString const& component) {
        text = empty ? component : component + Texts().slash + text;
        empty = false;
    }
};

// The tree's name without trailing separators and "." steps: with them, "d/link/" names the
// directory the link points to, and the walk would empty that directory instead of removing the
// link. Never called on a text that comes down to "/" or "." (see NamesProtectedTree).
std::string WithoutTrailingSteps(std::string text) {
    for (;;) {
        size_t const n = text.size();
        if (n > 1 && text[n - 1] == '/')
            text.pop_back();
        else if (n > 2 && text[n - 1] == '.' && text[n - 2] == '/')
            text.resize(n - 2);
        else
            return text;
    }
}

// A tree whose removal would take the root, the working directory or one of its parents: the
// text comes down, step by step, to nothing but "/" or "." or a chain of "..".
bool NamesProtectedTree(TOVRString const& text) {
    bool const absolute = text.charAt(0) == kSlash;
    std::vector<bool> kept; // true for a ".." that could not be taken back
    for (TOVRString const& component : Components(text)) {
        if (component.length() == 0 || component == Texts().dot) continue;
        if (component == Texts().dotDot) {
            if (!kept.empty() && !kept.back())
                kept.pop_back();
            else if (!absolute)
                kept.push_back(true);
            continue;
        }
        kept.push_back(false);
    }
    for (bool up : kept)
        if (!up) return false;
    return true;
}

// The walk never holds more than 10 descriptors, however deep the tree: at most this many
// directories of the branch being emptied stay open, plus one for a listing or for reopening a
// parent.
constexpr size_t kOpenLevels = 8;

// One directory on the branch of the walk. Its descriptor may be closed while the walk is deeper
// down; it is then reopened through ".." of its child and checked to be the same directory.
struct WalkLevel {
    TOVRUniqueDescriptor fd;
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;                        // in its parent
    std::vector<std::string> subdirectories; // not yet emptied
    bool listed = false;
};

// Removes every entry of the level's directory but its subdirectories, whose names it keeps.
// Links are removed as links; a directory on another file system stops the walk (its mount
// point then keeps the parent), as does the first entry that cannot be removed.
bool RemoveFilesOf(WalkLevel& level, dev_t device) {
    std::vector<std::string> names;
    {
        // A descriptor of its own, so that the listing's position is not the level's.
        TOVRUniqueDir dir;
        {
            TOVRUniqueDescriptor listing(
                TOVROpenDescriptorAt(level.fd.Get(), ".", O_RDONLY | O_DIRECTORY));
            if (!listing.IsOpen()) return false;
            dir.reset(fdopendir(listing.Get()));
            if (!dir) return false;
            listing.Release(); // the directory stream owns it now
        }
        // The names are taken first: removing entries while the listing goes on is unspecified.
        for (;;) {
            errno = 0;
            dirent* entry = readdir(dir.get());
            if (entry == nullptr) {
                if (errno != 0) return false;
                break;
            }
            if (!TOVRIsDotOrDotDot(entry->d_name)) names.emplace_back(entry->d_name);
        }
    }
    for (std::string& name : names) {
        struct stat status;
        if (fstatat(level.fd.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (S_ISDIR(status.st_mode)) {
            if (status.st_dev != device) return false;
            level.subdirectories.push_back(std::move(name));
        } else if (unlinkat(level.fd.Get(), name.c_str(), 0) != 0) {
            return false;
        }
    }
    level.listed = true;
    return true;
}

// Opens a directory of the walk by a name in the directory open on parent, never through a link;
// null unless it is a directory on the walk's file system.
std::unique_ptr<WalkLevel> OpenLevel(int parent, std::string name, dev_t device) {
    auto level = std::make_unique<WalkLevel>();
    level->fd.Reset(
        TOVROpenDescriptorAt(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    struct stat status;
    if (!level->fd.IsOpen() || fstat(level->fd.Get(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_dev != device)
        return nullptr;
    level->device = status.st_dev;
    level->inode = status.st_ino;
    level->name = std::move(name);
    return level;
}

// Empties the directory open on fd (whose status is given), depth first, without following a
// symbolic link and without entering another file system; stops at the first entry that cannot
// be removed. The branch is kept as a list of levels rather than by recursion, so neither the
// stack nor the descriptors grow with the depth of the tree.
bool RemoveDirectoryContents(TOVRUniqueDescriptor& fd, struct stat const& status) {
    dev_t const device = status.st_dev;
    std::vector<std::unique_ptr<WalkLevel>> branch;
    branch.push_back(std::make_unique<WalkLevel>());
    branch.back()->fd.Reset(fd.Release());
    branch.back()->device = status.st_dev;
    branch.back()->inode = status.st_ino;
    for (;;) {
        WalkLevel& level = *branch.back();
        if (!level.listed && !RemoveFilesOf(level, device)) return false;
        if (!level.subdirectories.empty()) {
            std::string name = std::move(level.subdirectories.back());
            level.subdirectories.pop_back();
            std::unique_ptr<WalkLevel> child = OpenLevel(level.fd.Get(), std::move(name), device);
            if (child == nullptr) return false;
            branch.push_back(std::move(child));
            if (branch.size() > kOpenLevels) branch[branch.size() - kOpenLevels - 1]->fd.Close();
            continue;
        }
        if (branch.size() == 1) break;
        WalkLevel& parent = *branch[branch.size() - 2];
        if (!parent.fd.IsOpen()) {
            // ".." is the physical parent; a directory moved away meanwhile has another one.
            parent.fd.Reset(TOVROpenDescriptorAt(level.fd.Get(), "..", O_RDONLY | O_DIRECTORY));
            struct stat up;
            if (!parent.fd.IsOpen() || fstat(parent.fd.Get(), &up) != 0 ||
                up.st_dev != parent.device || up.st_ino != parent.inode)
                return false;
        }
        level.fd.Close();
        if (unlinkat(parent.fd.Get(), level.name.c_str(), AT_REMOVEDIR) != 0) return false;
        branch.pop_back();
    }
    fd.Reset(branch.front()->fd.Release());
    return true;
}

// Copies the regular file open on source into target, checking every read, write and the
// close; false on the first failure.
bool CopyDescriptor(int source, TOVRUniqueDescriptor& target) {
    std::vector<char> block(64 * 1024);
    for (;;) {
        long const n = TOVRReadSome(source, block.data(), block.size());
        if (n < 0) return false;
        if (n == 0) break;
        if (!TOVRWriteAll(target.Get(), block.data(), static_cast<size_t>(n))) return false;
    }
    return true;
}

// Opens a path for copying from: only a regular file, and without waiting on a FIFO.
int OpenRegularFileForReading(char const* path, struct stat& status) {
    return TOVROpenRegularFile(path, O_RDONLY, 0, status);
}

// Removes a file it names when it goes, unless disarmed.
class RemoveOnExit {
public:
    explicit RemoveOnExit(std::string path) : _path(std::move(path)) {}
    ~RemoveOnExit() {
        if (!_path.empty()) unlink(_path.c_str());
    }
    RemoveOnExit(RemoveOnExit const&) = delete;
    RemoveOnExit& operator=(RemoveOnExit const&) = delete;
    void Disarm() { _path.clear(); }

private:
    std::string _path;
};

// A move onto another file system: a checked copy into a new file beside the target, put in
// place by rename only when complete, so a failure leaves the source and any old target as
// they were.
TOVRResult MoveAcrossFileSystems(char const* source, char const* target) {
    struct stat status;
    TOVRUniqueDescriptor in(OpenRegularFileForReading(source, status));
    if (!in.IsOpen()) return TOVR_E_FAILURE;
    // A short name beside the target: the target's own name may already be as long as a name
    // can be.
    char const* const slash = std::strrchr(target, '/');
    std::string scratch = slash == nullptr
                              ? std::string()
                              : std::string(target, static_cast<size_t>(slash - target) + 1);
    scratch += ".tovr-move-XXXXXX";
    TOVRUniqueDescriptor out(TOVRMakeUniqueFile(&scratch[0]));
    if (!out.IsOpen()) return TOVR_E_FAILURE;
    RemoveOnExit scratchFile(scratch);
    // A rename keeps the permission bits; so does this move.
    if (fchmod(out.Get(), status.st_mode & 0777) != 0) return TOVR_E_FAILURE;
    if (!CopyDescriptor(in.Get(), out) || fsync(out.Get()) != 0 || !out.Close())
        return TOVR_E_FAILURE;
    if (rename(scratch.c_str(), target) != 0) return TOVR_E_FAILURE;
    scratchFile.Disarm();
    // The target is complete; a source that will not go leaves two copies.
    return unlink(source) == 0 ? TOVRResult(TOVR_S_SUCCESS) : TOVRResult(TOVR_S_PARTIAL_SUCCESS);
}

} // namespace

TOVRFilePath::TOVRFilePath() {}

TOVRFilePath::TOVRFilePath(TOVRFilePath const& other) : _path(other._path) {}

TOVRFilePath::TOVRFilePath(TOVRString const& text, bool replaceInvalidCharacters) {
    InitializeFromPathString(text, replaceInvalidCharacters);
}

TOVRFilePath::TOVRFilePath(char const* text, bool replaceInvalidCharacters) {
    if (text != nullptr)
        InitializeFromPathString(TOVRString(text, nullptr), replaceInvalidCharacters);
}

TOVRFilePath::TOVRFilePath(TOVRString const& directory, TOVRString const& name,
                           bool replaceInvalidCharacters) {
    TOVRString text(directory);
    if (!EndsWithSlash(text)) text += Texts().slash;
    text += name;
    InitializeFromPathString(text, replaceInvalidCharacters);
}

TOVRFilePath::~TOVRFilePath() {}

TOVRFilePath& TOVRFilePath::operator=(TOVRFilePath const& other) {
    if (this != &other) _path = other._path;
    return *this;
}

void TOVRFilePath::InitializeFromPathString(TOVRString const& text, bool replaceInvalidCharacters) {
    TOVRString copy(text);
    copy = StripOSSpecificPrependedPath(copy);
    FixSeparator(copy);
    _path = copy;
    if (replaceInvalidCharacters) ReplaceInvalidCharacters();
}

void TOVRFilePath::FixSeparator(TOVRString& text) {
    // Nearly every path is already in normal form; that costs two searches.
    if (text.indexOf(kBackslash) != -1) text = text.replace(kBackslash, kSlash);
    if (text.lastIndexOf(Texts().doubleSlash, 2) == -1) return;
    // Deleting the first '/' of the last pair from index 2 on, again and again, leaves every
    // run that starts at index 2 or later one separator long, a run at index 1 two long and a
    // run at index 0 three long: one pass that never lets a pair begin at index 2 or later.
    int const n = text.length();
    std::vector<unsigned short> units(static_cast<size_t>(n) + 1);
    text.convertToUTF16(units.data(), n + 1);
    TOVRString result;
    int kept = 0;       // units in the result
    int pieceStart = 0; // first unit of the piece of text not yet copied
    for (int i = 0; i < n; ++i) {
        if (units[i] == kSlash && kept >= 3 && units[i - 1] == kSlash) {
            // The result is made of pieces of the text, so an embedded U+0000 stays.
            if (pieceStart < i) result += text.substring(pieceStart, i);
            pieceStart = i + 1;
            continue;
        }
        ++kept;
    }
    result += text.substring(pieceStart, n);
    text = result;
}

TOVRString TOVRFilePath::GetPath() const {
    return _path;
}

TOVRString const& TOVRFilePath::GetPathRef() const {
    return _path;
}

TOVRString TOVRFilePath::GetName() const {
    return _path.substring(GetNameIndex(_path));
}

TOVRString TOVRFilePath::GetNameWithoutExtension() const {
    TOVRString const name = GetName();
    int const dot = name.indexOf(kDot);
    return dot == -1 ? name : name.substring(0, dot);
}

TOVRString TOVRFilePath::GetNameWithoutLastExtension() const {
    TOVRString const name = GetName();
    int const dot = name.lastIndexOf(kDot);
    return dot == -1 ? name : name.substring(0, dot);
}

TOVRString TOVRFilePath::GetLastExtension() const {
    TOVRString const name = GetName();
    int const dot = name.lastIndexOf(kDot);
    return dot == -1 ? TOVRString() : name.substring(dot + 1);
}

TOVRString TOVRFilePath::GetDirectory() const {
    int const separator = GetLastSeparatorIndex(_path);
    return separator <= 0 ? TOVRString() : _path.substring(0, separator);
}

bool TOVRFilePath::IsValid() const {
    return _path.length() > 0;
}

bool TOVRFilePath::IsAbsolute() const {
    if (!IsValid()) return false;
    unsigned short const first = _path.charAt(0);
    unsigned short const third = _path.charAt(2);
    bool const rooted = first == kSlash || first == kBackslash ||
                        (_path.charAt(1) == kColon && (third == kBackslash || third == kSlash));
    return rooted && _path.indexOf(Texts().upBackslash) == -1 &&
           _path.indexOf(Texts().upSlash) == -1;
}

bool TOVRFilePath::HasLastExtensionIgnoringCase(TOVRString const& ext) const {
    TOVRString const bare = ext.charAt(0) == kDot ? ext.substring(1) : ext;
    return GetLastExtension().compareToIgnoreCase(bare) == 0;
}

void TOVRFilePath::AddExtension(TOVRString const& ext) {
    _path += Texts().dot;
    _path += ext;
}

TOVRFilePath TOVRFilePath::ReplaceLastExtension(TOVRString const& ext) const {
    TOVRString const dotted = ext.charAt(0) == kDot ? ext : Texts().dot + ext;
    int const dot = GetLastExtensionIndex(_path);
    return MakePath((dot == -1 ? _path : _path.substring(0, dot)) + dotted);
}

TOVRFilePath TOVRFilePath::ReplaceFirstExtension(TOVRString const& ext) const {
    int const dot = GetFirstExtensionIndex(_path);
    return MakePath((dot == -1 ? _path : _path.substring(0, dot)) + ext);
}

TOVRFilePath TOVRFilePath::operator+(TOVRString const& text) const {
    if (text.charAt(0) == kDot || EndsWithSlash(_path)) return MakePath(_path + text);
    return MakePath(_path + Texts().slash + text);
}

void TOVRFilePath::ReplaceInvalidCharacters() {
    TOVRString const name = GetName();
    if (name.length() == 0) return;
    TOVRString const clean =
        name.SanitizeForWindowsFileName().replace(10, static_cast<unsigned short>('_'));
    TOVRString const directory = GetDirectory();
    // A name at the root has an empty directory, so it loses its '/': callers rely on the
    // cleaned name being all that is left then.
    _path = directory.length() > 0 ? directory + Texts().slash + clean : clean;
}

TOVRFilePath TOVRFilePath::ResolveAgainst(TOVRFilePath& base, bool asDirectory) const {
    TOVRString const name = GetName();
    TOVRString baseDirectory = base.GetDirectory();
    if (name.length() == 0) return TOVRFilePath();
    if (IsAbsolute() && DoesFileExist()) return *this;
    if (baseDirectory.length() > 0 && !EndsWithSlash(baseDirectory)) baseDirectory += Texts().slash;
    Tail tail;
    TOVRFilePath found;
    WalkBackwards(GetPath(), [&](TOVRString const& component) {
        tail.Prepend(component);
        TOVRFilePath const candidate = MakePath(baseDirectory + tail.text);
        if (asDirectory ? candidate.DoesDirectoryExist() : candidate.DoesFileExist())
            found = candidate;
        return !found.IsValid();
    });
    if (found.IsValid()) return found;
    return MakePath(baseDirectory + name);
}

TOVRFilePath TOVRFilePath::GetAbsoluteResolvedPath(TOVRFilePath const& base) const {
    TOVRString const name = GetName();
    TOVRString baseText = base.GetPath();
    if (name.length() == 0) return TOVRFilePath();
    int ups = 0;
    Tail tail;
    WalkBackwards(GetPath(), [&](TOVRString const& component) {
        if (component == Texts().dotDot)
            ++ups;
        else
            tail.Prepend(component);
        return true;
    });
    if (EndsWithSlash(baseText)) baseText = baseText.substring(0, baseText.length() - 1);
    for (int i = 0; i < ups; ++i) {
        int const separator = baseText.lastIndexOf(kSlash);
        if (separator != -1) baseText = baseText.substring(0, separator);
    }
    TOVRFilePath const resolved = MakePath(baseText + Texts().slash + tail.text);
    if (resolved.DoesFileExist()) return resolved;
    return MakePath(baseText + Texts().slash + name);
}

TOVRFilePath TOVRFilePath::FindCommonPath(TOVRFilePath& other) const {
    if (GetName().length() == 0) return TOVRFilePath();
    std::vector<TOVRString> const mine = Components(GetPath());
    std::vector<TOVRString> const theirs = Components(other.GetDirectory());
    TOVRString common;
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        if (mine[i].compareToIgnoreCase(theirs[i]) != 0) break;
        common += mine[i];
        common += Texts().slash;
    }
    return MakePath(common);
}

bool TOVRFilePath::DoesFileExist() const {
    TOVRNativePath const native(GetOSSpecificPrependedPathFromFilePath(*this));
    // Readable, as an open for reading would find it, but without opening anything.
    return native.IsValid() && faccessat(AT_FDCWD, native.Get(), R_OK, AT_EACCESS) == 0;
}

bool TOVRFilePath::DoesDirectoryExist() const {
    TOVRFilePath const fresh(_path, false);
    TOVRNativePath const native(GetOSSpecificPrependedPathFromFilePath(fresh));
    return native.IsValid() && faccessat(AT_FDCWD, native.Get(), F_OK, AT_EACCESS) == 0;
}

FILE* TOVRFilePath::OpenFile(char const* mode) const {
    if (mode == nullptr) return nullptr;
    TOVRNativePath const native(GetOSSpecificPrependedPathFromFilePath(*this));
    return native.IsValid() ? TOVROpenStream(native.Get(), mode) : nullptr;
}

TOVRResult TOVRFilePath::RenameFile(TOVRFilePath const& target) const {
    if (!IsValid() || !target.IsValid()) return TOVR_E_INVALID_ARGUMENT;
    if (_path == target._path) return TOVR_S_SUCCESS;
    TOVRNativePath const source(GetOSSpecificPrependedPathFromFilePath(*this));
    if (!source.IsValid()) return source.GetResult();
    TOVRNativePath const destination(GetOSSpecificPrependedPathFromFilePath(target));
    if (!destination.IsValid()) return destination.GetResult();
    struct stat sourceStatus;
    struct stat targetStatus;
    if (stat(source.Get(), &sourceStatus) != 0) return TOVR_E_FAILURE;
    // Two names of one file ('/d/a' and '/d/./a', a hard link, a bind mount): moving it onto
    // itself would truncate or remove it.
    if (stat(destination.Get(), &targetStatus) == 0 && sourceStatus.st_dev == targetStatus.st_dev &&
        sourceStatus.st_ino == targetStatus.st_ino)
        return TOVR_S_SUCCESS;
    if (rename(source.Get(), destination.Get()) == 0) return TOVR_S_SUCCESS;
    if (errno != EXDEV) return TOVR_E_FAILURE;
    return MoveAcrossFileSystems(source.Get(), destination.Get());
}

bool TOVRFilePath::RemoveFile() const {
    if (!IsValid()) return false;
    TOVRNativePath const native(GetOSSpecificPrependedPathFromFilePath(*this));
    return native.IsValid() && std::remove(native.Get()) == 0;
}

TOVRResult TOVRFilePath::MakeDirectory() const {
    if (!IsValid()) return TOVR_E_INVALID_ARGUMENT;
    TOVRNativePath const native(GetOSSpecificPrependedPathFromFilePath(*this));
    if (!native.IsValid() || mkdir(native.Get(), 0777) != 0) return TOVR_E_FAILURE;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRFilePath::RemoveEmptyDirectory() const {
    if (!IsValid()) return TOVR_E_INVALID_ARGUMENT;
    TOVRNativePath const native(GetOSSpecificPrependedPathFromFilePath(*this));
    if (!native.IsValid() || rmdir(native.Get()) != 0) return TOVR_E_FAILURE;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRFilePath::RemoveNonEmptyDirectory(bool) const {
    return DeleteDirectory(_path, false);
}

TOVRResult TOVRFilePath::DeleteDirectory(TOVRString const& directory, bool) const {
    if (directory.length() == 0)
        throw TOVRException(TOVRString(L"ERROR: Trying to remove the root directory"));
    if (NamesProtectedTree(directory)) return TOVR_E_INVALID_ARGUMENT;
    TOVRString text(directory);
    TOVRNativePath const native(GetOSSpecificPrependedPath(text));
    if (!native.IsValid()) return TOVR_E_FAILURE;
    std::string const tree = WithoutTrailingSteps(native.Get());
    TOVRUniqueDescriptor fd(TOVROpenDescriptor(tree.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (!fd.IsOpen()) {
        // A symbolic link given as the tree is removed itself, never followed, however its name
        // ends; so is a file named without a trailing separator.
        struct stat entry;
        if ((errno == ENOTDIR || errno == ELOOP) && lstat(tree.c_str(), &entry) == 0 &&
            (S_ISLNK(entry.st_mode) || tree.size() == std::strlen(native.Get())))
            return unlink(tree.c_str()) == 0 ? TOVRResult(TOVR_S_SUCCESS)
                                             : TOVRResult(TOVR_E_FAILURE);
        return TOVR_E_FAILURE;
    }
    struct stat status;
    struct stat root;
    if (fstat(fd.Get(), &status) != 0 || stat("/", &root) != 0) return TOVR_E_FAILURE;
    // The text test cannot see the root behind a bind mount or an intermediate link.
    if (status.st_dev == root.st_dev && status.st_ino == root.st_ino)
        return TOVR_E_INVALID_ARGUMENT;
    if (!RemoveDirectoryContents(fd, status)) return TOVR_E_FAILURE;
    fd.Close();
    if (rmdir(tree.c_str()) != 0) return TOVR_E_FAILURE;
    return TOVR_S_SUCCESS;
}

bool TOVRFilePath::IsAscii() const {
    TOVRString const text = GetPath();
    int const size = text.getConvertToMBCSSize("US-ASCII");
    if (size <= 0) return true;
    std::vector<char> ascii(static_cast<size_t>(size));
    text.convertToMBCS(ascii.data(), size, "US-ASCII", false, '\0');
    return TOVRString(ascii.data(), nullptr).compareToIgnoreCase(_path) == 0;
}

TOVRResult TOVRFilePath::CopyFileTo(TOVRString const&, TOVRString& copyPath) const {
    // The copy lies beside a temporary name, its name that name + "." + this path's extension;
    // the temporary object removes its own name and placeholder when it goes, not the copy.
    TOVRTemporaryFile temporary;
    TOVRString const extension = Texts().dot + GetLastExtension();
    TOVRFilePath name;
    temporary.GetPath(name);
    copyPath = name.GetPath() + extension;

    TOVRNativePath const source(GetOSSpecificPrependedPathFromFilePath(*this));
    if (!source.IsValid()) return TOVR_E_FAILURE;
    struct stat status;
    TOVRUniqueDescriptor in(OpenRegularFileForReading(source.Get(), status));
    if (!in.IsOpen()) return TOVR_E_FAILURE;
    TOVRUniqueDescriptor out(temporary.CreateExclusively(extension));
    // A taken name has moved on to another.
    temporary.GetPath(name);
    copyPath = name.GetPath() + extension;
    if (!out.IsOpen()) return TOVR_E_FAILURE;
    TOVRNativePath const copy(copyPath);
    RemoveOnExit copyFile(copy.IsValid() ? copy.Get() : "");
    if (!CopyDescriptor(in.Get(), out) || !out.Close()) return TOVR_E_FAILURE;
    copyFile.Disarm();
    return TOVR_S_SUCCESS;
}

bool TOVRFilePath::GetAsciiFileNamePath(TOVRFilePath& path) const {
    TOVRString const name = path.GetName();
    int const size = name.getConvertToMBCSSize("US-ASCII");
    if (size < 1) return false;
    std::vector<char> bytes(static_cast<size_t>(size));
    if (name.convertToMBCS(bytes.data(), size, "US-ASCII", true, '_') != TOVR_S_SUCCESS)
        return false;
    TOVRString const ascii(bytes.data(), "US-ASCII");
    TOVRString const directory = path.GetDirectory();
    path = MakePath(directory.length() > 0 ? directory + Texts().slash + ascii : ascii);
    return ascii == name;
}

TOVRResult TOVRFilePath::GetShortFileNamePath(TOVRFilePath&) {
    if (!DoesFileExist()) return TOVR_E_FAILURE;
    TOVRWarning::Printf("%s", "Input file-path seems to have unsupported characters. ");
    TOVRError::Printf("%s", "No work-around is implemented to open file with such file-path.\n");
    return TOVR_E_NOT_IMPLEMENTED;
}

TOVRResult TOVRFilePath::GetFileStats(struct stat& record) const {
    if (IsValid()) {
        TOVRNativePath const native(GetOSSpecificPrependedPathFromFilePath(*this));
        if (native.IsValid() && stat(native.Get(), &record) == 0) return TOVR_S_SUCCESS;
    }
    std::memset(&record, 0, sizeof record);
    return TOVR_E_FAILURE;
}

namespace {

// One field of the status record into out, when the status could be read.
template <class T, class Field>
TOVRResult StoreStatusField(TOVRFilePath const& path, T& out, Field field) {
    struct stat record;
    TOVRResult const result = path.GetFileStats(record);
    if (result.IsSuccess()) out = static_cast<T>(field(record));
    return result;
}

} // namespace

TOVRResult TOVRFilePath::GetLastModificationDate(long& date) const {
    return StoreStatusField(*this, date, [](struct stat const& r) { return r.st_mtime; });
}

TOVRResult TOVRFilePath::GetLastAccessDate(long& date) const {
    return StoreStatusField(*this, date, [](struct stat const& r) { return r.st_atime; });
}

TOVRResult TOVRFilePath::GetCreationDate(long& date) const {
    return StoreStatusField(*this, date, [](struct stat const& r) { return r.st_ctime; });
}

TOVRResult TOVRFilePath::GetFileSize(unsigned long& size) const {
    return StoreStatusField(*this, size, [](struct stat const& r) { return r.st_size; });
}

void TOVRFilePath::Initialize() {}

int TOVRFilePath::GetNameIndex(TOVRString const& text) const {
    return GetLastSeparatorIndex(text) + 1;
}

int TOVRFilePath::GetLastSeparatorIndex(TOVRString const& text) const {
    return text.lastIndexOf(kSlash);
}

int TOVRFilePath::GetFirstExtensionIndex(TOVRString const& text) const {
    return text.indexOf(kDot, GetNameIndex(text));
}

int TOVRFilePath::GetLastExtensionIndex(TOVRString const& text) const {
    return text.lastIndexOf(kDot, GetNameIndex(text));
}

TOVRFilePath TOVRFilePath::GetCurrentWorkingDirectory() {
    char buffer[1024] = {};
    if (getcwd(buffer, sizeof buffer) == nullptr) return TOVRFilePath();
    return TOVRFilePath(buffer, false);
}

TOVRString TOVRFilePath::GetOSSpecificPrependedPath(TOVRString& text) {
    return text;
}

TOVRString TOVRFilePath::StripOSSpecificPrependedPath(TOVRString& text) {
    return text;
}

TOVRString TOVRFilePath::GetOSSpecificPrependedPathFromFilePath(TOVRFilePath const& path) {
    return path.GetPath();
}
