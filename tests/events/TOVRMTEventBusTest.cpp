// The multi-thread event bus over real pool jobs: the kernel pool with three workers.
#include "TOVRMTEventBus.h"
#include "../runtime/ThreadPoolTestSupport.h"
#include "TOVMStartTaskEvent.h"
#include "TOVRChildProcess.h"
#include "TOVRConversionStageEvent.h"
#include "TOVREndTaskEvent.h"
#include "TOVREventRecorder.h"
#include "TOVRLogger.h"
#include "TOVRMessageEvent.h"
#include "TOVROutputStream.h"
#include "TOVRSingletonThreadPool.h"
#include "TOVRStartTranslateRepairEvent.h"
#include "TOVRStringOutputStream.h"
#include "TOVRTimingLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using tovrtest::FunctionJob;
using tovrtest::JobBarrier;
using tovrtest::LockedEventRecorder;
using tovrtest::ThreadCountSetting;

// The cases count on pool ids 1 to 3 for these workers and on id 0 for a thread the pool did not
// start. Expected sizes are derived from this constant, but the literal ids 1 and 2 in the
// ordering case are not.
constexpr int kWorkers = 3;

// Both refusal texts are compared whole, with the level prefix and the closing newline as they
// appear in a delivered report or a log.
char const* const kAddRefused =
    "Error : LOGIC ERROR: AddListener called during multi-threaded processing. All event "
    "listener registration should occur during single-threaded execution.\n";
char const* const kRemoveRefused =
    "Error : LOGIC ERROR: RemoveListener called during multi-threaded processing. All event "
    "listener registration should occur during single-threaded execution.\n";

// Every case: three workers (of the kernel pool unless chosen otherwise at load; the standard
// pool needs a thread count of four for them) and the library's bus as the process bus.
class MTEventBus : public testing::Test {
protected:
    void SetUp() override {
        int const count =
            TOVRSingletonThreadPool::IsTeskThreadpoolBeingUsed() ? kWorkers : kWorkers + 1;
        ThreadCountSetting const threads(std::to_string(count));
        TOVRSingletonThreadPool::Initialize(true);
        ASSERT_EQ(TOVRSingletonThreadPool::GetThreadCount(), count);
        // The cases raise through the static Fire calls and inspect _eventBus directly, which only
        // fits together when both are the same object.
        ASSERT_EQ(TOVRMTEventBus::GetEventBus(), &TOVRMTEventBus::_eventBus);
    }
    // A case that stops at a failed ASSERT may leave the bus queueing, so the mode goes back
    // before the pool ends. For a case that already switched back, the second switch changes
    // nothing.
    void TearDown() override {
        TOVRMTEventBus::SetSingleThreadedMode();
        TOVRSingletonThreadPool::Shutdown();
    }

public:
    // Runs one job on each worker with its pool id and waits for all of them.
    static void OnEachWorker(std::function<void(int)> const& work) {
        // The barrier holds each job until all three have arrived, so one fast worker cannot take
        // two of them. That is what makes each id from 1 to 3 turn up exactly once per call.
        JobBarrier barrier(kWorkers);
        // One job object is queued three times, so work runs on three threads at once and has to
        // cope with that. Whatever it shares between ids needs an atomic or a lock.
        FunctionJob job([&](void*) {
            barrier.ArriveAndWait();
            work(TOVRSingletonThreadPool::GetCurrentThreadID());
        });
        for (int i = 0; i < kWorkers; ++i)
            TOVRSingletonThreadPool::Enqueue(&job, nullptr);
        // The job and the barrier live on this stack frame, and the job refers to both the barrier
        // and work. Returning before the jobs are done would leave the workers with dangling
        // references.
        TOVRSingletonThreadPool::WaitForAllCurrentJobs();
        // A timeout means the three jobs were not all running together, so the ids can't be relied
        // on. The ASSERT leaves only this helper; the calling case carries on, marked as failed.
        ASSERT_FALSE(barrier.TimedOut());
    }

    // Keeps the text of each recorded pair and drops its first half, in the order of delivery.
    static std::vector<std::string> Reports(LockedEventRecorder& recorder) {
        std::vector<std::string> reports;
        for (auto const& event : recorder.Events())
            reports.push_back(event.second);
        return reports;
    }
};

TEST_F(MTEventBus, OutsideASectionEventsAreDeliveredAtOnce) {
    LockedEventRecorder recorder;
    // There is no mode switch between raising and checking, so the event must have reached the
    // recorder by the time Fire returns.
    TOVRMessageEvent::Fire("now");
    EXPECT_EQ(Reports(recorder), std::vector<std::string>{"Message : now\n"});
    EXPECT_FALSE(TOVRMTEventBus::_eventBus.IsParallel());
}

// The raise order is thread 2, thread 0, thread 1. Emptying the queues one after another by id
// would give second, third, first, so the expected list only comes out if the merge orders events
// across queues.
TEST_F(MTEventBus, QueuedEventsAreDeliveredInRaiseOrderWhateverTheirQueues) {
    LockedEventRecorder recorder;
    TOVRMTEventBus::SetParallelMode();
    // Goes 0, 1, 2: worker 2 raises and sets 1, the outside thread raises and sets 2, then worker
    // 1 raises. Each step is set after its Fire returns, so the three raises cannot overlap.
    std::atomic<int> turn{0};
    auto waitFor = [&turn](int t) {
        while (turn.load() != t)
            std::this_thread::yield();
    };
    std::thread main([&] {
        // A thread the pool did not start: queue 0.
        waitFor(1);
        TOVRMessageEvent::Fire("second, thread 0");
        turn = 2;
    });
    // Worker 3 raises nothing, but its job still has to run, because the barrier waits for three
    // arrivals.
    OnEachWorker([&](int id) {
        if (id == 2) {
            TOVRMessageEvent::Fire("first, thread 2");
            turn = 1;
        } else if (id == 1) {
            waitFor(2);
            TOVRMessageEvent::Fire("third, thread 1");
        }
    });
    // The outside thread must be finished before the recorder is checked and the mode is switched,
    // so that no raise is still under way.
    main.join();
    // All three events have been raised by now, yet the listener has seen none: during a section
    // they are only queued.
    EXPECT_TRUE(recorder.Events().empty());
    TOVRMTEventBus::SetSingleThreadedMode();
    EXPECT_EQ(Reports(recorder), (std::vector<std::string>{"Message : first, thread 2\n",
                                                           "Message : second, thread 0\n",
                                                           "Message : third, thread 1\n"}));
    TOVRMessageEvent::Fire("after");
    // Three events from the merge plus this one, which is delivered directly again.
    EXPECT_EQ(recorder.Events().size(), 4u);
}

// Two threads of id 0 raise at the same time as the workers; each keeps its order and nothing
// is lost.
void RaiseFromManyThreads() {
    LockedEventRecorder recorder;
    constexpr int kEach = 2000;
    TOVRMTEventBus::SetParallelMode();
    // The outside threads start before the workers get their jobs and are joined after them, so
    // both groups can raise during the same section.
    std::vector<std::thread> outside;
    for (int t = 0; t < 2; ++t)
        outside.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                TOVRMessageEvent::Fire("outside%d %d", t, i);
        });
    MTEventBus::OnEachWorker([](int id) {
        for (int i = 0; i < kEach; ++i)
            TOVRMessageEvent::Fire("worker%d %d", id, i);
    });
    for (std::thread& thread : outside)
        thread.join();
    TOVRMTEventBus::SetSingleThreadedMode();
    std::vector<std::string> const reports = MTEventBus::Reports(recorder);
    // Five sources of 2000 events each make 10000 reports; a lost or doubled event shows up here
    // before the order is looked at.
    ASSERT_EQ(reports.size(), static_cast<size_t>((kWorkers + 2) * kEach));
    std::map<std::string, int> next;
    for (std::string const& report : reports) {
        // The prefix "Message : " is 10 characters long, so the source name starts at index 10. In
        // "Message : worker2 17" the next space is at index 17, which gives the source "worker2"
        // and the number 17; stoi stops at the newline.
        std::size_t const space = report.find(' ', 10);
        std::string const source = report.substr(10, space - 10);
        int const index = std::stoi(report.substr(space + 1));
        // A source seen for the first time gets 0 from the map, which is the number its loop
        // starts with. Sources may interleave freely; only the sequence within one source is
        // checked.
        EXPECT_EQ(index, next[source]) << source;
        // Continuing from the number just seen, not from the expected one, keeps a single gap from
        // failing every later report of that source.
        next[source] = index + 1;
    }
    EXPECT_EQ(next.size(), static_cast<size_t>(kWorkers + 2));
}

TEST_F(MTEventBus, ManyThreadsKeepTheirOwnOrderAndLoseNothing) {
    RaiseFromManyThreads();
}

TEST_F(MTEventBus, ManyThreadsOverTheStandardPool) {
    // The kind of pool is chosen at load, so the setting needs a new process to take effect. There
    // the fixture asks for a thread count of four, which again gives three workers.
    TOVR_RUN_IN_CHILD({{"TOVKVT_USE_TESK_THREADS", "false"}});
    ASSERT_FALSE(TOVRSingletonThreadPool::IsTeskThreadpoolBeingUsed());
    RaiseFromManyThreads();
}

TEST_F(MTEventBus, AListenerCannotBeAddedDuringASection) {
    TOVRLogger logger;
    // The logger has to be listening before the section starts, since the refusal reaches it as an
    // event. At level Error it leaves out the plain message fired later, so the log can be
    // compared with the refusal alone.
    logger.Initialize(new TOVRStringOutputStream, TOVRString(L"log"), TOVREventLevel::Error);
    TOVREventRecorder late;
    // The recorder registered itself before the section; take it off, add it back inside.
    TOVRMTEventBus::GetEventBus()->RemoveListener(late);
    TOVRMTEventBus::SetParallelMode();
    // The refusal shows in two ways: the call returns false at once, and the error text is queued
    // like other events and reaches the log at the switch back.
    EXPECT_FALSE(TOVRMTEventBus::GetEventBus()->AddListener(late));
    TOVRMTEventBus::SetSingleThreadedMode();
    TOVRMessageEvent::Fire("not for the refused listener");
    EXPECT_EQ(late.Count(), 0u);
    EXPECT_EQ(
        std::string(static_cast<TOVRStringOutputStream*>(logger.GetOutputStream())->contents()),
        kAddRefused);
}

// Removes itself from a parallel section's delivery by going away.
class CountingListener : public TOVMEventListener {
public:
    // Only counts; registering and removing are left to the code that uses it. Both cases here
    // expect the count to stay at zero.
    void HandleEvent(TOVMEvent const&) override { ++calls; }
    int calls = 0;
};

TEST_F(MTEventBus, AListenerRemovedDuringASectionIsNeverCalledAgain) {
    LockedEventRecorder recorder;
    CountingListener removed;
    ASSERT_TRUE(TOVRMTEventBus::GetEventBus()->AddListener(removed));
    TOVRMTEventBus::SetParallelMode();
    OnEachWorker([](int id) { TOVRMessageEvent::Fire("before %d", id); });
    // Unlike a refused addition, this returns true and takes effect, although the error text is
    // raised as well.
    EXPECT_TRUE(TOVRMTEventBus::GetEventBus()->RemoveListener(removed));
    OnEachWorker([](int id) { TOVRMessageEvent::Fire("after %d", id); });
    TOVRMTEventBus::SetSingleThreadedMode();
    // Zero covers the "before" events too: they were queued while the listener was still
    // registered, but delivery comes after its removal.
    EXPECT_EQ(removed.calls, 0);
    std::vector<std::string> const reports = Reports(recorder);
    // Three "before" events, one error and three "after" events make seven. OnEachWorker waits for
    // its jobs, so the first group fills indexes 0 to 2 and the error lands at index 3, which is
    // kWorkers.
    ASSERT_EQ(reports.size(), 2u * kWorkers + 1);
    EXPECT_EQ(reports[kWorkers], kRemoveRefused);
}

TEST_F(MTEventBus, ASecondParallelSwitchDeliversWhatWasQueued) {
    LockedEventRecorder recorder;
    TOVRMTEventBus::SetParallelMode();
    OnEachWorker([](int id) { TOVRMessageEvent::Fire("first section %d", id); });
    TOVRMTEventBus::SetParallelMode();
    // The repeated switch has delivered the first three events, and the bus is still queueing
    // afterwards. The second section therefore brings the total to six only at the final switch.
    EXPECT_EQ(recorder.Events().size(), static_cast<size_t>(kWorkers));
    EXPECT_TRUE(TOVRMTEventBus::_eventBus.IsParallel());
    OnEachWorker([](int id) { TOVRMessageEvent::Fire("second section %d", id); });
    TOVRMTEventBus::SetSingleThreadedMode();
    EXPECT_EQ(recorder.Events().size(), 2u * kWorkers);
}

TEST_F(MTEventBus, SingleThreadedSwitchWithoutASectionChangesNothing) {
    LockedEventRecorder recorder;
    TOVRMTEventBus::SetSingleThreadedMode();
    EXPECT_EQ(TOVMEventBus::GetEventBus(), &TOVRMTEventBus::_eventBus);
    TOVRMessageEvent::Fire("at once");
    EXPECT_EQ(recorder.Events().size(), 1u);
}

// Records the time and clock of every event it is given.
class StampRecorder : public TOVMEventListener {
public:
    StampRecorder() { TOVMEventBus::GetEventBus()->AddListener(*this); }
    // The bus is given a reference to this object, so it has to come off before the object goes.
    ~StampRecorder() override { TOVMEventBus::GetEventBus()->RemoveListener(*this); }
    void HandleEvent(TOVMEvent const& event) override {
        long time = 0;
        unsigned long clock = 0;
        event.GetTime(time);
        event.GetClock(clock);
        stamps.push_back({time, clock});
    }
    std::vector<std::pair<long, unsigned long>> stamps;
};

TEST_F(MTEventBus, TimedEventsAreStampedWhenQueuedAndOthersKeepTheirStamps) {
    StampRecorder recorder;
    TOVRMTEventBus::SetParallelMode();
    // Both events get the same early stamps, time 5 and clock 7. After the merge the task event
    // must show new values and the message the old ones, which tells restamping apart from merely
    // passing stamps on.
    std::unique_ptr<TOVMEvent> task(
        new TOVMStartTaskEvent("task", "Task", TOVREventLevel::Message));
    task->SetTime(5);
    task->SetClock(7);
    std::unique_ptr<TOVMEvent> message(new TOVRMessageEvent("text"));
    message->SetTime(5);
    message->SetClock(7);
    // Taken before the events are raised, so a stamp made at queueing cannot be earlier. It counts
    // whole seconds and may well be equal, hence the GE check below.
    long const before = static_cast<long>(std::time(nullptr));
    // A clock reading that cannot be 7 ticks of processor time any more.
    double volatile spin = 0;
    // The volatile variable keeps the compiler from dropping the loop, which is there only to use
    // up processor time.
    for (int i = 0; i < 3000000; ++i)
        spin = spin + 1;
    TOVMEventBus::Fire(std::move(task));
    TOVMEventBus::Fire(std::move(message));
    TOVRMTEventBus::SetSingleThreadedMode();
    ASSERT_EQ(recorder.stamps.size(), 2u);
    EXPECT_GE(recorder.stamps[0].first, before);
    EXPECT_GT(recorder.stamps[0].second, 7u);
    EXPECT_EQ(recorder.stamps[1].first, 5);
    EXPECT_EQ(recorder.stamps[1].second, 7u);
}

TEST_F(MTEventBus, EmptyPointersDoNothing) {
    LockedEventRecorder recorder;
    // An empty pointer is tried on the direct path first, then during a section through
    // EnqueueEvent and Send. The check after the switch also covers the merge, which would meet an
    // empty entry if one had been queued.
    TOVRMTEventBus::_eventBus.Send(std::unique_ptr<TOVMEvent>());
    TOVRMTEventBus::SetParallelMode();
    TOVRMTEventBus::_eventBus.EnqueueEvent(std::unique_ptr<TOVMEvent>());
    TOVRMTEventBus::_eventBus.Send(std::unique_ptr<TOVMEvent>());
    TOVRMTEventBus::SetSingleThreadedMode();
    EXPECT_TRUE(recorder.Events().empty());
}

// Raises one more event while the merge delivers the first.
class EchoListener : public TOVMEventListener {
public:
    EchoListener() { TOVMEventBus::GetEventBus()->AddListener(*this); }
    ~EchoListener() override { TOVMEventBus::GetEventBus()->RemoveListener(*this); }
    void HandleEvent(TOVMEvent const& event) override {
        seen.push_back(EventReport(event));
        // Only the first event triggers the extra raise. Without this condition the echo would
        // raise another echo, and the merge would keep finding new events.
        if (seen.size() == 1) {
            TOVRMessageEvent::Fire("echo");
            // Refused during the merge as well, and reported in the same merge.
            TOVMEventBus::GetEventBus()->AddListener(other);
        }
    }
    std::vector<std::string> seen;
    CountingListener other;
};

TEST_F(MTEventBus, EventsRaisedDuringTheMergeAreDeliveredInTheSameMerge) {
    EchoListener listener;
    TOVRMTEventBus::SetParallelMode();
    TOVRMessageEvent::Fire("one");
    TOVRMessageEvent::Fire("two");
    TOVRMTEventBus::SetSingleThreadedMode();
    // "two" was already queued when "one" was delivered, so it comes before the echo. The refusal
    // was raised after the echo and comes last.
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"Message : one\n", "Message : two\n",
                                                       "Message : echo\n", kAddRefused}));
    EXPECT_EQ(listener.other.calls, 0);
}

TEST_F(MTEventBus, TheTimingLoggerMeasuresTheTasksOfASectionAfterIt) {
    TOVRTimingLogger logger;
    logger.Initialize();
    TOVRMTEventBus::SetParallelMode();
    std::mutex oneTaskAtATime;
    OnEachWorker([&](int id) {
        char name[32];
        // The same name goes into the start and the end event, and it is the key by which the
        // statistics are looked up later.
        std::snprintf(name, sizeof name, "Worker %d", id);
        for (int i = 0; i < 50; ++i) {
            // Each start and its end are raised one after the other, so that they meet in the
            // merge whatever the other workers raise.
            std::lock_guard<std::mutex> const hold(oneTaskAtATime);
            TOVMEventBus::Fire(std::unique_ptr<TOVMEvent>(
                new TOVMStartTaskEvent(name, name, TOVREventLevel::Message)));
            TOVMEventBus::Fire(std::unique_ptr<TOVMEvent>(new TOVREndTaskEvent(
                TOVRResult(TOVR_S_SUCCESS), name, name, TOVREventLevel::Message, true)));
        }
    });
    // All 150 starts and ends have been raised, but the logger sees nothing until the merge, so no
    // task is pending yet.
    EXPECT_EQ(logger.GetPendingCount(), 0);
    TOVRMTEventBus::SetSingleThreadedMode();
    for (int id = 1; id <= kWorkers; ++id) {
        TOVRTaskOccurenceInfo info;
        std::string const name = "Worker " + std::to_string(id);
        ASSERT_TRUE(logger.GetStatistics(TOVRString(name.c_str(), nullptr), info)) << name;
        EXPECT_EQ(info.count, 50);
        // The tasks do no work between start and end, so a measured time of zero is valid.
        EXPECT_GE(info.elapsed, 0.0);
    }
    EXPECT_EQ(logger.GetPendingCount(), 0);
    logger.Finalize();
}

TEST_F(MTEventBus, RepairAndStageEventsCarryTheRaisingThreadAndTheirOwnTexts) {
    LockedEventRecorder recorder;
    TOVRMTEventBus::SetParallelMode();
    std::atomic<int> stageThreads{0};
    OnEachWorker([&](int id) {
        // The raiser's texts are gone before the event is delivered.
        std::string type = "FACE", representation = "BREP";
        // The number passed is ten times the id, so each report can be checked against its raiser:
        // worker 2 gives "BREP FACE[20] {2}".
        TOVRStartTranslateRepairEvent::Fire(type.c_str(), representation.c_str(), id * 10);
        // Overwrites the characters with the same length, so an event that had kept only the
        // pointer would report x's or y's instead of its texts.
        type.assign(type.size(), 'x');
        representation.assign(representation.size(), 'y');
        // This event is built but not raised; the thread id is read straight from it. That is why
        // only the three repair reports are expected.
        TOVRConversionStageEvent const stage("stage", 1, 0.5, false, false);
        if (stage.GetThreadID() == id) ++stageThreads;
    });
    TOVRMTEventBus::SetSingleThreadedMode();
    EXPECT_EQ(stageThreads.load(), kWorkers);
    std::vector<std::string> reports = Reports(recorder);
    // The workers raise in no fixed order, so the reports are sorted before they are compared.
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<std::string>{"BREP FACE[10] {1}\n", "BREP FACE[20] {2}\n",
                                                 "BREP FACE[30] {3}\n"}));
}

// The host's order: its loggers are set up on the common library's bus before any parallel
// section has made the library's bus the process bus. Each case runs in a process of its own, in
// which no section has run yet.
class MTEventBusAfterLoggers : public testing::Test {
protected:
    // Collects what a logger writes.
    class TextStream : public TOVROutputStream {
    public:
        // Holds only a reference to the text, so the string must outlive the stream. The cases
        // declare it before the logger for that reason.
        explicit TextStream(std::string& text) : TOVROutputStream(nullptr), _text(text) {}
        int write(char const* bytes, int n) override {
            _text.append(bytes, static_cast<std::size_t>(n));
            return n;
        }
        void flush() override {}
        void close() override {}

    private:
        std::string& _text;
    };

    // This fixture has no SetUp, so each case decides when the pool starts and can set up its
    // logger first.
    static void StartPool() {
        int const count =
            TOVRSingletonThreadPool::IsTeskThreadpoolBeingUsed() ? kWorkers : kWorkers + 1;
        ThreadCountSetting const threads(std::to_string(count));
        TOVRSingletonThreadPool::Initialize(true);
        ASSERT_EQ(TOVRSingletonThreadPool::GetThreadCount(), count);
    }

    // Runs one whole section. When it returns, the three messages have been raised and the switch
    // back has delivered them.
    static void Section(char const* name) {
        TOVRMTEventBus::SetParallelMode();
        MTEventBus::OnEachWorker([name](int id) { TOVRMessageEvent::Fire("%s %d", name, id); });
        TOVRMTEventBus::SetSingleThreadedMode();
    }

    // The workers raise side by side: their lines in order of their ids.
    static std::string SortedLines(std::string const& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Each piece keeps its newline, so "b\na\n" becomes "a\nb\n". An empty text gives no
        // lines.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end + 1 - start));
        std::sort(lines.begin(), lines.end());
        std::string sorted;
        for (std::string const& line : lines)
            sorted += line;
        // Text after the last newline is put at the end unsorted, so an incomplete line still
        // makes a comparison fail instead of vanishing.
        return sorted + text.substr(start);
    }

    static std::string SectionLog(char const* name) {
        std::string log;
        // Ids in rising order match the sorted log only while they have one digit; as text, 10
        // would sort before 2.
        for (int id = 1; id <= kWorkers; ++id)
            log += "Message : " + std::string(name) + " " + std::to_string(id) + "\n";
        return log;
    }

    // Also runs after the case that never starts the pool.
    void TearDown() override { TOVRSingletonThreadPool::Shutdown(); }
};

TEST_F(MTEventBusAfterLoggers, ALoggerKeepsLoggingThroughSectionsAndIsRemovedFromEveryBus) {
    TOVR_RUN_IN_CHILD({});
    // The case means something only if the logger is added to a different bus from the one the
    // section brings in.
    ASSERT_NE(TOVMEventBus::GetEventBus(), &TOVRMTEventBus::_eventBus) << "no section ran yet";
    std::string log;
    TOVRLogger logger;
    logger.Initialize(new TextStream(log), TOVRString("host"), TOVREventLevel::Message);
    StartPool();
    Section("first");
    EXPECT_EQ(TOVMEventBus::GetEventBus(), &TOVRMTEventBus::_eventBus);
    EXPECT_EQ(SortedLines(log), SectionLog("first"));
    log.clear();
    TOVRMessageEvent::Fire("between");
    EXPECT_EQ(log, "Message : between\n");
    log.clear();
    Section("second");
    EXPECT_EQ(SortedLines(log), SectionLog("second"));
    log.clear();

    // Finalize takes it off the bus it is on now, which is not the one it was added to.
    logger.Finalize();
    // Raised on the library's bus, and the next message on the original one. The single check at
    // the end therefore shows that the logger is gone from both.
    TOVRMessageEvent::Fire("after Finalize");
    TOVMEventBus::UseOriginalBus(); // what the library's bus does at its teardown
    TOVRMessageEvent::Fire("after the teardown");
    EXPECT_EQ(log, "");
}

TEST_F(MTEventBusAfterLoggers, ALoggerDestroyedBeforeTheTeardownIsNeverCalled) {
    TOVR_RUN_IN_CHILD({});
    ASSERT_NE(TOVMEventBus::GetEventBus(), &TOVRMTEventBus::_eventBus) << "no section ran yet";
    std::string log;
    auto logger = std::make_unique<TOVRLogger>();
    logger->Initialize(new TextStream(log), TOVRString("host"), TOVREventLevel::Message);
    StartPool();
    Section("section");
    EXPECT_EQ(SortedLines(log), SectionLog("section"));
    log.clear();
    // Destroyed without a call to Finalize. If the original bus still held the logger, the next
    // Fire would call an object that no longer exists.
    logger.reset();
    TOVMEventBus::UseOriginalBus(); // what the library's bus does at its teardown
    TOVRMessageEvent::Fire("for nobody");
    // Nothing reached the destroyed logger's stream, which outlives it here.
    EXPECT_EQ(log, "");
}

// A listener set up first survives the teardown of a library's bus: it receives what the
// process raises afterwards.
TEST_F(MTEventBusAfterLoggers, ALoggerSetUpFirstOutlivesABusThatGoes) {
    TOVR_RUN_IN_CHILD({});
    std::string log;
    TOVRLogger logger;
    logger.Initialize(new TextStream(log), TOVRString("host"), TOVREventLevel::Message);
    TOVMEventBus* const original = TOVMEventBus::GetEventBus();
    {
        // A separate bus, not _eventBus, whose scope ends before the checks below. The logger was
        // added before it existed, so the first logged line shows that listeners are carried over
        // to it, and the second that they still work once it is gone.
        TOVRMTEventBus bus;
        bus.Initialize();
        TOVRMessageEvent::Fire("on the library's bus");
    }
    EXPECT_EQ(TOVMEventBus::GetEventBus(), original);
    TOVRMessageEvent::Fire("after it went");
    EXPECT_EQ(log, "Message : on the library's bus\nMessage : after it went\n");
}

} // namespace
