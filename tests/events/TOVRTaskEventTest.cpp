/*
 * Checks the events that mark the start and end of conversion tasks: their names, identifiers,
 * kinds, levels and reports. A table covers what the task events have in common, building each one
 * through a stored factory. Separate tests cover Fire, the copying of file names, and the reports
 * that depend on a result code, a failure count or the document's header rows. Most expected
 * reports are put together from the same dash line and result block. Task timing is one
 * process-wide switch, which a fixture saves and restores.
 */
#include "TOVMConversionTaskEvent.h"
#include "TOVRDocumentInformation.h"
#include "TOVREndOptionsTaskEvent.h"
#include "TOVREndPostprocessDocumentEvent.h"
#include "TOVREndPreprocessDocumentEvent.h"
#include "TOVREndReadEntitiesTaskEvent.h"
#include "TOVREndReadFileTaskEvent.h"
#include "TOVREndTaskEvent.h"
#include "TOVREndTranslationTaskEvent.h"
#include "TOVREndWriteFileTaskEvent.h"
#include "TOVREventRecorder.h"
#include "TOVRPerfTrackerStatus.h"
#include "TOVRStartPostprocessDocumentEvent.h"
#include "TOVRStartPreprocessDocumentEvent.h"
#include "TOVRStartReadEntitiesTaskEvent.h"
#include "TOVRStartReadFileTaskEvent.h"
#include "TOVRStartWriteFileTaskEvent.h"
#include "TOVRStreamFormatter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>

namespace {

// The parentheses matter: with braces this would be a string of two characters instead of 80
// dashes.
std::string const kDashes(80, '-');
// Built from kDashes, so it must stay below it: objects at namespace scope in one source file are
// initialised in the order they are written.
std::string const kDashLine = kDashes + "\n";

// For "Stage" and "Success" this gives a dash line, "Stage Result : Success" and another dash
// line, each ended by a line break.
std::string ResultBlock(std::string const& name, char const* message) {
    return kDashLine + name + " Result : " + message + "\n" + kDashLine;
}

std::string Identifier(TOVMTaskEvent const& event) {
    char* identifier = nullptr;
    event.GetTaskIdentifier(identifier);
    // A string must not be built from a null pointer, so a missing identifier gets a text of its
    // own that can be compared and printed.
    return identifier != nullptr ? identifier : "<none>";
}

// Holds a factory and not the event itself, because the table's rows are copied and a unique_ptr
// cannot be.
struct TaskCase {
    char const* label;
    std::function<std::unique_ptr<TOVMTaskEvent>()> make;
    char const* name;
    char const* identifier;
    // In the table 0 goes with the events that start a task and 1 with those that end one.
    int kind;
    std::string report;
};

void PrintTo(TaskCase const& c, std::ostream* os) {
    *os << c.label;
}

class TaskEvent : public testing::TestWithParam<TaskCase> {};

// Level and timing are not columns of the table: every row must be a timed event at the Message
// level.
TEST_P(TaskEvent, NameIdentifierKindLevelAndReport) {
    std::unique_ptr<TOVMTaskEvent> const event = GetParam().make();
    EXPECT_STREQ(event->GetEventName(), GetParam().name);
    EXPECT_EQ(Identifier(*event), GetParam().identifier);
    EXPECT_EQ(event->GetKind(), GetParam().kind);
    EXPECT_EQ(event->GetLevel(), TOVREventLevel::Message);
    EXPECT_TRUE(event->IsTimed());
    EXPECT_EQ(EventReport(*event), GetParam().report);
}

// Only Event is named by the caller, the argument types are deduced. They are taken and captured
// by value, so a temporary such as a TOVRResult lives on in the factory until the test calls it.
template <class Event, class... Args>
std::function<std::unique_ptr<TOVMTaskEvent>()> Make(Args... args) {
    return [=] { return std::unique_ptr<TOVMTaskEvent>(new Event(args...)); };
}

// The start and end of one stage share an identifier, for example "Read File" with kinds 0 and 1,
// while their names differ. Start events report nothing. End events report a result block, except
// the end of reading a file without document information, which stays empty even on success.
INSTANTIATE_TEST_SUITE_P(
    TaskEvents, TaskEvent,
    testing::Values(
        TaskCase{"Conversion", Make<TOVMConversionTaskEvent>(), "TOVMConversionTaskEvent",
                 "Conversion", 0, ""},
        TaskCase{"StartReadFile", Make<TOVRStartReadFileTaskEvent>("m.stp"),
                 "TOVRStartReadFileTaskEvent", "Read File", 0, ""},
        TaskCase{"StartReadEntities", Make<TOVRStartReadEntitiesTaskEvent>(),
                 "TOVRStarReadEntitiesTaskEvent", "Read Entities", 0, ""},
        TaskCase{"EndReadEntities", Make<TOVREndReadEntitiesTaskEvent>(TOVRResult(TOVR_S_SUCCESS)),
                 "Entity Reading", "Read Entities", 1, ResultBlock("Entity Reading", "Success")},
        TaskCase{"StartPreprocessSource", Make<TOVRStartPreprocessDocumentEvent>(true),
                 "Start Source Document Preprocessing", "Source Document Preprocessing", 0, ""},
        TaskCase{"StartPreprocessTarget", Make<TOVRStartPreprocessDocumentEvent>(false),
                 "Start Target Document Preprocessing", "Target Document Preprocessing", 0, ""},
        TaskCase{
            "EndPreprocessSource",
            Make<TOVREndPreprocessDocumentEvent>(TOVRResult(TOVR_E_FAILURE), true),
            "Source Document Preprocessing", "Source Document Preprocessing", 1,
            ResultBlock("Source Document Preprocessing", TOVRResult(TOVR_E_FAILURE).GetMessage())},
        TaskCase{"EndPreprocessTarget",
                 Make<TOVREndPreprocessDocumentEvent>(TOVRResult(TOVR_S_SUCCESS), false),
                 "Target Document Preprocessing", "Target Document Preprocessing", 1,
                 ResultBlock("Target Document Preprocessing", "Success")},
        TaskCase{"StartPostprocess", Make<TOVRStartPostprocessDocumentEvent>(),
                 "Start Target Document Postprocessing", "Target Document Postprocessing", 0, ""},
        TaskCase{"EndPostprocess",
                 Make<TOVREndPostprocessDocumentEvent>(TOVRResult(TOVR_S_SUCCESS)),
                 "Target Document Postprocessing", "Target Document Postprocessing", 1,
                 ResultBlock("Target Document Postprocessing", "Success")},
        TaskCase{"StartWriteFile", Make<TOVRStartWriteFileTaskEvent>(TOVRFilePath("out.igs")),
                 "Writing File", "File Write", 0, ""},
        TaskCase{"EndReadFileWithoutInformation",
                 Make<TOVREndReadFileTaskEvent>(TOVRResult(TOVR_S_SUCCESS),
                                                static_cast<TOVRDocumentInformation*>(nullptr)),
                 "File Reading", "Read File", 1, ""}),
    [](testing::TestParamInfo<TaskCase> const& info) { return std::string(info.param.label); });

TEST(EndTaskEvent, SuppressedReportWritesNothing) {
    // The last argument suppresses the report whatever the result is.
    TOVREndTaskEvent const quiet(TOVRResult(TOVR_S_SUCCESS), "Stage", "Stage",
                                 TOVREventLevel::Message, true);
    EXPECT_EQ(EventReport(quiet), "");
    // Built from a bare number in place of a TOVRResult; the checks below show that it is the code
    // of TOVR_E_NOT_IMPLEMENTED. The block is headed by the name "Stage", not by the identifier
    // "Stage id".
    TOVREndTaskEvent const loud(0x1000005L, "Stage", "Stage id", TOVREventLevel::Verbose, false);
    EXPECT_EQ(EventReport(loud),
              ResultBlock("Stage", TOVRResult(TOVR_E_NOT_IMPLEMENTED).GetMessage()));
    EXPECT_EQ(loud.getTaskResult(), TOVR_E_NOT_IMPLEMENTED);
    EXPECT_EQ(loud.GetLevel(), TOVREventLevel::Verbose);
    EXPECT_EQ(loud.GetKind(), 1);
}

// Task timing is process-wide: each test puts back the state it found.
class PerfTracking : public testing::Test {
protected:
    void SetUp() override { _was = TOVRPerfTrackerStatus::instance.IsPerfTracking(); }
    // Googletest calls this after a failed ASSERT as well, so the switch does not stay changed for
    // later tests.
    void TearDown() override { TOVRPerfTrackerStatus::instance.SetPerfTracking(_was); }

private:
    bool _was = false;
};

// With timing off, two raisers are called and only the translation end arrives. With timing on
// both arrive, which brings the count from 1 to 3.
TEST_F(PerfTracking, EndTaskRaiserNeedsTaskTimingAndTranslationEndsDoNot) {
    TOVREventRecorder recorder;
    TOVRPerfTrackerStatus::instance.SetPerfTracking(false);
    TOVREndTaskEvent::Fire(TOVRResult(TOVR_S_SUCCESS), "Stage", "Stage", TOVREventLevel::Message,
                           false);
    TOVREndTranslationTaskEvent::Fire(TOVRResult(TOVR_S_SUCCESS), false);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Name(0), "Translation");

    TOVRPerfTrackerStatus::instance.SetPerfTracking(true);
    TOVREndTaskEvent::Fire(TOVRResult(TOVR_S_SUCCESS), "Stage", "Stage", TOVREventLevel::Message,
                           false);
    TOVREndTranslationTaskEvent::Fire(1L, true);
    ASSERT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(recorder.Name(1), "Stage");
    EXPECT_EQ(recorder.Report(1), ResultBlock("Stage", "Success"));
    EXPECT_EQ(recorder.Name(2), "Translation");
}

TEST(StartEvents, ConversionRaiserRaisesOne) {
    TOVREventRecorder recorder;
    TOVMConversionTaskEvent::Fire();
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Name(0), "TOVMConversionTaskEvent");
}

// A null pointer and an empty narrow text both leave the name null, while an empty TOVRString
// gives an empty text.
TEST(StartEvents, ReadFileKeepsItsOwnCopyOfTheName) {
    char name[] = "part.prt";
    TOVRStartReadFileTaskEvent const event(name);
    std::strcpy(name, "gone.xx");
    EXPECT_STREQ(event.GetFileName(), "part.prt");
    // The cast selects the constructor for narrow text.
    EXPECT_EQ(TOVRStartReadFileTaskEvent(static_cast<char const*>(nullptr)).GetFileName(), nullptr);
    EXPECT_EQ(TOVRStartReadFileTaskEvent("").GetFileName(), nullptr);
    // A text has a converted size even when empty (its terminator).
    EXPECT_STREQ(TOVRStartReadFileTaskEvent(TOVRString()).GetFileName(), "");
    // In UTF-8 the character U+4E2D takes the three bytes E4 B8 AD, which is the first of the two
    // accepted results.
    TOVRStartReadFileTaskEvent const wide(TOVRString(L"a\u4e2d.stp"));
    // The default code page holds the character or it becomes '_'.
    std::string const converted = wide.GetFileName();
    EXPECT_TRUE(converted == "a\xe4\xb8\xad.stp" || converted == "a_.stp") << converted;

    TOVREventRecorder recorder;
    // Both forms of Fire are used, narrow and wide, and each raises one event.
    TOVRStartReadFileTaskEvent::Fire("a.stp");
    TOVRStartReadFileTaskEvent::Fire(TOVRString(L"b.stp"));
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Name(1), "TOVRStartReadFileTaskEvent");
}

TEST(StartEvents, WriteFileCopiesThePath) {
    TOVRFilePath path("dir/out.igs");
    TOVRStartWriteFileTaskEvent const event(path);
    // Assigning a new path to the caller's object must not reach the one inside the event.
    path = TOVRFilePath("other");
    EXPECT_EQ(event.GetOutputPath().GetPath(), TOVRString(L"dir/out.igs"));
}

// Cuts off the part that changes from run to run, so the rest can be compared as a fixed text.
std::string TranslationReport(TOVRResult result, bool partInAssembly, int failed) {
    std::string report = EventReport(TOVREndTranslationTaskEvent(result, partInAssembly, failed));
    // The finish time, in asctime's layout and followed by an empty line, is taken out.
    std::smatch match;
    // The text from asctime already ends in a line break, so the second one here is the empty
    // line. Days below 10 are padded with a space, as in "Jan  7", which is why the first day
    // character may be a space.
    std::regex const finish("^Finish Time : [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d "
                            "\\d\\d:\\d\\d:\\d\\d \\d{4}\n\n");
    // The returned text equals none of the expected reports, so the comparison fails and shows the
    // report it was given.
    if (!std::regex_search(report, match, finish)) return "no finish time in: " + report;
    return report.substr(static_cast<size_t>(match.length(0)));
}

// The line needs both conditions: a partial success with 4 shows it, a success with 4 does not,
// and neither does a partial success with -1. A part in an assembly adds a closing sentence and
// one more dash line.
TEST(TranslationEnd, FailedEntitiesOnlyForAResultShortOfSuccessWithACount) {
    std::string const success = ResultBlock("Translation", "Success");
    std::string const partial =
        ResultBlock("Translation", TOVRResult(TOVR_S_PARTIAL_SUCCESS).GetMessage());
    EXPECT_EQ(TranslationReport(TOVR_S_PARTIAL_SUCCESS, false, 4),
              partial + "Failed Entities : 4\n" + kDashLine);
    EXPECT_EQ(TranslationReport(TOVR_S_SUCCESS, false, 4), success + kDashLine);
    EXPECT_EQ(TranslationReport(TOVR_S_PARTIAL_SUCCESS, false, -1), partial + kDashLine);
    EXPECT_EQ(TranslationReport(TOVR_S_SUCCESS, true, -1),
              success + kDashLine + "End Translation of Part Definition Document In Assembly\n" +
                  kDashLine);
}

TEST(TranslationEnd, FinishTimeIsTheLocalTimeOfConstruction) {
    // Taken before the event is built. Only the year and the day of the year are compared, so
    // seconds passing in between do not matter.
    std::time_t const before = std::time(nullptr);
    TOVREndTranslationTaskEvent const event(TOVR_S_SUCCESS, false, 2);
    std::tm expected{};
    localtime_r(&before, &expected);
    EXPECT_EQ(event.GetFinishTime().tm_year, expected.tm_year);
    EXPECT_EQ(event.GetFinishTime().tm_yday, expected.tm_yday);
    EXPECT_EQ(event.GetFailedEntitiesCount(), 2);
    EXPECT_FALSE(event.IsPartInAssembly());
}

// The code is a plain number, so a row can use one without a named constant, such as -5.
struct WriteCase {
    TOVRString name;
    long code;
    std::string report;
};

// Zero means written and TOVR_F_ABORTED means aborted; the other codes shown are failures that
// print their number in decimal, so TOVR_E_FAILURE appears as 16777217, which is 0x1000001. An
// empty name leaves out the quoted part, and the accented letter is replaced by an asterisk.
TEST(WriteEnd, ReportByResultCode) {
    std::vector<WriteCase> const cases = {
        {TOVRString(), 0, "Output File is Successfully Written\n"},
        {TOVRString(L"out.igs"), 0, "Output File \"out.igs\" is Successfully Written\n"},
        {TOVRString(L"caf\u00e9.igs"), 0, "Output File \"caf*.igs\" is Successfully Written\n"},
        {TOVRString(L"o"), TOVR_F_ABORTED, "Output File \"o\" Writing is Aborted\n"},
        {TOVRString(L"o"), TOVR_E_FAILURE,
         "Output File \"o\" Writing has Failed with code 16777217\n"},
        {TOVRString(), -5, "Output File Writing has Failed with code -5\n"},
    };
    for (WriteCase const& c : cases) {
        TOVREndWriteFileTaskEvent const event(c.name, TOVRResult(c.code));
        EXPECT_EQ(EventReport(event), c.report + kDashLine) << c.report;
        EXPECT_STREQ(event.GetEventName(), "File Write");
    }
}

std::string const kHeaderLine =
    "-------------------------Source File Header Information-------------------------\n";

// With a single model the rows follow the header line directly, without a "Model 1" line.
TEST(ReadEnd, OneModelHasNoModelLine) {
    TOVRDocumentInformation info;
    info.Set(TOVRDocumentInformation::AUTHOR, TOVRString(L"me"));
    TOVREndReadFileTaskEvent const event(TOVR_S_SUCCESS, &info);
    EXPECT_EQ(EventReport(event), kHeaderLine + "Author                   : me\n" + kDashLine);
}

// Models are selected from 0 but printed from 1. The second one gets no entry and still has its
// line, "Model 2", with no rows below it.
TEST(ReadEnd, SeveralModelsAreNumberedAndModelZeroIsSelectedAfterwards) {
    TOVRDocumentInformation info;
    for (int i = 0; i < 3; ++i) {
        info.SelectModel(i);
        if (i != 1) info.Set(TOVRDocumentInformation::FILE_NAME, TOVRString(i == 0 ? L"a" : L"c"));
    }
    TOVREndReadFileTaskEvent const event(TOVR_S_SUCCESS, &info);
    EXPECT_EQ(EventReport(event), kHeaderLine + "Model 1\nFile Name                : a\n" +
                                      "Model 2\nModel 3\nFile Name                : c\n" +
                                      kDashLine);
    // The loop left model 2 selected, yet this reads "a", the name in model 0: the event moves the
    // selection in the caller's own object.
    TOVRString name;
    EXPECT_EQ(info.Get(TOVRDocumentInformation::FILE_NAME, name), TOVR_S_SUCCESS);
    EXPECT_EQ(name, TOVRString(L"a"));
}

// Selecting model 2 makes several models but no rows, so even the header line is left out.
TEST(ReadEnd, NoEntryInAnyModelWritesNothing) {
    TOVRDocumentInformation info;
    info.SelectModel(2);
    TOVREndReadFileTaskEvent const event(TOVR_S_SUCCESS, &info);
    EXPECT_EQ(EventReport(event), "");
    info.Set(TOVRDocumentInformation::AUTHOR, TOVRString(L"x"));
    TOVRString author;
    // Model 0 is selected again: the row went there.
    EXPECT_EQ(info.GetCount(), 1);
    // The row set above is not found here, which shows that it was stored in model 0.
    info.SelectModel(2);
    EXPECT_EQ(info.GetCount(), 0);
}

// The options report is the translators' own.
class OptionsEnd : public TOVREndOptionsTaskEvent {
public:
    OptionsEnd() : TOVREndOptionsTaskEvent(TOVR_S_SUCCESS) {}
    // Replaces the usual result block completely: the report is this one line, without dashes.
    void GetFormattedDescription(TOVROutputStream* stream) const override {
        TOVRStreamFormatter f(stream);
        f << "options" << f.endline;
    }
};

// The name and identifier come from the base class, only the report from the subclass.
TEST(OptionsEndEvent, SubclassSuppliesTheReport) {
    OptionsEnd const event;
    EXPECT_STREQ(event.GetEventName(), "Options logging");
    EXPECT_EQ(Identifier(event), "Options");
    EXPECT_EQ(EventReport(event), "options\n");
}

} // namespace
