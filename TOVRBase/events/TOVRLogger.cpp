/*
 * Listens on the process event bus and writes the reports that reach its threshold to one stream.
 * Each set-up form ends in Attach, which stores the stream before registering; the path and FILE*
 * forms first wrap their file in a log file stream and pass through AdoptLogFile. Finalize undoes
 * this in reverse, leaving the bus before the stream is deleted. The static members are shared by
 * all loggers and hold the armed start-up warning and the record of log names.
 */
#include "TOVRLogger.h"

#include "Gk_Exception.h"
#include "TOVMEvent.h"
#include "TOVMEventBus.h"
#include "TOVREnvironment.h"
#include "TOVRFilePath.h"
#include "TOVRLevelVariable.h"
#include "TOVRLogFileStream.h"
#include "TOVRWarningEvent.h"

#include <memory>

bool TOVRLogger::_bWriteInitMessage = false;
char const* TOVRLogger::_pInitMessage = nullptr;
std::set<TOVRString> TOVRLogger::_knownLogFiles;
bool TOVRLogger::_areWeTrackingLogs = false;

namespace {

char const* const g_gen6Warning =
    "KVT was not initialized before TOVQDocument was constructed.  Please use matching calls to "
    "TOVRKvtTeskSystem::Initialize()/TOVRKvtTeskSystem::Shutdown(), "
    "TOVRKvtZmkSystem::Initialize()/TOVRKvtZmkSystem::Shutdown(), or "
    "TOVRKvtParasolidSystem::Initialize()/TOVRKvtParasolidSystem::Shutdown().  Each System class "
    "has a corresponding guard class that guarantees matching Initialize()/Shutdown() calls.";

char const* const g_gen1Warning =
    "TOVQSystem::Initialize() was not called before the TOVQDocument was constructed.  Please use "
    "either the TOVQSystemInitGuard, or matching calls to TOVQSystem::Initialize() and "
    "TOVQSystem::Shutdown().";

} // namespace

TOVRLogger::TOVRLogger()
    : _threshold(TOVREventLevel::None), _stream(nullptr), _file(nullptr), _logFile(nullptr) {}

TOVRLogger::~TOVRLogger() {
    // During destruction this runs the class's own Finalize, not an override, so a subclass with
    // more to release must do so in its own destructor.
    Finalize();
}

void TOVRLogger::HandleEvent(TOVMEvent const& event) {
    // At a threshold of 80 a message of level 50 is dropped and an error of level 80 is written.
    // The stream test covers events that arrive while none is set.
    if (_stream == nullptr || event.GetLevel() < _threshold) return;
    WriteReport(event, _stream);
}

void TOVRLogger::WriteReport(TOVMEvent const& event, TOVROutputStream* stream) const {
    // Bracketing applies only to the log file stream the logger made; any other stream gets the
    // report directly.
    if (_logFile == nullptr || stream != _logFile) {
        event.GetFormattedDescription(stream);
        return;
    }
    // The report goes to the file whole, and before the event's raiser goes on.
    struct Report {
        tovrevents::LogFileStream* file;
        explicit Report(tovrevents::LogFileStream* f) : file(f) { file->BeginReport(); }
        // Ending the report in a destructor closes the bracket even when the event's description
        // throws.
        ~Report() { file->EndReport(); }
    } const report(_logFile);
    event.GetFormattedDescription(stream);
}

void TOVRLogger::Initialize(TOVRFilePath const& path, TOVREventLevel level) {
    // Checked before opening, so that a logger that already logs leaves the file alone.
    if (_stream != nullptr || !path.IsValid()) return;
    std::unique_ptr<tovrevents::LogFileStream> file;
    try {
        file = std::make_unique<tovrevents::LogFileStream>(path);
    } catch (Gk_Exception const&) {
        return;
    }
    AdoptLogFile(file.release(), path.GetPath(), level);
}

void TOVRLogger::Initialize(FILE* file, TOVRString const& name, TOVREventLevel level) {
    if (file == nullptr || _stream != nullptr) return;
    // What the caller wrote through the FILE* comes before the reports.
    std::fflush(file);
    // The FILE* is remembered only once its stream was taken, so Finalize never flushes a file
    // this logger did not adopt.
    if (AdoptLogFile(new tovrevents::LogFileStream(file), name, level)) _file = file;
}

bool TOVRLogger::AdoptLogFile(TOVROutputStream* file, TOVRString const& name,
                              TOVREventLevel level) {
    auto* const made = static_cast<tovrevents::LogFileStream*>(file);
    // Set before the set-up call because Attach may raise the start-up warning at once, and that
    // report must already be treated as one for a log file.
    _logFile = made;
    Initialize(file, name, level);
    // Initialize is virtual and returns nothing, so the kept stream is the only sign of success.
    // On true the logger owns the object; otherwise it is deleted here, exactly once.
    if (_stream == made) return true;
    // A set-up that refused the stream (a subclass's) leaves it to us.
    _logFile = nullptr;
    delete made;
    return false;
}

void TOVRLogger::Initialize(TOVROutputStream* stream, TOVRString const& name,
                            TOVREventLevel level) {
    if (stream == nullptr || _stream != nullptr) return;
    Attach(stream, name, ThresholdFor(level));
}

TOVREventLevel TOVRLogger::ThresholdFor(TOVREventLevel level) const {
    if (level != TOVREventLevel::FromEnvironment) return level;
    // Message is the fallback for an unset or unknown level name.
    return tovrevents::LevelVariable("TOVRLogLevel", TOVREventLevel::Message);
}

void TOVRLogger::Attach(TOVROutputStream* stream, TOVRString const& name,
                        TOVREventLevel threshold) {
    if (_areWeTrackingLogs && name.length() > 0) _knownLogFiles.insert(name);
    _logName = name;
    _threshold = threshold;
    _stream = stream;
    // Registration follows the three assignments, so the first event delivered finds the stream
    // and threshold in place.
    TOVMEventBus::GetEventBus()->AddListener(*this);
    // Raised after registration so that this logger can receive it too. The text passes through
    // "%s", so a percent sign in it is not read as a format.
    if (_bWriteInitMessage && _pInitMessage != nullptr) TOVRWarningEvent::Fire("%s", _pInitMessage);
}

void TOVRLogger::Finalize() {
    _threshold = TOVREventLevel::None;
    // Must precede the deletion below, or the bus could still call a logger whose stream is gone.
    TOVMEventBus::GetEventBus()->RemoveListener(*this);
    if (_stream != nullptr) {
        try {
            _stream->flush();
        } catch (...) {
            // Finalize also runs in the destructor: the log is as complete as the stream allows.
        }
    }
    delete _stream;
    _stream = nullptr;
    _logFile = nullptr;
    // Flushed after the stream is deleted, so that anything its destructor left in the FILE*
    // buffer is included.
    if (_file != nullptr) std::fflush(_file);
    _file = nullptr;
}

void TOVRLogger::LogInitializerNotCalled(bool kernelSystem) {
    _bWriteInitMessage = true;
    _pInitMessage = kernelSystem ? g_gen6Warning : g_gen1Warning;
}

void TOVRLogger::StartTrackingLogFiles() {
    _knownLogFiles.clear();
    _areWeTrackingLogs = true;
}

std::vector<TOVRString> TOVRLogger::StopTrackingLogFiles() {
    _areWeTrackingLogs = false;
    // The set yields each name once, however many loggers used it. The names stay recorded until
    // tracking starts again.
    return std::vector<TOVRString>(_knownLogFiles.begin(), _knownLogFiles.end());
}
