/*
 * Checks the repair event and the conversion stage event, mostly by building one and reading its
 * getters and its report. One test goes through Fire instead and looks at what a recorder
 * received.
 */
#include "TOVRConversionStageEvent.h"
#include "TOVREventRecorder.h"
#include "TOVRStartTranslateRepairEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The constructor takes the entity type first, but the report starts with the representation:
// "EDGE", "BREP", 42 becomes "BREP EDGE[42]", followed by the thread number in braces.
TEST(RepairEvent, ReportNamesTheEntityAndTheThread) {
    TOVRStartTranslateRepairEvent const event("EDGE", "BREP", 42, TOVREventLevel::Message);
    EXPECT_EQ(EventReport(event), "BREP EDGE[42] {0}\n");
    EXPECT_STREQ(event.GetEventName(), "TOVRStartTranslateRepairEvent");
    char* identifier = nullptr;
    event.GetTaskIdentifier(identifier);
    EXPECT_STREQ(identifier, "Repair");
    EXPECT_EQ(event.GetKind(), 0);
    EXPECT_EQ(event.GetEntityNumber(), 42);
    EXPECT_EQ(event.GetThreadID(), 0);
    EXPECT_EQ(event.GetLevel(), TOVREventLevel::Message);
}

// Null and empty differ: one null text suppresses the whole report, while two empty ones still
// give the number and the thread.
TEST(RepairEvent, AMissingTextWritesNothing) {
    EXPECT_EQ(
        EventReport(TOVRStartTranslateRepairEvent("EDGE", nullptr, 1, TOVREventLevel::Verbose)),
        "");
    EXPECT_EQ(
        EventReport(TOVRStartTranslateRepairEvent(nullptr, "BREP", 1, TOVREventLevel::Verbose)),
        "");
    EXPECT_EQ(EventReport(TOVRStartTranslateRepairEvent("", "", 0, TOVREventLevel::Verbose)),
              " [0] {0}\n");
}

TEST(RepairEvent, KeepsItsOwnCopiesOfTheTexts) {
    char type[] = "FACE";
    char representation[] = "BREP";
    TOVRStartTranslateRepairEvent const event(type, representation, 1, TOVREventLevel::Verbose);
    // Overwrites the caller's arrays in place with texts of equal length, so an event that kept
    // only the pointers would now show them.
    std::strcpy(type, "xxxx");
    std::strcpy(representation, "yyyy");
    EXPECT_STREQ(event.GetEntityType(), "FACE");
    EXPECT_STREQ(event.GetRepresentation(), "BREP");
    EXPECT_EQ(EventReport(event), "BREP FACE[1] {0}\n");
}

// Fire is given no level, so the Verbose seen here is its own choice.
TEST(RepairEvent, RaisedAtTheVerboseLevel) {
    TOVREventRecorder recorder;
    TOVRStartTranslateRepairEvent::Fire("E", "R", 3);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Level(0), TOVREventLevel::Verbose);
    EXPECT_EQ(recorder.Report(0), "R E[3] {0}\n");
}

TEST(ConversionStageEvent, KeepsTheStageAndTheThread) {
    TOVRConversionStageEvent const stage("Healing", 3, 0.25, true, false);
    // The event's name is the stage name passed in, not the name of the class.
    EXPECT_STREQ(stage.GetEventName(), "Healing");
    EXPECT_EQ(stage.GetStage(), 3);
    EXPECT_EQ(stage.GetProgress(), 0.25);
    EXPECT_TRUE(stage.IsLastStage());
    EXPECT_FALSE(stage.IsSubStage());
    EXPECT_EQ(stage.GetThreadID(), 0);
    EXPECT_EQ(stage.GetKind(), 0);
}

} // namespace
