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
#include <typeinfo>

struct TOVRTimingLogger::TaskName {
    std::string text;
    TOVRString identifier;
    // The first name of this identifier, which holds its statistics: two texts may convert to
    // one identifier.
    TaskName* canonical = nullptr;
    // "Conversion" and "Translation" keep only their last run.
    bool lastRunOnly = false;
    bool measured = false;
    bool changed = false;
    TOVRTaskOccurenceInfo statistics;
};

struct TOVRTimingLogger::StartRecord {
    TaskName* name;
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

} // namespace

TOVRTimingLogger::TOVRTimingLogger()
    : _registered(false), _statistics(12, true), _lastName(nullptr), _statisticsChanged(false) {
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
    for (StartRecord* record : _freeRecords)
        delete record;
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
    TOVMTaskEvent const* const task = AsTaskEvent(event);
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
    int const kind = task->GetKind();
    if (kind != 0 && kind != 1) return;
    TaskName* const name = NameOf(identifierText);
    if (kind == 0)
        HandleStart(*name, time, clock);
    else
        HandleEnd(*name, time, clock);
}

TOVMTaskEvent const* TOVRTimingLogger::AsTaskEvent(TOVMEvent const& event) {
    // The cast is the same for every event of one class: it is made once per class seen last.
    std::type_info const* const type = &typeid(event);
    for (CastOfType const& known : _casts) {
        if (known.type != type) continue;
        if (!known.isTask) return nullptr;
        return reinterpret_cast<TOVMTaskEvent const*>(reinterpret_cast<char const*>(&event) +
                                                      known.offset);
    }
    TOVMTaskEvent const* const task = dynamic_cast<TOVMTaskEvent const*>(&event);
    CastOfType& slot = _casts[_nextCast];
    _nextCast = (_nextCast + 1) % kKnownCasts;
    slot.type = type;
    slot.isTask = task != nullptr;
    slot.offset = task != nullptr
                      ? reinterpret_cast<char const*>(task) - reinterpret_cast<char const*>(&event)
                      : 0;
    return task;
}

TOVRTimingLogger::TaskName* TOVRTimingLogger::NameOf(char const* text) {
    if (_lastName != nullptr && _lastName->text == text) return _lastName;
    auto const found = _namesByText.find(std::string_view(text));
    if (found != _namesByText.end()) return _lastName = found->second;
    std::unique_ptr<TaskName> name(new TaskName);
    name->text = text;
    name->identifier = TOVRString(text, nullptr);
    name->canonical = name.get();
    for (std::unique_ptr<TaskName> const& other : _names) {
        if (other->canonical == other.get() && other->identifier == name->identifier) {
            name->canonical = other.get();
            break;
        }
    }
    static TOVRString const conversion(L"Conversion");
    static TOVRString const translation(L"Translation");
    name->lastRunOnly = name->identifier == conversion || name->identifier == translation;
    TaskName* const made = name.get();
    _names.push_back(std::move(name));
    _namesByText.emplace(std::string_view(made->text), made);
    return _lastName = made;
}

void TOVRTimingLogger::HandleStart(TaskName& name, long time, unsigned long clock) {
    if (_detailedTaskInfo)
        TOVRInfo::Printf("***************************%s Started***************************",
                         Ascii(name.identifier).get());
    StartRecord* record = nullptr;
    if (!_freeRecords.empty()) {
        record = _freeRecords.back();
        _freeRecords.pop_back();
    } else {
        record = new StartRecord;
    }
    *record = StartRecord{name.canonical, time, clock, 0.0, 0.0};
    _pendingStarts.Push(record);
    double kernel = 0.0;
    double user = 0.0;
    if (_pMonitor != nullptr && _pMonitor->QueryProcessTimes(kernel, user).IsSuccess()) {
        record->kernel = kernel;
        record->user = user;
    }
}

void TOVRTimingLogger::HandleEnd(TaskName& name, long time, unsigned long clock) {
    TOVRString const& identifier = name.identifier;
    if (_detailedTaskInfo)
        TOVRInfo::Printf("***************************%s Ending***************************",
                         Ascii(identifier).get());
    TaskName* const task = name.canonical;
    StartRecord* start = nullptr;
    while (!_pendingStarts.IsEmpty()) {
        StartRecord* const top = static_cast<StartRecord*>(_pendingStarts.Pop());
        if (top->name == task) {
            start = top;
            break;
        }
        _freeRecords.push_back(top);
    }
    if (start == nullptr) return;

    // difftime of two whole-second times, without the call.
    double const wall = static_cast<double>(time) - static_cast<double>(start->time);
    double const elapsed =
        wall > kWallClockThreshold ? wall : static_cast<double>(clock - start->clock) / 1000000.0;

    TOVRTaskOccurenceInfo info;
    if (!task->lastRunOnly) info = task->statistics;
    info.count += 1;
    info.elapsed += elapsed;

    if (_detailedTaskInfo) {
        char seconds[64];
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
    task->statistics = info;
    // The map learns of a new identifier at once, so that it keeps the order of first
    // measurement; later changes wait until it is read.
    if (!task->measured) {
        task->measured = true;
        _statistics.Put(task->identifier, info);
    } else {
        task->changed = true;
        _statisticsChanged = true;
    }
    _freeRecords.push_back(start);
}

void TOVRTimingLogger::StoreStatistics() const {
    if (!_statisticsChanged) return;
    for (std::unique_ptr<TaskName> const& name : _names) {
        if (!name->changed) continue;
        _statistics.Put(name->identifier, name->statistics);
        name->changed = false;
    }
    _statisticsChanged = false;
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
    StoreStatistics();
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
    StoreStatistics();
    return _statistics.Get(identifier, info);
}

int TOVRTimingLogger::GetPendingCount() {
    return _pendingStarts.Size();
}

void TOVRTimingLogger::DropPendingStarts() {
    while (!_pendingStarts.IsEmpty())
        delete static_cast<StartRecord*>(_pendingStarts.Pop());
}
