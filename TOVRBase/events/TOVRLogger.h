// TOVRLogger: the listener that writes the report of every event at or above its threshold to
// one output stream: a file named by a path, an open FILE*, or any TOVROutputStream.
#ifndef TOVRLOGGER_H
#define TOVRLOGGER_H

#include "TOVMEventListener.h"
#include "TOVRBaseExport.h"
#include "TOVREventLevel.h"
#include "TOVRString.h"

#include <cstdio>
#include <set>
#include <vector>

class TOVRFilePath;
class TOVROutputStream;

namespace tovrevents {
class LogFileStream;
}

// Set up once (a later set-up of any form changes nothing while the logger has a stream), it
// registers on the process bus; Finalize returns it to the unregistered state, from which it
// can be set up again. Loggers take no lock: set them up in single-threaded phases.
class TOVRBASE_EXPORT TOVRLogger : public TOVMEventListener {
public:
    // Threshold None, no stream, not registered.
    TOVRLogger();
    ~TOVRLogger() override;
    TOVRLogger(TOVRLogger const&) = delete;
    TOVRLogger& operator=(TOVRLogger const&) = delete;

    // Writes the event's own report when its level reaches the threshold; nothing of its own.
    void HandleEvent(TOVMEvent const& event) override;
    // Opens the path (created, truncated) and logs to it under the path's text. An invalid path
    // or a file that does not open leaves the logger as it was.
    virtual void Initialize(TOVRFilePath const& path, TOVREventLevel level);
    // Logs to the caller's open file, which stays the caller's: it is flushed, never closed.
    virtual void Initialize(FILE* file, TOVRString const& name, TOVREventLevel level);
    // Takes the stream over. FromEnvironment reads the threshold from "TOVRLogLevel" (a level
    // name; Message when unset or not a level).
    virtual void Initialize(TOVROutputStream* stream, TOVRString const& name, TOVREventLevel level);
    // Threshold None, off the bus, the stream written out and deleted; the caller's file is
    // flushed. The log name stays.
    virtual void Finalize();

    // The stream, or null. Every report is in the log when the call that raised it returns.
    TOVROutputStream* GetOutputStream() const { return _stream; }
    TOVREventLevel GetThreshold() const { return _threshold; }
    TOVRString const& GetLogName() const { return _logName; }

    // Arms the warning that every logger set up from then on raises: the kernel-system text for
    // true, the public-system text for false.
    static void LogInitializerNotCalled(bool kernelSystem);
    // Records the names of the logs set up from now on (empty names aside).
    static void StartTrackingLogFiles();
    // The recorded names in ascending order; the record is kept.
    static std::vector<TOVRString> StopTrackingLogFiles();

    static bool _bWriteInitMessage;
    static char const* _pInitMessage;
    static std::set<TOVRString> _knownLogFiles;
    static bool _areWeTrackingLogs;

protected:
    // Writes the event's report to stream; to a log file the logger made, in one piece.
    void WriteReport(TOVMEvent const& event, TOVROutputStream* stream) const;
    // Sets the threshold, keeps the stream and registers; the common end of every set-up.
    void Attach(TOVROutputStream* stream, TOVRString const& name, TOVREventLevel threshold);
    TOVREventLevel ThresholdFor(TOVREventLevel level) const;

    TOVREventLevel _threshold;
    TOVROutputStream* _stream; // owned
    FILE* _file;               // the caller's, never closed here
    TOVRString _logName;

private:
    // Hands a log file the logger made (a log file stream) to the stream set-up; false, the file
    // deleted, when that did not take it.
    bool AdoptLogFile(TOVROutputStream* file, TOVRString const& name, TOVREventLevel level);

    tovrevents::LogFileStream* _logFile; // _stream when it is a log file the logger made
};

#endif
