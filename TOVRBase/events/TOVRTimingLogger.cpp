#include "TOVRTimingLogger.h"

#include "TOVMEvent.h"
#include "TOVMEventBus.h"
#include "TOVMTaskEvent.h"
#include "TOVRBasePerformanceMonitor.h"
#include "TOVREnvironment.h"
#include "TOVRInfo.h"
#include "TOVRPair.h"
#include "TOVRPerfTrackerStatus.h"
#include "TOVRResult.h"
#include "TOVRStringAsciiCharUtil.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>

struct TOVRTimingLogger::StartRecord {
    TOVRString identifier;
    long time;
    unsigned long clock;
    double kernel;
    double user;
};

TOVRTimingLogger TOVRTimingLogger::_timer;
TOVRBasePerformanceMonitor* TOVRTimingLogger::_pMonitor = nullptr;
bool TOVRTimingLogger::_detailedTaskInfo = false;

namespace {

constexpr char const* kTimingOn = "Task Timing On";
// Above this, the processor clock (which wraps and counts only this process's work) gives way
// to the wall clock.
constexpr double kWallClockThreshold = 600.0;

// The identifier as narrow US-ASCII for "%s".
class Ascii {
public:
    explicit Ascii(TOVRString const& text) : _ascii(text, true, '*') {}
    char const* get() const {
        char const* const text = _ascii;
        return text != nullptr ? text : "";
    }

private:
    TOVRStringAsciiCharUtil _ascii;
};

bool IsOneOf(TOVRString const& identifier, wchar_t const* a, wchar_t const* b) {
    return identifier == TOVRString(a) || identifier == TOVRString(b);
}

} // namespace

TOVRTimingLogger::TOVRTimingLogger() : _registered(false), _statistics(12, true) {
    _detailedTaskInfo = false;
}

TOVRTimingLogger::~TOVRTimingLogger() {
    try {
        Finalize();
    } catch (...) {
        std::terminate();
    }
    _pMonitor = nullptr;
    DropPendingStarts();
}

void TOVRTimingLogger::Initialize() {
    if (_registered) return;
    TOVRInfo::Printf("%s", kTimingOn);
    TOVMEventBus::GetEventBus()->AddListener(*this);
    _registered = true;
}

void TOVRTimingLogger::SetUp() {
    bool timing = false;
    if (!TOVREnvironment::GetVariable(TOVRString(L"TOVRTaskTiming"), timing).IsSuccess() || !timing)
        return;
    TOVRPerfTrackerStatus::instance.SetPerfTracking(true);
    bool detailed = false;
    if (TOVREnvironment::GetVariable(TOVRString(L"TOVRTaskInfoDetailed"), detailed).IsSuccess())
        _detailedTaskInfo = detailed;
    _timer.Initialize();
}

void TOVRTimingLogger::Stop() {
    if (!TOVRPerfTrackerStatus::instance.IsPerfTracking()) return;
    _timer.Finalize();
    TOVRBasePerformanceMonitor::Instance();
    TOVRBasePerformanceMonitor::Clear();
}

void TOVRTimingLogger::HandleEvent(TOVMEvent const& event) {
    if (!event.IsTimed()) return;
    // Timed events are task events; the library's own and the common library's are.
    TOVMTaskEvent const* const task = dynamic_cast<TOVMTaskEvent const*>(&event);
    if (task == nullptr) return;
    char* identifierText = nullptr;
    TOVRResult read = task->GetTaskIdentifier(identifierText);
    if (identifierText == nullptr) return;
    if (std::strcmp(identifierText, "Repair") == 0) return;
    long time = 0;
    unsigned long clock = 0;
    read &= TOVRResult(event.GetTime(time));
    read &= TOVRResult(event.GetClock(clock));
    if (!read.IsSuccess()) return;
    TOVRString const identifier(identifierText, nullptr);
    switch (task->GetKind()) {
    case 0:
        HandleStart(identifier, time, clock);
        break;
    case 1:
        HandleEnd(identifier, time, clock);
        break;
    default:
        break;
    }
}

void TOVRTimingLogger::HandleStart(TOVRString const& identifier, long time, unsigned long clock) {
    if (_detailedTaskInfo)
        TOVRInfo::Printf("***************************%s Started***************************",
                         Ascii(identifier).get());
    StartRecord* const record = new StartRecord{identifier, time, clock, 0.0, 0.0};
    _pendingStarts.Push(record);
    double kernel = 0.0;
    double user = 0.0;
    if (_pMonitor != nullptr && _pMonitor->QueryProcessTimes(kernel, user).IsSuccess()) {
        record->kernel = kernel;
        record->user = user;
    }
}

void TOVRTimingLogger::HandleEnd(TOVRString const& identifier, long time, unsigned long clock) {
    if (_detailedTaskInfo)
        TOVRInfo::Printf("***************************%s Ending***************************",
                         Ascii(identifier).get());
    StartRecord* start = nullptr;
    while (!_pendingStarts.IsEmpty()) {
        StartRecord* const top = static_cast<StartRecord*>(_pendingStarts.Pop());
        if (top->identifier == identifier) {
            start = top;
            break;
        }
        delete top;
    }
    if (start == nullptr) return;

    double const wall =
        std::difftime(static_cast<std::time_t>(time), static_cast<std::time_t>(start->time));
    double const elapsed =
        wall > kWallClockThreshold ? wall : static_cast<double>(clock - start->clock) / 1000000.0;

    TOVRTaskOccurenceInfo info;
    // A conversion and a translation keep only their last run.
    if (!IsOneOf(identifier, L"Conversion", L"Translation")) _statistics.Get(identifier, info);
    info.count += 1;
    info.elapsed += elapsed;

    char seconds[64] = "";
    if (_detailedTaskInfo) {
        std::snprintf(seconds, sizeof seconds, "%10.4f seconds.", elapsed);
        TOVRInfo::Printf("%50s = %s ", Ascii(identifier + TOVRString(L" Elapsed Time")).get(),
                         seconds);
    }
    if (_pMonitor != nullptr) {
        double kernel = 0.0;
        double user = 0.0;
        if (_pMonitor->QueryProcessTimes(kernel, user).IsSuccess()) {
            kernel -= start->kernel;
            user -= start->user;
            if (_detailedTaskInfo) {
                TOVRInfo::Printf("%50s = %10.4f seconds",
                                 Ascii(identifier + TOVRString(L" Kernel Time")).get(), kernel);
                TOVRInfo::Printf("%50s = %10.4f seconds",
                                 Ascii(identifier + TOVRString(L" User Time")).get(), user);
                TOVRInfo::Printf("%50s = %10.4f seconds",
                                 Ascii(identifier + TOVRString(L" CPU Time")).get(), kernel + user);
            }
            info.kernel += kernel;
            info.user += user;
        }
        if (_detailedTaskInfo) {
            TOVRInfo::Printf("================ Start Task Performance Info ================");
            _pMonitor->PrintStatistics();
            TOVRInfo::Printf("================= End Task Performance Info =================");
        }
    }
    _statistics.Put(identifier, info);
    delete start;
}

void TOVRTimingLogger::Finalize() {
    if (!_registered) {
        TOVMEventBus::GetEventBus()->RemoveListener(*this);
        return;
    }
    TOVRResult query = TOVR_S_SUCCESS;
    double kernel = 0.0;
    double user = 0.0;
    if (_pMonitor != nullptr) {
        TOVRInfo::Printf("================ Start Memory Performance Summary ================");
        _pMonitor->PrintStatistics();
        TOVRInfo::Printf("================= End Memory Performance Summary =================");
        TOVRInfo::Printf("================ Start Timing Performance Summary ================");
        query = _pMonitor->QueryProcessTimes(kernel, user);
        if (query.IsSuccess())
            TOVRInfo::Printf("%50s = %10.4f seconds", "Process total CPU Time", kernel + user);
    }
    if (_statistics.Count() > 0) {
        TOVRInfo::Printf("                # task = elapsed(s), kernel(s), user(s), "
                         "cpu=kernel+user(s), #calls ");
        TOVRInfo::Printf("                #        elapsed= wall clock time");
        TOVRInfo::Printf("                #        kernel = system calls time");
        TOVRInfo::Printf("                #        user   = user code time");
        TOVRInfo::Printf("                #        cpu    = actual cpu time");
        TOVRHashMap<TOVRString, TOVRTaskOccurenceInfo>::Iterator_t rows(_statistics);
        TOVRPair<TOVRString, TOVRTaskOccurenceInfo> row;
        while (rows.GetNext(row)) {
            TOVRTaskOccurenceInfo const& info = row.second;
            double const k = query.IsSuccess() ? info.kernel : 0.0;
            double const u = query.IsSuccess() ? info.user : 0.0;
            TOVRInfo::Printf("%50s = %10.4f %10.4f %10.4f %10.4f %8dx", Ascii(row.first).get(),
                             info.elapsed, k, u, k + u, info.count);
        }
    }
    TOVRInfo::Printf("================= End Timing Performance Summary =================");
    TOVMEventBus::GetEventBus()->RemoveListener(*this);
    _registered = false;
}

bool TOVRTimingLogger::GetStatistics(TOVRString const& identifier,
                                     TOVRTaskOccurenceInfo& info) const {
    return _statistics.Get(identifier, info);
}

int TOVRTimingLogger::GetPendingCount() {
    return _pendingStarts.Size();
}

void TOVRTimingLogger::DropPendingStarts() {
    while (!_pendingStarts.IsEmpty())
        delete static_cast<StartRecord*>(_pendingStarts.Pop());
}
