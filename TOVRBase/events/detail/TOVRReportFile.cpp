#include "TOVRReportFile.h"

#include "TOVRNativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrevents {

int OpenReportFile(std::string const& path, bool append) {
    // Not blocking: a FIFO without a reader would hold the open for ever. Not truncating: that
    // waits until the file is known to be a regular file of its own.
    int const flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | (append ? O_APPEND : 0);
    TOVRUniqueDescriptor fd(TOVROpenDescriptor(path.c_str(), flags, 0666));
    if (!fd.IsOpen()) return -1;
    struct stat status;
    if (fstat(fd.Get(), &status) != 0) return -1;
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    if (!append && ftruncate(fd.Get(), 0) != 0) return -1;
    // Writes to the file wait as they would on any file.
    int const statusFlags = fcntl(fd.Get(), F_GETFL);
    if (statusFlags == -1 || fcntl(fd.Get(), F_SETFL, statusFlags & ~O_NONBLOCK) == -1) return -1;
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
