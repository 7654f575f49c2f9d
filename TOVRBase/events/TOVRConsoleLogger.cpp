/*
 * Sends events from the bus to one of two streams, chosen by level. Initialize makes the streams
 * and sets the threshold that HandleEvent depends on, and the destructor undoes the registration
 * and the streams.
 */
#include "TOVRConsoleLogger.h"

#include "TOVMEvent.h"
#include "TOVMEventBus.h"
#include "TOVRFileDescriptor.h"
#include "TOVRFileOutputStream.h"
#include "TOVRLevelVariable.h"

#include <unistd.h>

TOVRConsoleLogger TOVRConsoleLogger::_console;

TOVRConsoleLogger::TOVRConsoleLogger() : _stdout(nullptr), _stderr(nullptr) {}

TOVRConsoleLogger::~TOVRConsoleLogger() {
    // Leaves the bus before the streams go, so that it no longer delivers events to a logger
    // without them.
    TOVMEventBus::GetEventBus()->RemoveListener(*this);
    delete _stdout;
    delete _stderr;
    _stdout = nullptr;
    _stderr = nullptr;
}

void TOVRConsoleLogger::HandleEvent(TOVMEvent const& event) {
    if (!IsInitialized() || event.GetLevel() < _threshold) return;
    // The test is strict, so an event exactly at Warning goes to standard error.
    WriteReport(event, event.GetLevel() < TOVREventLevel::Warning ? _stdout : _stderr);
}

void TOVRConsoleLogger::Initialize(TOVREventLevel level) {
    if (IsInitialized()) return;
    _stdout = new TOVRFileOutputStream(
        new TOVRFileDescriptor(STDOUT_FILENO, TOVRFileDescriptor::IOModeWrite));
    _stderr = new TOVRFileOutputStream(
        new TOVRFileDescriptor(STDERR_FILENO, TOVRFileDescriptor::IOModeWrite));
    char const* const variable = "TOVRConsoleTracesLevel";
    if (tovrevents::IsVariableSet(variable))
        _threshold = tovrevents::LevelVariable(variable, TOVREventLevel::None);
    else
        _threshold = level == TOVREventLevel::FromEnvironment ? TOVREventLevel::Message : level;
    // Registers last, when the streams and threshold are ready for the first event.
    TOVMEventBus::GetEventBus()->AddListener(*this);
}

void TOVRConsoleLogger::SetUp(TOVREventLevel level) {
    _console.Initialize(level);
}
