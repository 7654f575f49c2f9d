#include "TOVRStandardThreadPoolImpl.h"

#include "TOVREnvironmentFlag.h"
#include "TOVRStrToNumFormatter.h"
#include "TOVRString.h"
#include "TOVRTeskKernel.h"
#include "TOVRTeskSetUp.h"
#include "TOVRThreadPoolSupport.h"

#include "tovtesk.h"

#include <cstdlib>

namespace {

// In this order at load: the kernel's memory manager, then the switch.
TOVRTeskSetUp const g_teskSetUp;
bool const g_determinism = TOVRIsEnvironmentFlagOn("KVT_FORCE_MT_DETERMINISM");

// Set by a worker whose job ran out of memory: every later job is skipped until a wait reports
// the failure.
std::atomic<bool> g_outOfMemory{false};
// Under forced determinism: the jobs handed in since the last wait, in their order; the
// controlling thread fills and runs it.
std::deque<TOVRThreadJobRecord> g_deterministicJobs;
TOVRThreadSessionValues g_sessionValues;

} // namespace

thread_local int TOVRStandardThreadPoolImpl::_threadId = 0;
int TOVRStandardThreadPoolImpl::_threadSafeCount = 0;
bool TOVRStandardThreadPoolImpl::_isThreadSafetyEnabled = false;

bool GetBoolEnvVar(char const* name) {
    return name != nullptr && TOVRIsEnvironmentFlagOn(name);
}

int GetIntEnvVar(char const* name) {
    char const* const text = name != nullptr ? std::getenv(name) : nullptr;
    if (text == nullptr) return 0;
    return TOVRStrToNumFormatter("C").FormatStrToInt32_t(TOVRString(text));
}

TOVRStandardThreadPoolImpl::TOVRStandardThreadPoolImpl()
    : _stop(false), _isMTEnabled(false), _isStarted(false), _isKernelStarted(false), _numThreads(0),
      _startedWorkers(0), _allStarted(false), _pending(0), _idCounter(0) {}

TOVRStandardThreadPoolImpl::~TOVRStandardThreadPoolImpl() {
    TerminateThreadQueue();
}

void TOVRStandardThreadPoolImpl::SetLocaleAndStartModeller() {
    TOVRTeskKernel::StartMainThread();
    if (!_isThreadSafetyEnabled) {
        thread_safe_region_begin();
        _isThreadSafetyEnabled = true;
    }
    ++_threadSafeCount;
    _isKernelStarted.store(true);
}

void TOVRStandardThreadPoolImpl::ResetLocaleAndStopModeller() {
    if (--_threadSafeCount == 0 && _isThreadSafetyEnabled) {
        thread_safe_region_end();
        _isThreadSafetyEnabled = false;
    }
    TOVRTeskKernel::StopMainThread();
    _isKernelStarted.store(false);
}

void TOVRStandardThreadPoolImpl::Initialize(bool multiThreaded) {
    _isMTEnabled.store(multiThreaded);
    SetLocaleAndStartModeller();
    try {
        g_sessionValues.ApplyToCallingThread();
        if (GetBoolEnvVar("KVT_FORCE_NO_TESK_THREADS")) _isMTEnabled.store(false);
        int const count = TOVRConfiguredThreadCount(g_determinism);
        _numThreads.store(count);
        if (count < 1) _isMTEnabled.store(false);
    } catch (...) {
        // Not initialised after all: the caller's count goes back, and so must the kernel part.
        _isMTEnabled.store(false);
        _numThreads.store(0);
        ResetLocaleAndStopModeller();
        throw;
    }
}

void TOVRStandardThreadPoolImpl::EnqueueJobs(TOVRThreadJob* job, void* argument) {
    if (!_isMTEnabled.load()) return;
    doInitialize();
    if (g_determinism) {
        g_deterministicJobs.push_back(Record(job, argument));
        return;
    }
    {
        std::lock_guard<std::mutex> hold(_queueMutex);
        _jobs.push_back(Record(job, argument));
        ++_pending;
    }
    _queueCondition.notify_one();
}

void TOVRStandardThreadPoolImpl::doInitialize() {
    if (_isStarted || !_isMTEnabled.load()) return;
    int const count = _numThreads.load();
    InitializeThreads(count >= 2 ? static_cast<unsigned long>(count) - 1 : 1);
    _uncaughtExceptions.clear();
    _uncaughtExceptions.resize(count + 1);
    // A flag left from before a shutdown would skip every job from now on.
    g_outOfMemory.store(false);
    _isStarted = true;
}

void TOVRStandardThreadPoolImpl::InitializeThreads(unsigned long n) {
    try {
        _workers.reserve(n);
        for (unsigned long i = 0; i < n; ++i)
            _workers.emplace_back(&TOVRStandardThreadPoolImpl::ThreadRun, this);
    } catch (...) {
        // The workers made so far wait for the others: let them go and stop them, so that none
        // is left waiting, before the error goes on.
        {
            std::lock_guard<std::mutex> hold(_startMutex);
            _allStarted.store(true);
        }
        _startCondition.notify_all();
        {
            std::lock_guard<std::mutex> hold(_queueMutex);
            _stop.store(true);
        }
        _queueCondition.notify_all();
        JoinWorkers();
        throw;
    }
    std::unique_lock<std::mutex> hold(_startMutex);
    _startCondition.wait(hold, [&] { return _startedWorkers.load() == n; });
    _allStarted.store(true);
    _startCondition.notify_all();
}

void TOVRStandardThreadPoolImpl::ThreadRun() {
    {
        std::lock_guard<std::mutex> hold(_modellerMutex);
        api_start_modeller(0);
    }
    AssignUniqueThreadIds();
    g_sessionValues.ApplyToCallingThread();
    {
        // No worker takes a job before every worker has started its modeller.
        std::unique_lock<std::mutex> hold(_startMutex);
        ++_startedWorkers;
        _startCondition.notify_all();
        _startCondition.wait(hold, [this] { return _allStarted.load(); });
    }
    for (;;) {
        Record record;
        {
            std::unique_lock<std::mutex> hold(_queueMutex);
            _queueCondition.wait(hold, [this] { return _stop.load() || !_jobs.empty(); });
            // A stop lets the queue run empty first.
            if (_jobs.empty()) break;
            record = _jobs.front();
            _jobs.pop_front();
        }
        NormalProcess(&record);
        std::lock_guard<std::mutex> hold(_queueMutex);
        if (--_pending == 0 && _jobs.empty()) _doneCondition.notify_all();
    }
    std::lock_guard<std::mutex> hold(_modellerMutex);
    api_stop_modeller();
}

void TOVRStandardThreadPoolImpl::AssignUniqueThreadIds() {
    // One id per worker made, and the counter starts again whenever the workers are joined: ids
    // stay within 1..N.
    std::lock_guard<std::mutex> hold(_idMutex);
    _threadId = ++_idCounter;
}

void TOVRStandardThreadPoolImpl::WaitForAllCurrentJobs() {
    if (!_isMTEnabled.load() || !_isStarted) return;
    if (g_determinism) {
        TOVRRunInOrder(g_deterministicJobs, [](Record const& record) {
            if (record.first != nullptr) record.first->Run(record.second);
        });
    }
    WaitForAllTasks();
    TOVRPassBackJobFailure(_uncaughtExceptions, g_outOfMemory);
}

void TOVRStandardThreadPoolImpl::WaitForAllTasks() {
    std::unique_lock<std::mutex> hold(_queueMutex);
    _doneCondition.wait(hold, [this] { return _jobs.empty() && _pending.load() == 0; });
}

void TOVRStandardThreadPoolImpl::TerminateThreadQueue() {
    {
        std::lock_guard<std::mutex> hold(_queueMutex);
        _stop.store(true);
    }
    _queueCondition.notify_all();
    JoinWorkers();
    _numThreads.store(0);
    _isMTEnabled.store(false);
    _isStarted = false;
}

void TOVRStandardThreadPoolImpl::JoinWorkers() {
    for (std::thread& worker : _workers)
        worker.join();
    _workers.clear();
    _stop.store(false);
    _idCounter.store(0);
    _startedWorkers.store(0);
    _allStarted.store(false);
}

void TOVRStandardThreadPoolImpl::Shutdown() {
    WaitForAllTasks();
    TerminateThreadQueue();
    g_deterministicJobs.clear();
    ResetLocaleAndStopModeller();
}

int TOVRStandardThreadPoolImpl::GetCurrentThreadID() const {
    return _threadId;
}

int TOVRStandardThreadPoolImpl::GetThreadCount() const {
    return _numThreads.load();
}

bool TOVRStandardThreadPoolImpl::IsMTEnabled() const {
    return _isMTEnabled.load();
}

bool TOVRStandardThreadPoolImpl::IsReadyForUse() {
    return _isKernelStarted.load();
}

int TOVRStandardThreadPoolImpl::GetNumberOfProcessors() const {
    return TOVRNumberOfOnlineProcessors();
}

void TOVRStandardThreadPoolImpl::CacheSessionValues(double position, double fitting) {
    g_sessionValues.Cache(position, fitting);
}

void TOVRStandardThreadPoolImpl::process(void* record) {
    if (g_outOfMemory.load()) return;
    if (g_determinism)
        DeterministicProcess();
    else
        NormalProcess(record);
}

void TOVRStandardThreadPoolImpl::NormalProcess(void* record) {
    if (record == nullptr) return;
    TOVRRunJobForThread(*static_cast<Record const*>(record), _uncaughtExceptions,
                        GetCurrentThreadID(), g_outOfMemory);
}

void TOVRStandardThreadPoolImpl::DeterministicProcess() {
    TOVRRunInOrder(g_deterministicJobs, [this](Record const& record) {
        TOVRRunJobForThread(record, _uncaughtExceptions, GetCurrentThreadID(), g_outOfMemory);
    });
}
