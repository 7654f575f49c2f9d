// TOVRLogFileWrapper: a log file and the logger that writes to it, for the fixed log files of a
// read and a write run and for a caller's open file.
#ifndef TOVRLOGFILEWRAPPER_H
#define TOVRLOGFILEWRAPPER_H

#include "TOVRBaseExport.h"
#include "TOVRLogger.h"

#include <cstdio>

class TOVRFilePath;
class TOVRString;

// Every form logs at the threshold that "TOVRLogLevel" names. A file that does not open leaves
// the wrapper inert.
class TOVRBASE_EXPORT TOVRLogFileWrapper {
public:
    // "quorbit_read.log" (read) or "quorbit_write.log" in the working directory, created or
    // truncated. A symbolic link at the name is not followed, and a name that is not a regular
    // file (a FIFO, a directory) leaves the wrapper inert.
    explicit TOVRLogFileWrapper(bool read);
    explicit TOVRLogFileWrapper(TOVRFilePath const& path);
    // The caller's file: written and flushed, never closed.
    TOVRLogFileWrapper(FILE* file, TOVRString const& name);
    // The logger goes first (off the bus, its report written out); then a file the wrapper
    // opened is closed.
    ~TOVRLogFileWrapper();
    TOVRLogFileWrapper(TOVRLogFileWrapper const&) = delete;
    TOVRLogFileWrapper& operator=(TOVRLogFileWrapper const&) = delete;

private:
    FILE* _file;
    TOVRLogger _logger;
    bool _callersFile;
};

#endif
