/*
 * Checks what the printing classes raise as events: the event's name, its level and the exact text
 * of its report. A test puts a TOVREventRecorder in place, calls a print function and then reads
 * the recorded events by index. The tab counters outlive a single test, so tests that raise or
 * lower them bring them back to their starting level before they end. The last tests cover the
 * debug timer and the assertion function, which ends the process when its condition is false.
 */
#include "TOVRAssert.h"
#include "TOVRDebug.h"
#include "TOVREventRecorder.h"
#include "TOVRInfo.h"
#include "TOVRTest.h"
#include "TOVRVerbose.h"
#include "TOVRWarning.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Spaces(std::size_t n) {
    return std::string(n, ' ');
}

// Raises the counter by levels for the test's duration.
class Tabbed {
public:
    // Keeps untab for the destructor, so raising and lowering stay paired on the same counter.
    Tabbed(void (*tab)(), void (*untab)(), int levels) : _untab(untab), _levels(levels) {
        for (int i = 0; i < levels; ++i)
            tab();
    }
    // Runs on early returns too, so a failed ASSERT in a test does not leave its levels to the
    // tests that follow.
    ~Tabbed() {
        for (int i = 0; i < _levels; ++i)
            _untab();
    }

private:
    void (*_untab)();
    int _levels;
};

// One row of the table: a call and the single event expected of it. When name is null only the
// absence of events is checked, and level and report are not read.
struct PrintCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters that googletest accepts there.
    char const* label;
    std::function<void()> print;
    char const* name; // null: nothing is raised
    TOVREventLevel level;
    char const* report;
};

void PrintTo(PrintCase const& c, std::ostream* os) {
    *os << c.label;
}

// Every indented form sees two levels; the plain forms ignore them.
class Printer : public testing::TestWithParam<PrintCase> {};

// Two levels give six spaces, three for each. After "Message :" comes one separating space, so an
// indented x stands seven spaces behind the colon and an unindented one a single space behind it.
TEST_P(Printer, RaisesItsEvent) {
    // The families count their levels separately: all five are raised by two here, yet an indented
    // report shows six spaces and not thirty.
    Tabbed info(TOVRInfo::Tab, TOVRInfo::Untab, 2);
    Tabbed warning(TOVRWarning::Tab, TOVRWarning::Untab, 2);
    Tabbed verbose(TOVRVerbose::Tab, TOVRVerbose::Untab, 2);
    Tabbed test(TOVRTest_Tab, TOVRTest_Untab, 2);
    Tabbed debug(TOVRDebug_Tab, TOVRDebug_Untab, 2);
    TOVREventRecorder recorder;
    GetParam().print();
    if (GetParam().name == nullptr) {
        EXPECT_EQ(recorder.Count(), 0u);
        return;
    }
    // Stops the test here if the count is wrong, because the lines below read the event at index
    // 0.
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Name(0), GetParam().name);
    EXPECT_EQ(recorder.Level(0), GetParam().level);
    EXPECT_EQ(recorder.Report(0), GetParam().report);
}

// The rows with percent signs show where formatting happens. PrintfRaw passes "%d%s" through as
// plain text, and the "100%" that arrives as an argument is not formatted a second time. The
// AsItIs form drops the "Message :" prefix but keeps the indentation.
INSTANTIATE_TEST_SUITE_P(
    Forms, Printer,
    testing::Values(PrintCase{"InfoPrintf", [] { TOVRInfo::Printf("%c", 'x'); }, "TOVRMessageEvent",
                              TOVREventLevel::Message, "Message :       x\n"},
                    PrintCase{"InfoNoTabPrintf", [] { TOVRInfo::NoTabPrintf("x"); },
                              "TOVRMessageEvent", TOVREventLevel::Message, "Message : x\n"},
                    PrintCase{"InfoPlainName", [] { TOVRInfo_NoTabPrintf("x%d", 1); },
                              "TOVRMessageEvent", TOVREventLevel::Message, "Message : x1\n"},
                    PrintCase{"InfoAsItIs", [] { TOVRInfo::PrintfAsItIs("x"); }, "TOVRMessageEvent",
                              TOVREventLevel::Message, "      x\n"},
                    PrintCase{"InfoRaw", [] { TOVRInfo::PrintfRaw("%d%s"); }, "TOVRMessageEvent",
                              TOVREventLevel::Message, "%d%s\n"},
                    PrintCase{"InfoPercentArgument", [] { TOVRInfo::NoTabPrintf("%s", "100%"); },
                              "TOVRMessageEvent", TOVREventLevel::Message, "Message : 100%\n"},
                    PrintCase{"WarningPrintf", [] { TOVRWarning::Printf("w"); }, "TOVRWarningEvent",
                              TOVREventLevel::Warning, "Warning :       w\n"},
                    PrintCase{"WarningNoTabPrintf", [] { TOVRWarning::NoTabPrintf("w"); },
                              "TOVRWarningEvent", TOVREventLevel::Warning, "Warning : w\n"},
                    PrintCase{"VerboseIsAMessage", [] { TOVRVerbose::Printf("v"); },
                              "TOVRMessageEvent", TOVREventLevel::Message, "Message :       v\n"},
                    PrintCase{"VerboseNoTabPrintf", [] { TOVRVerbose::NoTabPrintf("v"); },
                              "TOVRMessageEvent", TOVREventLevel::Message, "Message : v\n"},
                    PrintCase{"TestPrintf", [] { TOVRTest::Printf("t"); }, "TOVRTestEvent",
                              TOVREventLevel::Test, "      t\n"},
                    PrintCase{"TestNoTabPrintf", [] { TOVRTest::NoTabPrintf("t"); },
                              "TOVRTestEvent", TOVREventLevel::Test, "t\n"},
                    PrintCase{"DebugNoTabPrintf", [] { TOVRDebug::NoTabPrintf("d"); },
                              "TOVRDebugEvent", TOVREventLevel::Debug, "d\n"},
                    PrintCase{"AssertPrintf", [] { TOVRAssert::Printf("a"); }, "TOVRAssertEvent",
                              TOVREventLevel::Assert, "Assert : a\n"},
                    PrintCase{"DebugPrintfDoesNothing", [] { TOVRDebug::Printf("d"); }, nullptr,
                              TOVREventLevel::Debug, ""},
                    PrintCase{"DebugPointsDoNothing",
                              [] {
                                  // A real array with a count of 1 is passed, so the silence is
                                  // not owed to a null pointer or an empty list.
                                  float p[3] = {1, 2, 3};
                                  TOVRDebug::PrintPointArray(p, 1);
                              },
                              nullptr, TOVREventLevel::Debug, ""},
                    PrintCase{"DebugMatricesDoNothing",
                              [] {
                                  // Sized for the calls below: 16 values for the 4x4 matrix and 12
                                  // for the 3x4 one.
                                  float f[16] = {};
                                  double d[12] = {};
                                  TOVRDebug::Print4x4Matrix(f);
                                  TOVRDebug::Print3x4Matrix(d);
                              },
                              nullptr, TOVREventLevel::Debug, ""},
                    PrintCase{"NullFormat", [] { TOVRInfo::Printf(nullptr); }, nullptr,
                              TOVREventLevel::Debug, ""},
                    PrintCase{"NullRawText", [] { TOVRInfo::PrintfRaw(nullptr); }, nullptr,
                              TOVREventLevel::Debug, ""}),
    [](testing::TestParamInfo<PrintCase> const& info) { return std::string(info.param.label); });

// The counter runs 0, -1, 0, 1, 0. A negative level prints without indentation but is remembered,
// so the first Tab only returns to zero and "b" is not indented either. A counter that stopped at
// zero would indent "b" by three spaces.
TEST(PrinterTab, UntabBelowZeroIsKept) {
    TOVREventRecorder recorder;
    TOVRWarning::Untab();
    TOVRWarning::Printf("a");
    TOVRWarning::Tab();
    TOVRWarning::Printf("b");
    TOVRWarning::Tab();
    TOVRWarning::Printf("c");
    TOVRWarning::Untab();
    ASSERT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(recorder.Report(0), "Warning : a\n");
    EXPECT_EQ(recorder.Report(1), "Warning : b\n");
    EXPECT_EQ(recorder.Report(2), "Warning :    c\n");
}

// 400 levels ask for 1200 spaces, of which 1023 are kept, and nothing of "lost" fits behind them.
// 340 levels take 1020, which leaves room for three of the ten letters. The line end is added
// after the cut, so it survives in both reports.
TEST(PrinterTab, IndentationIsCutToTheBuffer) {
    TOVREventRecorder recorder;
    {
        Tabbed deep(TOVRInfo::Tab, TOVRInfo::Untab, 400);
        TOVRInfo::PrintfAsItIs("lost");
        Tabbed deeper(TOVRTest::Tab, TOVRTest::Untab, 340);
        TOVRTest::Printf("%s", std::string(10, 'y').c_str());
    }
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Report(0), Spaces(1023) + "\n");
    EXPECT_EQ(recorder.Report(1), Spaces(1020) + "yyy\n");
}

// Each thread's pairs add up to zero, and the main thread's 20000 levels are taken back after the
// join. If a concurrent update were lost, the counter could end above zero, and one surplus level
// would put three spaces before "x".
TEST(PrinterTab, CountersAreExactUnderConcurrentUse) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 20000; ++i) {
                TOVRInfo::Tab();
                TOVRInfo::Untab();
            }
        });
    // Raises without lowering while the other threads run, so their updates meet a counter that is
    // changing under them.
    for (int i = 0; i < 20000; ++i)
        TOVRInfo::Tab();
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < 20000; ++i)
        TOVRInfo::Untab();
    TOVREventRecorder recorder;
    TOVRInfo::PrintfAsItIs("x");
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Report(0), "x\n");
}

// A matrix row or a point is one event, and its report ends in an empty line.
TEST(PrinterLines, MatricesAndPointsAreOneIndentedEventPerLine) {
    TOVREventRecorder recorder;
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    TOVRInfo::Print4x4Matrix(identity);
    ASSERT_EQ(recorder.Count(), 4u);
    EXPECT_EQ(recorder.Report(0), "Message : [ 1.000,  0.000,  0.000,  0.000]\n\n");
    EXPECT_EQ(recorder.Report(3), "Message : [ 0.000,  0.000,  0.000,  1.000]\n\n");

    // Counts from its own construction, so its indexes start at 0 although four events were raised
    // before.
    TOVREventRecorder columns;
    // The values are stored column by column: 1, 2, 3 form the first column, so the first printed
    // row is 1, 4, 7.
    float m3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    TOVRInfo::Print3x3Matrix(m3);
    double m34[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5};
    TOVRWarning::Tab();
    TOVRWarning::Print3x4Matrix(m34);
    TOVRWarning::Untab();
    float points[6] = {1, -2.5f, 3, 40, 5, 6};
    TOVRTest::PrintPointArray(points, 2);
    // A count of zero and a null array raise nothing, so the expected total is 3 + 3 + 2 = 8.
    TOVRTest::PrintPointArray(points, 0);
    TOVRTest::PrintPointArray(nullptr, 2);
    std::vector<std::string> const expected = {
        "Message : [1.000, 4.000, 7.000]\n\n",
        "Message : [2.000, 5.000, 8.000]\n\n",
        "Message : [3.000, 6.000, 9.000]\n\n",
        "Warning :    [1.000, 4.000, 7.000, 10.000]\n\n",
        "Warning :    [2.000, 5.000, 8.000, 11.000]\n\n",
        "Warning :    [3.000, 6.000, 9.000, 12.500]\n\n",
        "{ 1.000, -2.500,  3.000}\n\n",
        "{40.000,  5.000,  6.000}\n\n",
    };
    ASSERT_EQ(columns.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(columns.Report(i), expected[i]) << i;
}

// StopTimer leaves the token allocated, and the caller releases it with free, not delete. A null
// token gives 0.
TEST(DebugTimer, TokenIsTheCallersToFree) {
    EXPECT_EQ(TOVRDebug::StopTimer(nullptr), 0.0f);
    void* token = TOVRDebug::StartTimer();
    ASSERT_NE(token, nullptr);
    float const elapsed = TOVRDebug::StopTimer(token);
    EXPECT_GE(elapsed, 0.0f);
    EXPECT_LE(elapsed, 2000.0f);
    // The cast drops a fraction, then the remainder admits only thousands: 0, 1000 and 2000 pass,
    // 1500 does not.
    EXPECT_EQ(static_cast<int>(elapsed) % 1000, 0) << "whole seconds";
    std::free(token);
}

// Writes every report to standard error, where the death test looks for it.
class StderrListener : public TOVMEventListener {
public:
    void HandleEvent(TOVMEvent const& event) override {
        // The report is written as plain text, so a percent sign in it is not taken for a format.
        std::fputs(EventReport(event).c_str(), stderr);
    }
};

TEST(AssertFunction, TrueConditionReturns) {
    TOVREventRecorder recorder;
    TOVRAssert(1, "not shown %d", 1);
    EXPECT_EQ(recorder.Count(), 0u);
}

// Googletest runs suites whose names end in DeathTest before the others, so this one comes ahead
// of the test that starts threads.
TEST(AssertFunctionDeathTest, FalseConditionReportsAndExitsWithFailure) {
    // In this style the child starts the test program afresh instead of carrying on from a bare
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs only in the child, so the listener is added to the child's bus and this
    // process keeps its own unchanged. Both the exit code and the text on standard error must
    // match.
    EXPECT_EXIT(
        {
            StderrListener listener;
            TOVMEventBus::GetEventBus()->AddListener(listener);
            TOVRAssert(0, "bad %d", 5);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "Error : bad 5\n");
}

} // namespace
