// TOVRFilePath: the value through which the library and its translators name a file or a
// directory: a text with '/' as its only separator, with name queries and file-system operations.
#ifndef TOVRFILEPATH_H
#define TOVRFILEPATH_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <cstdio>

struct stat;

// Name and extension queries work on the text alone. Every file-system operation converts the
// text to the default code page's multibyte form at the call, without substitution: a text that
// the code page cannot hold exactly makes the operation fail instead of naming another file.
// Nothing is cached; every question goes to the file system again.
class TOVRBASE_EXPORT TOVRFilePath {
public:
    TOVRFilePath();
    TOVRFilePath(TOVRFilePath const& other);
    TOVRFilePath(TOVRString const& text, bool replaceInvalidCharacters = false);
    // Decoded from the default code page; null gives the empty path.
    TOVRFilePath(char const* text, bool replaceInvalidCharacters = false);
    // The directory gets a '/' unless it ends with one (an empty directory becomes "/"). Pass
    // the name as a TOVRString: a narrow name after a directory would be taken for the flag.
    TOVRFilePath(TOVRString const& directory, TOVRString const& name,
                 bool replaceInvalidCharacters = false);
    virtual ~TOVRFilePath();

    TOVRFilePath& operator=(TOVRFilePath const& other);

    virtual TOVRString GetPath() const;
    virtual TOVRString const& GetPathRef() const;
    // The text after the last '/'; empty when the path ends with '/'.
    virtual TOVRString GetName() const;
    // The name up to its first '.'.
    virtual TOVRString GetNameWithoutExtension() const;
    // The name up to its last '.'.
    virtual TOVRString GetNameWithoutLastExtension() const;
    // The name after its last '.', without the dot.
    virtual TOVRString GetLastExtension() const;
    // The text before the last '/'; empty also when that '/' is the first character.
    virtual TOVRString GetDirectory() const;
    // The text is not empty.
    virtual bool IsValid() const;
    // Starts with a separator or a drive ("C:/"), and has no "/../" step.
    virtual bool IsAbsolute() const;
    // One leading '.' of ext is ignored.
    virtual bool HasLastExtensionIgnoringCase(TOVRString const& ext) const;
    // Appends "." and ext, always, and does not normalise again.
    virtual void AddExtension(TOVRString const& ext);
    // ext gets a '.' in front unless it has one.
    virtual TOVRFilePath ReplaceLastExtension(TOVRString const& ext) const;
    // ext is used as given: callers pass ".txt".
    virtual TOVRFilePath ReplaceFirstExtension(TOVRString const& ext) const;
    // Where a path named relative to another tree lies under base's directory: the longest tail
    // of this path that exists there, else base's directory + this name.
    virtual TOVRFilePath ResolveAgainst(TOVRFilePath& base, bool asDirectory) const;
    // Readable (a readable directory counts). Never opens the file, so a FIFO or a device is
    // never blocked on.
    virtual bool DoesFileExist() const;
    // Anything exists under the name, a plain file too.
    virtual bool DoesDirectoryExist() const;
    // The stream (the caller owns it), or null; a null mode gives null. The stream is
    // close-on-exec whatever the mode says.
    virtual FILE* OpenFile(char const* mode) const;
    // Moves the file: renamed in place, copied only onto another file system (through a scratch
    // file with a short name in the target's directory, renamed onto the target when complete),
    // the source removed only after a complete copy. Two names of one file: success, nothing
    // done.
    virtual TOVRResult RenameFile(TOVRFilePath const& target) const;
    // A file or an empty directory.
    virtual bool RemoveFile() const;
    // One level, permission bits 0777 less the creation mask.
    virtual TOVRResult MakeDirectory() const;
    virtual TOVRResult RemoveEmptyDirectory() const;
    // Removes the tree without following symbolic links (a link is removed, its target kept; so
    // is a link given as the tree, with or without trailing separators) and without crossing
    // into another mounted file system, holding at most 10 descriptors whatever the depth of
    // the tree. An empty path throws TOVRException
    // "ERROR: Trying to remove the root directory"; a path that comes down to "/", "." or a
    // chain of ".." gives TOVR_E_INVALID_ARGUMENT and removes nothing. The flag takes no part.
    virtual TOVRResult RemoveNonEmptyDirectory(bool flag) const;
    virtual bool IsAscii() const;
    // Copies the file to a new private temporary file (its name ends with "." and this path's
    // last extension) whose path goes to copyPath before copying; the caller removes it. The
    // text argument takes no part.
    virtual TOVRResult CopyFileTo(TOVRString const& text, TOVRString& copyPath) const;
    // Resolves the ".." steps of this path against the directory base.
    virtual TOVRFilePath GetAbsoluteResolvedPath(TOVRFilePath const& base) const;
    // Does nothing.
    virtual void Initialize();
    // The normal form: '\' becomes '/', and a run of separators shrinks to one, except that a
    // pair beginning at index 0 or 1 stays ("//server/x", "a//b").
    virtual void FixSeparator(TOVRString& text);

    void InitializeFromPathString(TOVRString const& text, bool replaceInvalidCharacters);
    // Each of > < * : " ? | \ / and line feed in the name becomes '_'.
    void ReplaceInvalidCharacters();
    // An extension (".bak") is appended as it is, anything else after a separator.
    TOVRFilePath operator+(TOVRString const& text) const;
    // The leading directories this path shares with other's directory, compared ignoring case;
    // ends with '/'.
    TOVRFilePath FindCommonPath(TOVRFilePath& other) const;
    // Rewrites path (not this one) with its name in US-ASCII, '_' for what is not; true when
    // nothing had to be replaced.
    bool GetAsciiFileNamePath(TOVRFilePath& path) const;
    // No work-around exists on this platform: TOVR_E_NOT_IMPLEMENTED (with a warning and an
    // error) for an existing file, else TOVR_E_FAILURE. The argument is never changed.
    TOVRResult GetShortFileNamePath(TOVRFilePath& path);

    // On failure the record is zero-filled.
    TOVRResult GetFileStats(struct stat& record) const;
    // Whole seconds since the epoch; the creation date is the status-change time. Outputs are
    // untouched on failure.
    TOVRResult GetLastModificationDate(long& date) const;
    TOVRResult GetLastAccessDate(long& date) const;
    TOVRResult GetCreationDate(long& date) const;
    TOVRResult GetFileSize(unsigned long& size) const;

    // The walk behind RemoveNonEmptyDirectory; the flag takes no part.
    TOVRResult DeleteDirectory(TOVRString const& directory, bool flag) const;

    // These four look at their argument, not at this path. -1 when there is none, except
    // GetNameIndex, which is 0 then.
    int GetNameIndex(TOVRString const& text) const;
    int GetLastSeparatorIndex(TOVRString const& text) const;
    int GetFirstExtensionIndex(TOVRString const& text) const;
    int GetLastExtensionIndex(TOVRString const& text) const;

    // Empty when the working directory does not fit in 1024 bytes or cannot be read.
    static TOVRFilePath GetCurrentWorkingDirectory();
    // A path carries no system prefix here: these give their argument back.
    static TOVRString GetOSSpecificPrependedPath(TOVRString& text);
    static TOVRString StripOSSpecificPrependedPath(TOVRString& text);
    static TOVRString GetOSSpecificPrependedPathFromFilePath(TOVRFilePath const& path);

private:
    TOVRString _path;
};

#endif
