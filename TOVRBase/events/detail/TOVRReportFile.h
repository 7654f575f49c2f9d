// The files of the timing reports written at exit: a whole text put into a file by its name,
// never through a link planted in the file's place.
#ifndef TOVRREPORTFILE_H
#define TOVRREPORTFILE_H

#include <string>

namespace tovrevents {

// Writes text into the file at path, created when missing (mode 0666 less the process's mask)
// and, unless appending, truncated. A symbolic link in the file's place is not followed and
// anything but a regular file is left alone (a FIFO would block the exit); true when all of the
// text was written.
bool WriteReportFile(std::string const& path, std::string const& text, bool append);

} // namespace tovrevents

#endif
