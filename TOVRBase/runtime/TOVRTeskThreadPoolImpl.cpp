#include "TOVRTeskThreadPoolImpl.h"

#include "TOVREnvironmentFlag.h"
#include "TOVRTeskKernel.h"
#include "TOVRTeskSetUp.h"
#include "TOVRThreadPoolSupport.h"

#include <deque>
#include <list>
#include <memory>
#include <vector>

namespace {

typedef TOVRSingletonThreadPool::ThreadInitializerCallback_t Hook;

// Hooks, newest at the head. The list never owns its hooks.
class CallbackList {
public:
    void AddNewest(Hook* hook) { _hooks.push_front(hook); }
    // Unlinks the newest entry holding the hook, if any.
    void RemoveNewestOf(Hook* hook) {
        for (auto it = _hooks.begin(); it != _hooks.end(); ++it) {
            if (*it != hook) continue;
            _hooks.erase(it);
            return;
        }
    }
    template <class F>
    void ForEachOldestFirst(F&& f) const {
        for (auto it = _hooks.rbegin(); it != _hooks.rend(); ++it)
            f(*it);
    }
    template <class F>
    void ForEachNewestFirst(F&& f) const {
        for (Hook* hook : _hooks)
            f(hook);
    }

private:
    std::list<Hook*> _hooks;
};

// A worker's id record, held through a kernel thread-local pointer.
struct ThreadLocalIDInfo {
    long long id;
    // The workers that hold an id; the next worker gets the count after its increment.
    static std::atomic<long long> _currentMax;
};
std::atomic<long long> ThreadLocalIDInfo::_currentMax{0};

// In this order at load: the kernel's memory manager, the kernel thread-local id pointer, the
// switch.
TOVRTeskSetUp const g_teskSetUp;
safe_pointer_type<ThreadLocalIDInfo> g_threadIdInfo(nullptr);
bool const g_determinism = TOVRIsEnvironmentFlagOn("KVT_FORCE_MT_DETERMINISM");

// Set by a worker whose job ran out of memory: every later job is skipped until a wait reports
// the failure.
std::atomic<bool> g_outOfMemory{false};
// The highest id the running workers may take: N.
std::atomic<long long> g_idLimit{0};
// Under forced determinism: the jobs handed in since the last wait, in their order. Filled by the
// controlling thread, run by one worker between the kernel's run and sync.
std::deque<TOVRThreadJobRecord> g_deterministicJobs;
TOVRThreadSessionValues g_sessionValues;

// The id hook: always the oldest hook, so that a worker has its id before any other hook runs.
class ThreadLocalIDCallback : public Hook {
public:
    void ThreadBegin() override {
        if (g_threadIdInfo != nullptr) return;
        long long const id = ThreadLocalIDInfo::_currentMax.fetch_add(1) + 1;
        // More workers than N: this one stays at id 0 rather than index past the codes.
        if (id > g_idLimit.load()) {
            ThreadLocalIDInfo::_currentMax.fetch_sub(1);
            return;
        }
        g_threadIdInfo = new ThreadLocalIDInfo{id};
    }
    void ThreadEnd() override {
        ThreadLocalIDInfo* const info = g_threadIdInfo;
        if (info == nullptr) return;
        ThreadLocalIDInfo::_currentMax.fetch_sub(1);
        delete info;
        g_threadIdInfo = nullptr;
    }
};

// Made at load rather than on first use, so that it outlives the pool objects, which end their
// workers (and so run the hooks) when they are destroyed.
class HookList : public CallbackList {
public:
    HookList() { AddNewest(&idHook); }
    ThreadLocalIDCallback idHook;
} g_hooks;

// By thread id, 0..N: the hooks added while the workers ran that a worker has yet to begin. The
// controlling thread changes them only after the kernel's sync; each worker touches its own.
std::vector<std::unique_ptr<CallbackList>> g_pending;

int CurrentThreadId() {
    ThreadLocalIDInfo const* const info = g_threadIdInfo;
    return info == nullptr ? 0 : static_cast<int>(info->id);
}

void BeginPendingHooks(int id) {
    if (id < 1 || static_cast<std::size_t>(id) >= g_pending.size() || !g_pending[id]) return;
    std::unique_ptr<CallbackList> const pending = std::move(g_pending[id]);
    pending->ForEachOldestFirst([](Hook* hook) { hook->ThreadBegin(); });
}

} // namespace

int TOVRTeskKernel_StartWorkerThread() {
    TOVRTeskKernel::StartKernel();
    g_sessionValues.ApplyToCallingThread();
    g_hooks.ForEachOldestFirst([](Hook* hook) { hook->ThreadBegin(); });
    return 1;
}

int TOVRTeskKernel_StopWorkerThread() {
    // The id goes back, and the worker's modeller stops, even when a hook throws: a worker that
    // kept its id would push the ids of the next initialisation beyond N.
    struct Last {
        ~Last() {
            g_hooks.idHook.ThreadEnd();
            TOVRTeskKernel::StopKernel();
        }
    } const last;
    BeginPendingHooks(CurrentThreadId());
    g_hooks.ForEachNewestFirst([](Hook* hook) {
        if (hook != &g_hooks.idHook) hook->ThreadEnd();
    });
    return 1;
}

TOVRTeskThreadPoolImpl::TOVRTeskThreadPoolImpl()
    : _isMTEnabled(false), _isStarted(false), _numThreads(0) {}

TOVRTeskThreadPoolImpl::~TOVRTeskThreadPoolImpl() {
    // The workers may still be inside process(), which needs this object whole.
    if (!_isStarted) return;
    terminate();
    ThreadLocalIDInfo::_currentMax.store(0);
}

void TOVRTeskThreadPoolImpl::Initialize(bool multiThreaded) {
    _isMTEnabled.store(multiThreaded);
    TOVRTeskKernel::StartMainThread();
    try {
        g_sessionValues.ApplyToCallingThread();
        if (TOVRIsEnvironmentFlagOn("KVT_FORCE_NO_TESK_THREADS")) _isMTEnabled.store(false);
        int const count = TOVRConfiguredThreadCount(g_determinism);
        _numThreads.store(count);
        g_pending.clear();
        if (count >= 0) g_pending.resize(static_cast<std::size_t>(count) + 1);
        if (count < 1) _isMTEnabled.store(false);
    } catch (...) {
        // Not initialised after all: the caller's count goes back, and so must the kernel start.
        _isMTEnabled.store(false);
        _numThreads.store(0);
        TOVRTeskKernel::StopMainThread();
        throw;
    }
}

void TOVRTeskThreadPoolImpl::doInitialize() {
    if (!_isMTEnabled.load() || _isStarted) return;
    int const count = _numThreads.load();
    g_idLimit.store(count);
    initialize(count, TOVRTeskKernel_StartWorkerThread, TOVRTeskKernel_StopWorkerThread);
    _uncaughtExceptions.clear();
    _uncaughtExceptions.resize(count + 1);
    // A flag left from before a shutdown would skip every job from now on.
    g_outOfMemory.store(false);
    _isStarted = true;
}

void TOVRTeskThreadPoolImpl::Enqueue(TOVRThreadJob* job, void* argument) {
    if (!_isMTEnabled.load()) return;
    doInitialize();
    if (g_determinism) {
        g_deterministicJobs.push_back(TOVRThreadJobRecord(job, argument));
        return;
    }
    std::unique_ptr<TOVRThreadJobRecord> record(new TOVRThreadJobRecord(job, argument));
    run(record.get());
    record.release(); // the worker's NormalProcess frees it
}

void TOVRTeskThreadPoolImpl::WaitForAllCurrentJobs() {
    if (!_isMTEnabled.load() || !_isStarted) return;
    if (g_determinism) run(nullptr);
    sync();
    if (g_determinism) g_deterministicJobs.clear();
    TOVRPassBackJobFailure(_uncaughtExceptions, g_outOfMemory);
}

void TOVRTeskThreadPoolImpl::process(void* item) {
    if (g_determinism)
        DeterministicProcess();
    else
        NormalProcess(item);
}

void TOVRTeskThreadPoolImpl::NormalProcess(void* item) {
    std::unique_ptr<TOVRThreadJobRecord> const record(static_cast<TOVRThreadJobRecord*>(item));
    // A job skipped after an out-of-memory failure has its record freed all the same.
    if (g_outOfMemory.load()) return;
    RunRecord(record != nullptr ? *record : TOVRThreadJobRecord());
}

void TOVRTeskThreadPoolImpl::DeterministicProcess() {
    TOVRRunInOrder(g_deterministicJobs, [this](TOVRThreadJobRecord const& record) {
        if (!g_outOfMemory.load()) RunRecord(record);
    });
}

void TOVRTeskThreadPoolImpl::RunRecord(TOVRThreadJobRecord const& record) {
    int const id = CurrentThreadId();
    BeginPendingHooks(id);
    TOVRRunJobForThread(record, _uncaughtExceptions, id, g_outOfMemory);
}

int TOVRTeskThreadPoolImpl::GetCurrentThreadID() const {
    return CurrentThreadId();
}

int TOVRTeskThreadPoolImpl::GetThreadCount() const {
    return _numThreads.load();
}

bool TOVRTeskThreadPoolImpl::IsMTEnabled() const {
    return _isMTEnabled.load();
}

int TOVRTeskThreadPoolImpl::GetNumberOfProcessors() const {
    return TOVRNumberOfOnlineProcessors();
}

void TOVRTeskThreadPoolImpl::CacheSessionValues(double position, double fitting) {
    g_sessionValues.Cache(position, fitting);
}

void TOVRTeskThreadPoolImpl::AddInitializerCallback(Hook* hook) {
    // No job may run while the lists change.
    if (_isStarted) sync();
    if (hook == nullptr) return;
    g_hooks.AddNewest(hook);
    if (!_isStarted) return;
    // The running workers begin it before their next job; workers started later through the list.
    for (std::size_t id = 1; id < g_pending.size(); ++id) {
        if (!g_pending[id]) g_pending[id].reset(new CallbackList);
        g_pending[id]->AddNewest(hook);
    }
}

void TOVRTeskThreadPoolImpl::RemoveInitializerCallback(Hook* hook) {
    if (_isStarted) sync();
    if (hook == nullptr) return;
    g_hooks.RemoveNewestOf(hook);
    for (std::size_t id = 1; id < g_pending.size(); ++id) {
        if (g_pending[id]) g_pending[id]->RemoveNewestOf(hook);
    }
}

void TOVRTeskThreadPoolImpl::Shutdown() {
    if (_isStarted) {
        sync();
        terminate();
    }
    // Every worker is gone: the next start hands out ids from 1 again.
    ThreadLocalIDInfo::_currentMax.store(0);
    TOVRTeskKernel::StopMainThread();
    g_pending.clear();
    g_deterministicJobs.clear();
    _numThreads.store(0);
    _isMTEnabled.store(false);
    _isStarted = false;
}
