#include "TOVRReportFile.h"

#include "TOVRNativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrevents {

int OpenReportFile(std::string const& path, bool append) {
    // Not truncating at the open: that waits until the file is known to be a regular file of its
    // own.
    int const flags = O_WRONLY | O_CREAT | O_NOFOLLOW | (append ? O_APPEND : 0);
    struct stat status;
    TOVRUniqueDescriptor fd(TOVROpenRegularFile(path.c_str(), flags, 0666, status));
    if (!fd.IsOpen()) return -1;
    if (!append && ftruncate(fd.Get(), 0) != 0) return -1;
    return fd.Release();
}

FILE* OpenReportStream(std::string const& path, bool append) {
    TOVRUniqueDescriptor fd(OpenReportFile(path, append));
    if (!fd.IsOpen()) return nullptr;
    FILE* const stream = fdopen(fd.Get(), append ? "a" : "w");
    if (stream != nullptr) fd.Release();
    return stream;
}

bool WriteReportFile(std::string const& path, std::string const& text, bool append) {
    TOVRUniqueDescriptor fd(OpenReportFile(path, append));
    return fd.IsOpen() && TOVRWriteAll(fd.Get(), text.data(), text.size()) && fd.Close();
}

} // namespace tovrevents
