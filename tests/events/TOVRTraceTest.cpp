/*
 * Checks when a trace is enabled and which event its Printf raises. A trace is enabled if its
 * category text occurs in the TOVRLoggers variable as it stands at construction, so the variable
 * is set before the trace is built. Printf then picks the event by level, and a recorder made
 * before the call collects it.
 */
#include "TOVRTrace.h"
#include "LoggerTestSupport.h"
#include "TOVREventRecorder.h"

#include <gtest/gtest.h>

namespace {

using tovrtest::ScopedVariable;

TEST(Trace, IsEnabledForTheCategoriesNamedInTOVRLoggers) {
    ScopedVariable loggers("TOVRLoggers", "Reader,Parser");
    EXPECT_TRUE(TOVRTrace("Parser").IsEnabled());
    EXPECT_TRUE(TOVRTrace("Read").IsEnabled()) << "any part of the text";
    EXPECT_FALSE(TOVRTrace("Writer").IsEnabled());
    // The empty category occurs in whatever text is set, yet stays disabled while the variable is
    // empty or unset.
    EXPECT_TRUE(TOVRTrace("").IsEnabled());
}

TEST(Trace, NothingIsEnabledWhileTheVariableIsUnset) {
    ScopedVariable loggers("TOVRLoggers", nullptr);
    EXPECT_FALSE(TOVRTrace("").IsEnabled());
    EXPECT_FALSE(TOVRTrace("Parser").IsEnabled());
    ScopedVariable empty("TOVRLoggers", "");
    EXPECT_FALSE(TOVRTrace("").IsEnabled());
}

TEST(Trace, ChoiceIsMadeOnceAtConstruction) {
    ScopedVariable loggers("TOVRLoggers", "Parser");
    TOVRTrace trace("Parser");
    ScopedVariable changed("TOVRLoggers", "Writer");
    EXPECT_TRUE(trace.IsEnabled());
    EXPECT_FALSE(TOVRTrace("Parser").IsEnabled());
}

TEST(Trace, LevelChoosesTheEvent) {
    ScopedVariable loggers("TOVRLoggers", "Parser");
    TOVRTrace trace("Parser");
    TOVREventRecorder recorder;
    trace.Printf(TOVRTraceError, "e%d", 3);
    trace.Printf(TOVRTraceMessage, "m%d", 2);
    // The percent sign comes in as an argument, so an unchanged 100% shows that the finished text
    // is not formatted again.
    trace.Printf(TOVRTraceDebug, "%s", "100%");
    // Level 4 is none of the three levels and the next call has a null format. Neither raises an
    // event, so five calls leave three.
    trace.Printf(static_cast<TOVRTraceLevel>(4), "none");
    trace.Printf(TOVRTraceError, nullptr);
    ASSERT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(recorder.Level(0), TOVREventLevel::Error);
    EXPECT_EQ(recorder.Report(0), "Error : e3\n");
    EXPECT_EQ(recorder.Level(1), TOVREventLevel::Message);
    EXPECT_EQ(recorder.Report(1), "Message : m2\n");
    EXPECT_EQ(recorder.Level(2), TOVREventLevel::Debug);
    EXPECT_EQ(recorder.Report(2), "100%\n");
}

TEST(Trace, DisabledTraceRaisesNothing) {
    ScopedVariable loggers("TOVRLoggers", "Parser");
    TOVRTrace trace("Writer");
    TOVREventRecorder recorder;
    trace.Printf(TOVRTraceError, "e");
    EXPECT_EQ(recorder.Count(), 0u);
}

} // namespace
