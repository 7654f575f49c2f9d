#include "TOVRQuorbitTaskTimer.h"
#include "Gk_CPUTime.h"
#include "LoggerTestSupport.h"
#include "TOVRBasePerformanceMonitor.h"
#include "TOVRChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using tovrtest::ReadFile;

// The three lines PrintTimers writes for one name.
struct TimerLines {
    std::string total, count, average;
};

TimerLines LinesOf(std::string const& name) {
    std::ostringstream out;
    TOVRQuorbitTaskTimer::PrintTimers(out);
    TimerLines lines;
    std::istringstream in(out.str());
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Total " + name + " : ", 0) == 0) lines.total = line;
        if (line.rfind("Count " + name + " : ", 0) == 0) lines.count = line;
        if (line.rfind("Avg " + name + " : ", 0) == 0) lines.average = line;
    }
    return lines;
}

double Number(std::string const& line) {
    return std::stod(line.substr(line.rfind(' ') + 1));
}

TEST(TaskTimer, AddsEachRunOfANameIntoOneEntry) {
    // Run where the report that the timers leave at exit goes to a directory of the test's.
    tovrtest::TempDir const reports;
    TOVR_RUN_IN_CHILD({{"KVT_ACTIVE_DIR_OVERRIDE", reports / "timers"}});
    std::string const name = "Read" + std::to_string(getpid());
    for (int ms : {20, 60}) {
        TOVRQuorbitTaskTimer const timer(name);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    TimerLines const lines = LinesOf(name);
    EXPECT_EQ(lines.count, "Count " + name + " : 2");
    double const total = Number(lines.total);
    EXPECT_GE(total, 0.08);
    EXPECT_LT(total, 5.0);
    std::ostringstream average;
    average << "Avg " << name << " : " << total / 2;
    // Both printed with six significant digits; the halved total may round differently.
    EXPECT_NEAR(Number(lines.average), total / 2, 1e-5);
}

TEST(TaskTimer, EveryLineIsEndedAndTheNumbersUseTheStreamsFormat) {
    // Run where the report that the timers leave at exit goes to a directory of the test's.
    tovrtest::TempDir const reports;
    TOVR_RUN_IN_CHILD({{"KVT_ACTIVE_DIR_OVERRIDE", reports / "timers"}});
    std::string const name = "Format" + std::to_string(getpid());
    { TOVRQuorbitTaskTimer const timer(name); }
    std::ostringstream out;
    TOVRQuorbitTaskTimer::PrintTimers(out);
    std::regex const block("Total " + name + " : [0-9.e+-]+\nCount " + name + " : 1\nAvg " + name +
                           " : [0-9.e+-]+\n");
    EXPECT_TRUE(std::regex_search(out.str(), block)) << out.str();
}

TEST(TaskTimer, TimersEndingOnManyThreadsAreAllCounted) {
    // Run where the report that the timers leave at exit goes to a directory of the test's.
    tovrtest::TempDir const reports;
    TOVR_RUN_IN_CHILD({{"KVT_ACTIVE_DIR_OVERRIDE", reports / "timers"}});
    std::string const name = "Threads" + std::to_string(getpid());
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                TOVRQuorbitTaskTimer const timer(name + (i % 2 == 0 ? "" : "-odd"));
            }
        });
    // Printing reads the table while the timers fill it.
    for (int i = 0; i < 20; ++i)
        LinesOf(name);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(LinesOf(name).count, "Count " + name + " : 2000");
    EXPECT_EQ(LinesOf(name + "-odd").count, "Count " + name + "-odd : 2000");
}

TEST(PerformanceMonitor, NoneIsInstalledAndTheBaseAnswersNothing) {
    EXPECT_EQ(TOVRBasePerformanceMonitor::Instance(), nullptr);
    TOVRBasePerformanceMonitor::Clear();
    TOVRBasePerformanceMonitor monitor;
    double kernel = 7, user = 8;
    EXPECT_EQ(monitor.QueryProcessTimes(kernel, user), TOVR_E_FAILURE);
    EXPECT_EQ(kernel, 7.0);
    EXPECT_EQ(user, 8.0);
    EXPECT_EQ(monitor.PrintStatistics(), TOVR_E_FAILURE);
}

TEST(CPUTime, TicksAreMillionthsOfASecond) {
    EXPECT_EQ(Gk_CPUTime(2500000).seconds(), 2.5);
    Gk_CPUTime sum(1000000);
    sum += Gk_CPUTime(500000);
    EXPECT_EQ(sum.seconds(), 1.5);
    sum -= Gk_CPUTime(1500000);
    EXPECT_EQ(sum.seconds(), 0.0);
    Gk_CPUTime start;
    unsigned long const first = start.now();
    EXPECT_EQ(start.ticks(), first);
    double volatile spin = 0;
    for (int i = 0; i < 2000000; ++i)
        spin = spin + 1.0;
    Gk_CPUTime later;
    EXPECT_GE(later.now(), first);
}

// The reports are written when a process exits: each case runs a child of this program in a
// fresh directory and looks at what it left there.

class TimerReport : public testing::Test {
protected:
    // Runs child (a test of this suite whose body does its work only in the child) in the
    // directory with the environment changed as given.
    void RunChild(char const* child, tovrtest::ChildEnvironment changes) {
        std::string const name = std::string("TimerReport.") + child;
        changes.emplace_back(tovrtest::ChildMarkerVariable(), name);
        for (char const* variable :
             {"KVT_FORCE_ONE_TIMER", "KVT_ACTIVE_DIR_OVERRIDE", "KVT_GET_PERFORMANCE_RESULTS",
              "RZT_LOG_NAME", "WMB_RZT_IN", "WMB_RZT_OUT", "WMB_RZT_SLASH", "QC_TEST_NAME",
              "QC_TESTING_DIR"}) {
            bool given = false;
            for (auto const& change : changes)
                given = given || change.first == variable;
            if (!given) changes.emplace_back(variable, std::nullopt);
        }
        int const start = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(start, 0);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        tovrtest::ChildResult const result = tovrtest::RunTestProgram(name, changes);
        ASSERT_EQ(fchdir(start), 0);
        close(start);
        ASSERT_TRUE(result.started);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_NE(result.output.find("[       OK ] " + name), std::string::npos) << result.output;
    }

    // The names in directory that match pattern.
    static std::vector<std::string> Matching(std::string const& directory,
                                             std::string const& pattern) {
        std::vector<std::string> names;
        DIR* d = opendir(directory.c_str());
        if (d == nullptr) return names;
        std::regex const re(pattern);
        while (dirent* entry = readdir(d)) {
            if (std::regex_match(entry->d_name, re)) names.push_back(entry->d_name);
        }
        closedir(d);
        return names;
    }

    // A random suffix lies in 1 to 60,000.
    static bool SuffixInRange(std::string const& name) {
        std::smatch match;
        if (!std::regex_search(name, match, std::regex("_([0-9]+)\\.txt$"))) return false;
        long const suffix = std::stol(match[1]);
        return suffix >= 1 && suffix <= 60000;
    }

    tovrtest::TempDir dir;
};

TEST_F(TimerReport, Child) {
    // The work of the cases below: the library loads and the process exits.
    if (!tovrtest::InChild()) return;
    if (std::getenv("TOVR_TEST_TIMERS_THROUGH_EXIT") != nullptr) {
        // A thread that goes on ending timers while the process exits, through the destruction
        // of the timer table and after it.
        std::thread([] {
            for (;;) {
                TOVRQuorbitTaskTimer const timer("Late");
            }
        }).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST_F(TimerReport, NothingTimedWritesNoReport) {
    RunChild("Child", {});
    EXPECT_FALSE(tovrtest::Exists(dir / "TimerTasks"));
}

TEST_F(TimerReport, ForcedTimerWritesTheReportWithTheHarnessHeaders) {
    RunChild("Child",
             {{"KVT_FORCE_ONE_TIMER", ""}, {"RZT_LOG_NAME", "run.log"}, {"QC_TEST_NAME", "t1"}});
    std::vector<std::string> const files = Matching(dir / "TimerTasks", "[0-9]+_[0-9]+\\.txt");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(SuffixInRange(files[0])) << files[0];
    std::string const report = ReadFile(dir / ("TimerTasks/" + files[0]));
    std::regex const expected("RZT_LOG_NAME: run\\.log\nQC_TEST_NAME: t1\n"
                              "Total ForceOneEvent : [0-9.e+-]+\nCount ForceOneEvent : 1\n"
                              "Avg ForceOneEvent : [0-9.e+-]+\n");
    EXPECT_TRUE(std::regex_match(report, expected)) << report;
}

TEST_F(TimerReport, OverrideDirectoryIsMadeAndUsed) {
    RunChild("Child", {{"KVT_FORCE_ONE_TIMER", "1"}, {"KVT_ACTIVE_DIR_OVERRIDE", dir / "timers"}});
    EXPECT_FALSE(tovrtest::Exists(dir / "TimerTasks"));
    EXPECT_EQ(Matching(dir / "timers", "[0-9]+_[0-9]+\\.txt").size(), 1u);
}

TEST_F(TimerReport, TimersEndingWhileTheProcessExitsAreHarmless) {
    // The child exits cleanly (RunChild checks it) and its report is whole.
    RunChild("Child", {{"TOVR_TEST_TIMERS_THROUGH_EXIT", "1"}});
    std::vector<std::string> const files = Matching(dir / "TimerTasks", ".*\\.txt");
    ASSERT_EQ(files.size(), 1u);
    std::string const report = ReadFile(dir / ("TimerTasks/" + files[0]));
    EXPECT_TRUE(std::regex_match(report, std::regex("Total Late : [0-9.e+-]+\nCount Late : "
                                                    "[0-9]+\nAvg Late : [0-9.e+-]+\n")))
        << report;
}

TEST_F(TimerReport, RunTimeOfTheQcHarnessGoesBesideItsBackslashedDirectory) {
    std::string const testingDir = dir / "q";
    RunChild("Child", {{"KVT_GET_PERFORMANCE_RESULTS", "yes"},
                       {"QC_TEST_NAME", "t1"},
                       {"QC_TESTING_DIR", testingDir}});
    // The backslashes are part of the names: one directory entry "q\timerFiles" and the file
    // beside it.
    struct stat status;
    ASSERT_EQ(stat((testingDir + "\\timerFiles").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    std::vector<std::string> const files =
        Matching(dir.Path(), "q\\\\timerFiles\\\\t1\\.timer\\.[0-9]+_[0-9]+\\.txt");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(SuffixInRange(files[0]));
    std::string const line = ReadFile(dir / files[0]);
    EXPECT_TRUE(std::regex_match(line, std::regex("Time Taken for Translation:[0-9.e+-]+\n")))
        << line;
    // No timer ran: no timer report.
    EXPECT_FALSE(tovrtest::Exists(dir / "TimerTasks"));
}

TEST_F(TimerReport, RunTimeOfTheRztHarnessIsAppendedToItsLogName) {
    RunChild("Child", {{"KVT_GET_PERFORMANCE_RESULTS", "ON"},
                       {"RZT_LOG_NAME", "log"},
                       {"WMB_RZT_OUT", dir.Path()},
                       {"WMB_RZT_SLASH", "/"},
                       {"QC_TEST_NAME", "ignored"}});
    std::vector<std::string> const files =
        Matching(dir.Path(), "log\\.timer\\.[0-9]+_[0-9]+\\.txt");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadFile(dir / files[0]).rfind("Time Taken for Translation:", 0), 0u);
}

TEST_F(TimerReport, NoRunTimeFileWithoutAHarnessOrWithThePerformanceSwitchOff) {
    RunChild("Child", {{"KVT_GET_PERFORMANCE_RESULTS", "1"}});
    RunChild("Child", {{"KVT_GET_PERFORMANCE_RESULTS", "maybe"}, {"QC_TEST_NAME", "t1"}});
    EXPECT_EQ(Matching(dir.Path(), ".*timer.*").size(), 0u);
    EXPECT_EQ(Matching(dir.Path(), "[^.].*").size(), 0u);
}

} // namespace
