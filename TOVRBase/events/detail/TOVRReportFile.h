// The files that the library opens by a name of its own (the fixed logs in the working directory,
// the timing reports written at exit): opened by the name, never through a link planted in the
// file's place, and only when the name is a regular file.
#ifndef TOVRREPORTFILE_H
#define TOVRREPORTFILE_H

#include <cstdio>
#include <string>

namespace tovrevents {

// Opens path for writing, created when missing (mode 0666 less the process's mask) and, unless
// appending, truncated. A symbolic link in the file's place is not followed and anything but a
// regular file is left alone (a FIFO would block the open, a device would take the text): the
// descriptor, close-on-exec, or -1 with errno set.
int OpenReportFile(std::string const& path, bool append);

// The same as a FILE* for writing ("w", or "a" when appending), or null.
FILE* OpenReportStream(std::string const& path, bool append);

// Writes text into the file at path, opened as OpenReportFile does; true when all of the text was
// written.
bool WriteReportFile(std::string const& path, std::string const& text, bool append);

} // namespace tovrevents

#endif
