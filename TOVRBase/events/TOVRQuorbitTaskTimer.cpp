#include "TOVRQuorbitTaskTimer.h"

#include "TOVREnvironment.h"
#include "TOVRReportFile.h"
#include "TOVRString.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

std::int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::uint32_t ReturnMagicNumber() {
    return 0xDEADBEEFu;
}

// The lock and the marker are constant-initialised and trivially destroyed, so timers that end
// while the statics go, or after, still find them: they see the marker cleared and add nothing.
std::mutex g_timersLock;
std::atomic<std::uint32_t> g_staticLifetimeMarker{0};

// The process-wide timer table, in the order of this file: built first, destroyed last.
std::unordered_map<std::string, TOVRTimingData> g_myTimers;

struct StaticInitGuard {
    StaticInitGuard() { g_staticLifetimeMarker.store(ReturnMagicNumber()); }
    ~StaticInitGuard() {
        std::lock_guard<std::mutex> const guard(g_timersLock);
        g_staticLifetimeMarker.store(0);
    }
};
StaticInitGuard const g_staticInitGuard;

bool ReadPerformanceSwitch() {
    bool on = false;
    return TOVREnvironment::GetVariable(TOVRString(L"KVT_GET_PERFORMANCE_RESULTS"), on)
               .IsSuccess() &&
           on;
}

bool const g_getPerformanceResults = ReadPerformanceSwitch();
std::int64_t const g_runStart = g_getPerformanceResults ? SteadyNanoseconds() : 0;

// A variable's value, or null when it is unset or empty.
char const* Variable(char const* name) {
    char const* const value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::string VariableOrEmpty(char const* name) {
    char const* const value = Variable(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Distinct for the processes of one test run: 1 to 60,000, from a seed of the system's random
// device.
int RandomSuffix() {
    unsigned seed = 0;
    try {
        std::random_device device("/dev/urandom");
        seed = device();
    } catch (...) {
        seed = static_cast<unsigned>(SteadyNanoseconds()) ^ static_cast<unsigned>(getpid());
    }
    std::mt19937 engine(seed);
    return std::uniform_int_distribution<int>(1, 60000)(engine);
}

std::string ProcessAndSuffix() {
    return std::to_string(getpid()) + "_" + std::to_string(RandomSuffix()) + ".txt";
}

void MakeDirectoryIfMissing(std::string const& directory) {
    struct stat status;
    if (stat(directory.c_str(), &status) != 0) mkdir(directory.c_str(), 0777);
}

bool TimerTableIsEmpty() {
    std::lock_guard<std::mutex> const guard(g_timersLock);
    return g_staticLifetimeMarker.load() != ReturnMagicNumber() || g_myTimers.empty();
}

// The task-timer report.
void WriteTimerReport() {
    if (TimerTableIsEmpty()) return;
    char const* const override = Variable("KVT_ACTIVE_DIR_OVERRIDE");
    std::string const directory = override != nullptr ? override : "TimerTasks";
    MakeDirectoryIfMissing(directory);
    std::ostringstream report;
    for (char const* name : {"RZT_LOG_NAME", "WMB_RZT_IN", "QC_TEST_NAME"}) {
        if (char const* value = Variable(name)) report << name << ": " << value << '\n';
    }
    TOVRQuorbitTaskTimer::PrintTimers(report);
    tovrevents::WriteReportFile(directory + "/" + ProcessAndSuffix(), report.str(), false);
}

// The whole-run time file. The names of the QC harness hold backslashes, which are no separator
// here: they are used as they stand.
void WriteRunTimeFile() {
    if (!g_getPerformanceResults) return;
    double const elapsed = static_cast<double>(SteadyNanoseconds() - g_runStart) / 1e9;
    std::string name;
    if (Variable("RZT_LOG_NAME") != nullptr) {
        name = VariableOrEmpty("WMB_RZT_OUT") + VariableOrEmpty("WMB_RZT_SLASH") +
               VariableOrEmpty("RZT_LOG_NAME");
    } else if (char const* test = Variable("QC_TEST_NAME")) {
        char const* const testingDir = Variable("QC_TESTING_DIR");
        std::string const directory = testingDir != nullptr
                                          ? std::string(testingDir) + "\\timerFiles"
                                          : std::string("c:") + "\\" + "qc" + "\\" + "timerFiles";
        MakeDirectoryIfMissing(directory);
        name = directory + "\\" + test;
    } else {
        return;
    }
    std::ostringstream line;
    line << "Time Taken for Translation:" << elapsed << '\n';
    tovrevents::WriteReportFile(name + ".timer." + ProcessAndSuffix(), line.str(), true);
}

// Destroyed in the reverse order of their construction: the task-timer report is written
// first, then the whole-run time file.
struct PerformanceMetrics {
    ~PerformanceMetrics() {
        try {
            WriteRunTimeFile();
        } catch (...) {
        }
    }
};
struct OnUnload {
    ~OnUnload() {
        try {
            WriteTimerReport();
        } catch (...) {
        }
    }
};
PerformanceMetrics const g_performanceMetrics;
OnUnload const g_onUnload;

// So that the report is written even when nothing else is timed.
bool ForceOneTimer() {
    if (std::getenv("KVT_FORCE_ONE_TIMER") != nullptr)
        TOVRQuorbitTaskTimer const timer("ForceOneEvent");
    return true;
}
bool const g_forcedOneTimer = ForceOneTimer();

} // namespace

TOVRQuorbitTaskTimer::TOVRQuorbitTaskTimer(std::string const& name)
    : _start(SteadyNanoseconds()), _end(0), _name(name) {}

TOVRQuorbitTaskTimer::~TOVRQuorbitTaskTimer() {
    _end = SteadyNanoseconds();
    try {
        std::lock_guard<std::mutex> const guard(g_timersLock);
        if (g_staticLifetimeMarker.load() != ReturnMagicNumber()) return;
        TOVRTimingData& data = g_myTimers[_name];
        data.total += static_cast<double>(_end - _start) / 1000000000.0;
        ++data.count;
    } catch (...) {
        // Out of memory for a new name: the time is not recorded.
    }
}

void TOVRQuorbitTaskTimer::PrintTimers(std::ostream& out) {
    std::lock_guard<std::mutex> const guard(g_timersLock);
    if (g_staticLifetimeMarker.load() != ReturnMagicNumber()) return;
    for (auto const& entry : g_myTimers) {
        TOVRTimingData const& data = entry.second;
        out << "Total " << entry.first << " : " << data.total << std::endl;
        out << "Count " << entry.first << " : " << data.count << std::endl;
        out << "Avg " << entry.first << " : " << data.total / static_cast<double>(data.count)
            << std::endl;
    }
}
