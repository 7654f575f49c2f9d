/*
 * Feeds start and end task events to the timing logger and checks the statistics it keeps and the
 * messages it prints. Most tests call HandleEvent directly with times and clocks set by hand, so
 * the expected durations are exact; others register the logger and let events reach it over the
 * bus. A start waits as pending until an end with the same identifier closes it, and finalising a
 * registered logger prints the summary. The monitor pointer, the detail switch and the
 * process-wide logger are static, so the fixtures reset them after each test.
 */
#include "TOVRTimingLogger.h"
#include "LoggerTestSupport.h"
#include "TOVMStartTaskEvent.h"
#include "TOVRBasePerformanceMonitor.h"
#include "TOVREndTaskEvent.h"
#include "TOVREndTranslationTaskEvent.h"
#include "TOVREventRecorder.h"
#include "TOVRMessageEvent.h"
#include "TOVRPerfTrackerStatus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using tovrtest::ScopedVariable;

// A task event with the time and clock of the test's choosing.
template <class Event>
void Stamp(Event& event, long time, unsigned long clock) {
    // Time counts whole seconds and clock counts millionths of a second in the values the tests
    // expect: clocks 0 and 2500000 give 2.5 seconds.
    event.SetTime(time);
    event.SetClock(clock);
}

// Passes the event straight to the logger, so it works on one that was not initialised. The id
// serves as both name and identifier.
void Start(TOVRTimingLogger& logger, char const* id, long time = 1000, unsigned long clock = 0) {
    TOVMStartTaskEvent event(id, id, TOVREventLevel::Message);
    Stamp(event, time, clock);
    logger.HandleEvent(event);
}

void End(TOVRTimingLogger& logger, char const* id, long time = 1000, unsigned long clock = 0) {
    TOVREndTaskEvent event(TOVRResult(TOVR_S_SUCCESS), id, id, TOVREventLevel::Message, true);
    Stamp(event, time, clock);
    logger.HandleEvent(event);
}

TOVRTaskOccurenceInfo Statistics(TOVRTimingLogger const& logger, wchar_t const* id) {
    TOVRTaskOccurenceInfo info;
    // A marker for "no such task": GetStatistics is expected to leave info alone when it finds
    // nothing, so a count of -1 comes back to the caller.
    info.count = -1;
    logger.GetStatistics(TOVRString(id), info);
    return info;
}

// The texts of the message events raised while it lives.
class Messages : public TOVREventRecorder {
public:
    // Keeps only message events that carry the header and strips the header and the closing
    // newline, so that the result can be compared with the plain lines. Other events seen by the
    // recorder, such as task events, are passed over.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < Count(); ++i) {
            std::string report = Report(i);
            // Searching backwards from position 0 can match only at the start, which makes rfind a
            // prefix test.
            if (Name(i) != "TOVRMessageEvent" || report.rfind("Message : ", 0) != 0) continue;
            // 10 is the length of "Message : ".
            report = report.substr(10);
            if (!report.empty() && report.back() == '\n') report.pop_back();
            texts.push_back(report);
        }
        return texts;
    }
};

// Builds a summary line in the layout expected of the logger: the name right-aligned in 50
// columns, then four times with four decimals and the call count. The cpu column is the sum of
// kernel and user.
std::string Row(char const* id, double elapsed, double kernel, double user, int count) {
    char text[256];
    std::snprintf(text, sizeof text, "%50s = %10.4f %10.4f %10.4f %10.4f %8dx", id, elapsed, kernel,
                  user, kernel + user, count);
    return text;
}

std::vector<std::string> const kSummaryHeader = {
    "                # task = elapsed(s), kernel(s), user(s), cpu=kernel+user(s), #calls ",
    "                #        elapsed= wall clock time",
    "                #        kernel = system calls time",
    "                #        user   = user code time",
    "                #        cpu    = actual cpu time",
};
std::string const kSummaryEnd =
    "================= End Timing Performance Summary =================";

// Appends the summary table of the rows to lines.
void AddSummary(std::vector<std::string>& lines, std::vector<std::string> const& rows) {
    lines.insert(lines.end(), kSummaryHeader.begin(), kSummaryHeader.end());
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.push_back(kSummaryEnd);
}

TEST(TimingLogger, AnEndClosesItsStartAndDropsTheStartsAboveIt) {
    TOVRTimingLogger logger;
    Start(logger, "A", 1000, 0);
    Start(logger, "B", 1000, 100);
    // Closes A with 2500000 - 0 clock units, which is 2.5 seconds. B was started later and is
    // still open, so it is dropped without leaving statistics.
    End(logger, "A", 1001, 2500000);
    EXPECT_EQ(logger.GetPendingCount(), 0);
    TOVRTaskOccurenceInfo const a = Statistics(logger, L"A");
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(a.elapsed, 2.5);
    EXPECT_EQ(Statistics(logger, L"B").count, -1);
}

TEST(TimingLogger, AnEndWithoutItsStartIsIgnoredAndDropsThePendingStarts) {
    TOVRTimingLogger logger;
    End(logger, "A");
    Start(logger, "A");
    Start(logger, "B");
    // No pending start matches C, yet the search discards A and B. The end of A below therefore
    // finds nothing to close and records no run.
    End(logger, "C");
    EXPECT_EQ(logger.GetPendingCount(), 0);
    EXPECT_EQ(Statistics(logger, L"C").count, -1);
    End(logger, "A");
    EXPECT_EQ(Statistics(logger, L"A").count, -1);
}

// The runs last 1 and 3 seconds by the clock. "Read File" adds them up to 4.0 over two calls,
// while the other two tasks keep only the latest run: one call of 3.0.
TEST(TimingLogger, RunsAccumulateExceptConversionAndTranslation) {
    TOVRTimingLogger logger;
    for (unsigned long ticks : {1000000ul, 3000000ul}) {
        for (char const* id : {"Read File", "Translation", "Conversion"}) {
            Start(logger, id, 50, 0);
            End(logger, id, 52, ticks);
        }
    }
    TOVRTaskOccurenceInfo const read = Statistics(logger, L"Read File");
    EXPECT_EQ(read.count, 2);
    EXPECT_EQ(read.elapsed, 4.0);
    for (wchar_t const* id : {L"Translation", L"Conversion"}) {
        TOVRTaskOccurenceInfo const last = Statistics(logger, id);
        EXPECT_EQ(last.count, 1);
        EXPECT_EQ(last.elapsed, 3.0);
    }
}

// Reads after each run, expecting 0.5, 1.0 and 1.5 seconds, so a total kept from an earlier read
// and not renewed would be noticed.
TEST(TimingLogger, StatisticsReadBetweenRunsAreCurrent) {
    TOVRTimingLogger logger;
    for (int run = 1; run <= 3; ++run) {
        Start(logger, "Read File", 0, 0);
        End(logger, "Read File", 0, 500000);
        TOVRTaskOccurenceInfo const read = Statistics(logger, L"Read File");
        EXPECT_EQ(read.count, run);
        EXPECT_EQ(read.elapsed, 0.5 * run);
    }
}

TEST(TimingLogger, TextsThatConvertToOneIdentifierAreOneTask) {
    // Two invalid bytes that the default code page reads as the same substitute.
    if (!(TOVRString("A\xff", nullptr) == TOVRString("A\xfe", nullptr)))
        GTEST_SKIP() << "the default code page keeps the two bytes apart";
    TOVRTimingLogger logger;
    // Start and end carry different bytes and still have to meet, so matching must go by the
    // converted identifier and not by the raw text. The second round swaps the bytes and must land
    // in the same entry.
    Start(logger, "A\xff", 0, 0);
    End(logger, "A\xfe", 0, 1000000);
    TOVRTaskOccurenceInfo info;
    ASSERT_TRUE(logger.GetStatistics(TOVRString("A\xff", nullptr), info));
    EXPECT_EQ(info.count, 1);
    Start(logger, "A\xfe", 0, 0);
    End(logger, "A\xff", 0, 1000000);
    ASSERT_TRUE(logger.GetStatistics(TOVRString("A\xfe", nullptr), info));
    EXPECT_EQ(info.count, 2);
}

// Both tasks differ by 5000000 clock units, or 5 seconds. At 700 seconds of wall time the clock is
// disregarded and 700.0 is reported; at 599 seconds the clock still decides.
TEST(TimingLogger, LongTasksAreMeasuredByTheWallClock) {
    TOVRTimingLogger logger;
    Start(logger, "Long", 10000, 0);
    End(logger, "Long", 10700, 5000000);
    Start(logger, "Short", 10000, 0);
    End(logger, "Short", 10599, 5000000);
    EXPECT_EQ(Statistics(logger, L"Long").elapsed, 700.0);
    EXPECT_EQ(Statistics(logger, L"Short").elapsed, 5.0);
}

TEST(TimingLogger, RepairUntimedAndOtherKindsAreIgnored) {
    TOVRTimingLogger logger;
    // A start with this identifier must not become pending.
    Start(logger, "Repair");
    EXPECT_EQ(logger.GetPendingCount(), 0);
    TOVRMessageEvent const message("not timed");
    logger.HandleEvent(message);
    // A task event of a third kind.
    struct Midway : TOVMTaskEvent {
        Midway() : TOVMTaskEvent("m", "M", TOVREventLevel::Message) {}
        int GetKind() const override { return 2; }
    } const midway;
    logger.HandleEvent(midway);
    // A timed event that is no task event, seen twice.
    struct TimedMessage : TOVMEvent {
        TimedMessage() : TOVMEvent("timed", TOVREventLevel::Message) {}
        // Being timed is not enough: the logger must also find out that this is no task event
        // before it looks for an identifier or a kind.
        bool IsTimed() const override { return true; }
    } const timed;
    logger.HandleEvent(timed);
    logger.HandleEvent(timed);
    // A task event without identifier.
    TOVMStartTaskEvent const anonymous("name", nullptr, TOVREventLevel::Message);
    logger.HandleEvent(anonymous);
    // Covers all the events above: had any of them been taken for a start, it would still be
    // pending.
    EXPECT_EQ(logger.GetPendingCount(), 0);
}

TEST(TimingLogger, PendingStartsAreFreedWithTheLogger) {
    // Under the address sanitizer a start record left behind is a leak.
    TOVRTimingLogger logger;
    for (char const* id : {"A", "B", "C"})
        Start(logger, id);
    // The three starts get no end, so it is left to the logger's destructor to free them.
    EXPECT_EQ(logger.GetPendingCount(), 3);
}

TEST(TimingLogger, SummaryWithoutMonitorShowsNoKernelOrUserTime) {
    // Declared outside the block so that it also records whatever the logger's destructor prints.
    Messages messages;
    {
        TOVRTimingLogger logger;
        logger.Initialize();
        // A second call must not register or announce again; a single "Task Timing On" is expected
        // below.
        logger.Initialize();
        Start(logger, "Read File", 0, 0);
        End(logger, "Read File", 1, 1500000);
        logger.Finalize();
        EXPECT_FALSE(logger.IsRegistered());
        // Finalised once: neither a second call nor the destructor prints again.
        logger.Finalize();
    }
    std::vector<std::string> expected = {"Task Timing On"};
    // With no monitor set, the kernel, user and cpu columns are zero while the elapsed time is
    // still measured.
    AddSummary(expected, {Row("Read File", 1.5, 0, 0, 1)});
    EXPECT_EQ(messages.Texts(), expected);
}

TEST(TimingLogger, FinalizePrintsOnlyWhenRegistered) {
    Messages messages;
    {
        TOVRTimingLogger never;
        never.Finalize();
    }
    EXPECT_TRUE(messages.Texts().empty());
    {
        TOVRTimingLogger empty;
        // Finalize is not called here: the destructor does it, which is why the closing line is
        // expected. With no task recorded, the header lines are left out.
        empty.Initialize();
    }
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Task Timing On", kSummaryEnd}));
}

TEST(TimingLogger, RegisteredLoggerMeasuresTheEventsOfTheBus) {
    TOVRTimingLogger logger;
    logger.Initialize();
    // This end comes before any start and must be ignored. Only the pair formed by the next two
    // events counts, which gives one call.
    TOVREndTranslationTaskEvent::Fire(TOVRResult(TOVR_S_SUCCESS), false);
    // The bus takes the event as a unique_ptr, so ownership passes to it with the call.
    TOVMEventBus::GetEventBus()->Send(std::unique_ptr<TOVMEvent>(
        new TOVMStartTaskEvent("Translation", "Translation", TOVREventLevel::Message)));
    TOVREndTranslationTaskEvent::Fire(TOVRResult(TOVR_S_SUCCESS), false);
    EXPECT_EQ(Statistics(logger, L"Translation").count, 1);
    logger.Finalize();
}

// A monitor whose process times grow by one second of kernel and two of user time per query.
class SteppingMonitor : public TOVRBasePerformanceMonitor {
public:
    // Each successful query moves kernel by 1 and user by 2, so a task that is queried once at its
    // start and once at its end shows exactly those differences. A failing query leaves both
    // outputs and the counter untouched.
    TOVRResult QueryProcessTimes(double& kernel, double& user) override {
        if (!answers) return TOVR_E_FAILURE;
        ++queries;
        kernel = 1.0 * queries;
        user = 2.0 * queries;
        return TOVR_S_SUCCESS;
    }
    TOVRResult PrintStatistics() override {
        // Leaves a recognisable line in the recorded messages, which shows where the logger calls
        // this method.
        TOVRMessageEvent::Fire("statistics");
        return TOVR_S_SUCCESS;
    }
    bool answers = true;
    int queries = 0;
};

class TimingLoggerMonitor : public testing::Test {
protected:
    void TearDown() override {
        // The monitor is a member of the fixture and dies with it, so the static pointer must not
        // outlive the test.
        TOVRTimingLogger::_pMonitor = nullptr;
        TOVRTimingLogger::_detailedTaskInfo = false;
    }
    SteppingMonitor monitor;
};

TEST_F(TimingLoggerMonitor, DetailedTraceAndSummaryWithMonitorTimes) {
    Messages messages;
    {
        TOVRTimingLogger logger;
        TOVRTimingLogger::_pMonitor = &monitor;
        TOVRTimingLogger::_detailedTaskInfo = true;
        logger.Initialize();
        Start(logger, "Read File", 0, 0);    // query 1: 1, 2
        End(logger, "Read File", 1, 250000); // query 2: 2, 4
        logger.Finalize();                   // query 3: 3, 6
    }
    // The destructor forgets the monitor.
    EXPECT_EQ(TOVRTimingLogger::_pMonitor, nullptr);
    // The full output in order: the trace of the one task, then the summaries printed by Finalize.
    // "statistics" is expected twice, once after the task and once in the memory summary.
    std::vector<std::string> expected = {
        "Task Timing On",
        "***************************Read File Started***************************",
        "***************************Read File Ending***************************",
    };
    char line[256];
    // 250000 clock units are 0.25 seconds. The wall time differs by a whole second here and is not
    // used.
    std::snprintf(line, sizeof line, "%50s = %s ", "Read File Elapsed Time", "    0.2500 seconds.");
    expected.push_back(line);
    // Differences between the first two queries: kernel 2 - 1 = 1, user 4 - 2 = 2, and CPU is
    // their sum, 3.
    for (auto const& [what, value] : std::vector<std::pair<char const*, double>>{
             {"Kernel", 1.0}, {"User", 2.0}, {"CPU", 3.0}}) {
        std::snprintf(line, sizeof line, "%50s = %10.4f seconds",
                      (std::string("Read File ") + what + " Time").c_str(), value);
        expected.push_back(line);
    }
    expected.push_back("================ Start Task Performance Info ================");
    expected.push_back("statistics");
    expected.push_back("================= End Task Performance Info =================");
    expected.push_back("================ Start Memory Performance Summary ================");
    expected.push_back("statistics");
    expected.push_back("================= End Memory Performance Summary =================");
    expected.push_back("================ Start Timing Performance Summary ================");
    // The process total is taken from the third query as it stands, not as a difference: 3 + 6 =
    // 9.
    std::snprintf(line, sizeof line, "%50s = %10.4f seconds", "Process total CPU Time", 9.0);
    expected.push_back(line);
    AddSummary(expected, {Row("Read File", 0.25, 1.0, 2.0, 1)});
    EXPECT_EQ(messages.Texts(), expected);
}

TEST_F(TimingLoggerMonitor, AFailingFinalQueryShowsZeroesInEveryRow) {
    Messages messages;
    TOVRTimingLogger logger;
    TOVRTimingLogger::_pMonitor = &monitor;
    logger.Initialize();
    Start(logger, "A", 0, 0);
    End(logger, "A", 0, 1000000);
    // Shows that the task did get a kernel time of its own, so the zero in the final row comes
    // from the failed query and not from a missing measurement.
    EXPECT_EQ(Statistics(logger, L"A").kernel, 1.0);
    monitor.answers = false;
    logger.Finalize();
    std::vector<std::string> const texts = messages.Texts();
    // Guards the unsigned subtraction below, which would wrap around with fewer than two texts.
    ASSERT_GE(texts.size(), 2u);
    // The last text is the closing line, so the one before it is the task's row. Its elapsed time
    // stays at 1.0 although kernel and user are shown as zero.
    EXPECT_EQ(texts[texts.size() - 2], Row("A", 1.0, 0, 0, 1));
}

class TimingSetUp : public testing::Test {
protected:
    void TearDown() override {
        // The process-wide logger is static and would otherwise stay registered during the tests
        // that follow.
        TOVRTimingLogger::Stop();
        TOVRPerfTrackerStatus::instance.SetPerfTracking(false);
        TOVRTimingLogger::_detailedTaskInfo = false;
    }
    // The members are made before the test body and destroyed after TearDown. A ScopedVariable for
    // the same name inside a test is nested within them and ends first.
    ScopedVariable timing{"TOVRTaskTiming", nullptr};
    ScopedVariable detailed{"TOVRTaskInfoDetailed", nullptr};
};

TEST_F(TimingSetUp, WithoutTheSwitchNothingHappens) {
    TOVRPerfTrackerStatus::instance.SetPerfTracking(false);
    // The cast gives all three elements one type; a bare nullptr beside string literals would keep
    // the list's element type from being deduced.
    for (char const* value : {static_cast<char const*>(nullptr), "no", "maybe"}) {
        ScopedVariable const set("TOVRTaskTiming", value);
        Messages messages;
        TOVRTimingLogger::SetUp();
        TOVREndTaskEvent::Fire(TOVRResult(TOVR_S_SUCCESS), "S", "S", TOVREventLevel::Message,
                               false);
        // Count takes in events of every kind, unlike Texts, so the end event fired above must not
        // have reached the recorder either while tracking is off.
        EXPECT_EQ(messages.Count(), 0u);
        EXPECT_FALSE(TOVRPerfTrackerStatus::instance.IsPerfTracking());
        EXPECT_FALSE(TOVRTimingLogger::_timer.IsRegistered());
    }
}

TEST_F(TimingSetUp, TheSwitchRegistersTheProcessLoggerOnce) {
    ScopedVariable const on("TOVRTaskTiming", "Yes");
    ScopedVariable const detail("TOVRTaskInfoDetailed", "on");
    Messages messages;
    TOVRTimingLogger::SetUp();
    // Repeated on purpose: the logger must be registered and announced only once, as the single
    // message below shows.
    TOVRTimingLogger::SetUp();
    EXPECT_TRUE(TOVRPerfTrackerStatus::instance.IsPerfTracking());
    EXPECT_TRUE(TOVRTimingLogger::_detailedTaskInfo);
    EXPECT_TRUE(TOVRTimingLogger::_timer.IsRegistered());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Task Timing On"});
    // Unregisters the logger and prints its closing line. TearDown calls Stop again, then on a
    // logger that is no longer registered.
    TOVRTimingLogger::Stop();
    EXPECT_FALSE(TOVRTimingLogger::_timer.IsRegistered());
    EXPECT_EQ(messages.Texts().back(), kSummaryEnd);
}

} // namespace
