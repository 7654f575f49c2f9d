// TOVRConsoleLogger: the logger of the console: reports below the warning level go to standard
// output, warnings and worse to standard error.
#ifndef TOVRCONSOLELOGGER_H
#define TOVRCONSOLELOGGER_H

#include "TOVRBaseExport.h"
#include "TOVRLogger.h"

class TOVRBASE_EXPORT TOVRConsoleLogger : public TOVRLogger {
public:
    TOVRConsoleLogger();
    ~TOVRConsoleLogger() override;

    void HandleEvent(TOVMEvent const& event) override;
    using TOVRLogger::Initialize;
    // Once only (also after Finalize, which leaves the console streams in place): makes the
    // streams on descriptors 1 and 2, which stay open, and registers. "TOVRConsoleTracesLevel",
    // when set, gives the threshold (a text that names no level silences the console);
    // otherwise level, FromEnvironment meaning Message.
    virtual void Initialize(TOVREventLevel level);
    bool IsInitialized() const { return _stdout != nullptr || _stderr != nullptr; }

    // Sets up the process-wide console logger.
    static void SetUp(TOVREventLevel level);

    static TOVRConsoleLogger _console;

private:
    TOVROutputStream* _stdout; // owned
    TOVROutputStream* _stderr; // owned
};

#endif
