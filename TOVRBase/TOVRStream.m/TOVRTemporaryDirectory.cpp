/*
 * Finds a base directory through the environment, makes it when it is missing, then makes a
 * directory under it whose name carries the process, the thread and the caller's suffix. Nothing
 * is remembered between calls; the file system decides whether a name is free. A second call from
 * the same thread with the same base and suffix therefore gets the same directory back while it is
 * still there, not a fresh one.
 */
#include "TOVRTemporaryDirectory.h"

#include "TOVREnvironment.h"
#include "TOVRFilePath.h"
#include "TOVRNativePath.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <pthread.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names tried before giving up on a taken one.
constexpr int kAttempts = 64;

// Ours also covers a directory that was already there and belongs to the user. In the search for a
// name, Taken leads on to the next one, while Failed ends it.
enum class Made { Ours, Taken, Failed };

// Makes one private directory level, or accepts the one there when it is the user's own
// directory (not a link). The name is given without its trailing '/': with it, the system would
// look through a link in the directory's place.
Made MakePrivateDirectory(TOVRString const& name) {
    TOVRNativePath const native(name);
    if (!native.IsValid()) return Made::Failed;
    // Creating first and looking only after EEXIST leaves no gap between a check and the creation
    // in which the name could be taken.
    if (mkdir(native.Get(), 0700) == 0) return Made::Ours;
    if (errno != EEXIST) return Made::Failed;
    struct stat status;
    if (lstat(native.Get(), &status) != 0) return Made::Failed;
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid() ? Made::Ours : Made::Taken;
}

TOVRString WithoutTrailingSlashes(TOVRString text) {
    // Stops at one character so that the root stays: "/tmp//" becomes "/tmp", but "/" remains "/".
    while (text.length() > 1 && text.charAt(text.length() - 1) == '/')
        text = text.substring(0, text.length() - 1);
    return text;
}

bool EndsWithSlash(TOVRString const& text) {
    return text.length() > 0 && text.charAt(text.length() - 1) == '/';
}

} // namespace

TOVRResult TOVRTemporaryDirectory::GetTemporaryDirectoryFromBRXTemp(TOVRString& directory) {
    return TOVREnvironment::GetVariable(TOVRString(L"BRXTemp"), directory);
}

TOVRResult TOVRTemporaryDirectory::GetTemporaryDirectoryDefault(TOVRString& directory) {
    for (wchar_t const* name : {L"TMP", L"TEMP", L"TMPDIR", L"TEMPDIR"}) {
        if (TOVREnvironment::GetVariable(TOVRString(name), directory).IsSuccess())
            return TOVR_S_SUCCESS;
    }
    directory = TOVRString(L"/tmp");
    return TOVR_S_SUCCESS;
}

void TOVRTemporaryDirectory::GetTempStringForThisProcessAndThread(TOVRString& text) {
    // The process id in the stream's default locale, the thread's handle in the classic one.
    char thread[32];
    std::snprintf(thread, sizeof thread, "0x%jx",
                  static_cast<std::uintmax_t>(
                      reinterpret_cast<std::uintptr_t>(reinterpret_cast<void*>(pthread_self()))));
    std::wostringstream out;
    out << L"P" << getpid() << L"-T" << thread;
    text = TOVRString(out.str().c_str());
}

TOVRResult TOVRTemporaryDirectory::CreateAndGetPath(TOVRString const& suffix,
                                                    TOVRString& directory) {
    TOVRString base;
    TOVRResult result = GetTemporaryDirectoryFromBRXTemp(base);
    if (!result.IsSuccess()) result = GetTemporaryDirectoryDefault(base);
    // A base that cannot be made does not end the call here: the failure is kept in result, and
    // the loop returns it without setting directory.
    if (!TOVRFilePath(base).DoesDirectoryExist())
        result = MakePrivateDirectory(WithoutTrailingSlashes(base)) == Made::Ours
                     ? TOVRResult(TOVR_S_SUCCESS)
                     : TOVRResult(TOVR_E_FAILURE);

    TOVRString processAndThread;
    GetTempStringForThisProcessAndThread(processAndThread);
    bool const trailingSlash = EndsWithSlash(suffix);
    TOVRString const core = trailingSlash ? suffix.substring(0, suffix.length() - 1) : suffix;
    TOVRString const stem =
        base + TOVRString(L"/TOVRTempDir-") + processAndThread + TOVRString(L"-") + core;
    // With base "/tmp", process 12, thread 0x7f and suffix "scan/", core is "scan" and the first
    // name tried is "/tmp/TOVRTempDir-P12-T0x7f-scan"; taken names lead on to "-scan-1" and so on
    // up to "-scan-63".
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        TOVRString text = stem;
        if (attempt > 0)
            text += TOVRString(L"-") + TOVRString(std::to_string(attempt).c_str(), nullptr);
        Made const made = MakePrivateDirectory(text);
        text += TOVRString(L"/");
        if (made == Made::Taken) continue;
        if (made == Made::Failed) return TOVR_E_FAILURE;
        if (result.IsSuccess()) directory = text;
        return result;
    }
    return TOVR_E_FAILURE;
}
