#include "TOVRReportFile.h"

#include "TOVRNativePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrevents {

bool WriteReportFile(std::string const& path, std::string const& text, bool append) {
    int const flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | (append ? O_APPEND : 0);
    TOVRUniqueDescriptor fd(TOVROpenDescriptor(path.c_str(), flags, 0666));
    struct stat status;
    if (!fd.IsOpen() || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    // Truncated only once it is known to be a regular file of its own.
    if (!append && ftruncate(fd.Get(), 0) != 0) return false;
    return TOVRWriteAll(fd.Get(), text.data(), text.size()) && fd.Close();
}

} // namespace tovrevents
