/*
 * Raises text events and checks the name, level and finished report each one gives. One
 * parameterised test runs the table of raisers: a recorder is set up first, the case's function
 * fires its event, and the recorder's only entry is compared with the expected values. The later
 * tests mostly build events directly and read their text through EventReport, which needs no
 * recorder. They cover null formats, percent signs in data, length limits and the choice between
 * constructors. The last two tests check that reports stay whole when one is written inside
 * another or when many threads write at once.
 */
#include "TOVRAssertEvent.h"
#include "TOVRDebugDumpEvent.h"
#include "TOVRDebugEvent.h"
#include "TOVRError.h"
#include "TOVRErrorEvent.h"
#include "TOVREventRecorder.h"
#include "TOVRMessageEvent.h"
#include "TOVROutputStream.h"
#include "TOVRTestEvent.h"
#include "TOVRThirdPartyProgressEvent.h"
#include "TOVRVerboseEvent.h"
#include "TOVRWarningEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Not a literal, so that the compiler does not object to an empty format.
std::string const kEmptyText;
// Points into the buffer of kEmptyText, so it must stay below it: objects at namespace scope in
// one file are initialised in order of declaration.
char const* const kEmpty = kEmptyText.c_str();

// One row of the table. The work sits in a function so that nothing fires while the table is
// built, only when the test body calls it with a recorder in place.
struct RaiserCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    char const* label;
    std::function<void()> raise;
    char const* name;
    TOVREventLevel level;
    // The whole report with its closing newline; the progress event is expected to give an empty
    // one.
    char const* report;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a case in its messages;
// without it a case would be printed as raw bytes.
void PrintTo(RaiserCase const& c, std::ostream* os) {
    *os << c.label;
}

class Raiser : public testing::TestWithParam<RaiserCase> {};

TEST_P(Raiser, RaisesOneEventWithItsNameLevelAndReport) {
    // Must exist before raise() is called, or the event would pass unrecorded.
    TOVREventRecorder recorder;
    GetParam().raise();
    // Stops the test here on a wrong count, so that index 0 is not read from an empty recorder.
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Name(0), GetParam().name);
    EXPECT_EQ(recorder.Level(0), GetParam().level);
    EXPECT_EQ(recorder.Report(0), GetParam().report);
}

// In the sized form the first argument limits the text: 3 with "abcdef" leaves "abc", and -4
// leaves nothing after the header. An error raised with kEmpty reports a number in place of text.
// "50% done" and "50%d" reach the error event as data, so their percent signs must come out
// unchanged. Verbose, test and debug events have no header before their text.
INSTANTIATE_TEST_SUITE_P(
    TextEvents, Raiser,
    testing::Values(
        RaiserCase{"Message", [] { TOVRMessageEvent::Fire("%d files", 3); }, "TOVRMessageEvent",
                   TOVREventLevel::Message, "Message : 3 files\n"},
        RaiserCase{"Warning", [] { TOVRWarningEvent::Fire("bad %s", "face"); }, "TOVRWarningEvent",
                   TOVREventLevel::Warning, "Warning : bad face\n"},
        RaiserCase{"EmptyWarning", [] { TOVRWarningEvent::Fire(kEmpty); }, "TOVRWarningEvent",
                   TOVREventLevel::Warning, "Warning : \n"},
        RaiserCase{"SizedWarning", [] { TOVRWarningEvent::Fire(3, "%s", "abcdef"); },
                   "TOVRWarningEvent", TOVREventLevel::Warning, "Warning : abc\n"},
        RaiserCase{"SizedWarningNegativeLength", [] { TOVRWarningEvent::Fire(-4, "%s", "abc"); },
                   "TOVRWarningEvent", TOVREventLevel::Warning, "Warning : \n"},
        RaiserCase{"Error", [] { TOVRErrorEvent::Fire("code %x", 255); }, "TOVRErrorEvent",
                   TOVREventLevel::Error, "Error : code ff\n"},
        RaiserCase{"EmptyErrorIsTheGenericFailure", [] { TOVRErrorEvent::Fire(kEmpty); },
                   "TOVRErrorEvent", TOVREventLevel::Error, "Error 16777217\n"},
        RaiserCase{"ErrorText", [] { TOVRErrorEvent::Fire(TOVRString(L"50% done")); },
                   "TOVRErrorEvent", TOVREventLevel::Error, "Error : 50% done\n"},
        RaiserCase{"ErrorPrintf", [] { TOVRError::Printf("%s", "50%d"); }, "TOVRErrorEvent",
                   TOVREventLevel::Error, "Error : 50%d\n"},
        RaiserCase{"Verbose", [] { TOVRVerboseEvent::Fire("v%d", 1); }, "TOVRVerboseEvent",
                   TOVREventLevel::Verbose, "v1\n"},
        RaiserCase{"Test", [] { TOVRTestEvent::Fire("t%d", 2); }, "TOVRTestEvent",
                   TOVREventLevel::Test, "t2\n"},
        RaiserCase{"Debug", [] { TOVRDebugEvent::Fire("d%d", 3); }, "TOVRDebugEvent",
                   TOVREventLevel::Debug, "d3\n"},
        RaiserCase{"Assert", [] { TOVRAssertEvent::Fire("a%d", 4); }, "TOVRAssertEvent",
                   TOVREventLevel::Assert, "Assert : a4\n"},
        RaiserCase{"DebugDumpOfTheLinkerMap",
                   [] { TOVRDebugDumpEvent::Fire(TOVRDebugDumpEvent::RepLinkerMap, 3); },
                   "Debug Dump", TOVREventLevel::Debug, "Debug Dump RepLinkerMap 3\n"},
        RaiserCase{
            "DebugDumpOfAnotherTable",
            [] { TOVRDebugDumpEvent::Fire(static_cast<TOVRDebugDumpEvent::dumpType>(7), -2); },
            "Debug Dump", TOVREventLevel::Debug, "Debug Dump unknown -2\n"},
        RaiserCase{"Progress", [] { TOVRThirdPartyProgressEvent::Fire(0.25); },
                   "TOVRThirdPartyProgressEvent", TOVREventLevel::Message, ""}),
    [](testing::TestParamInfo<RaiserCase> const& info) { return std::string(info.param.label); });

// These calls drop a null format without sending an event, unlike the constructors in the next
// test, which still make an event that can be reported.
TEST(TextEvent, NullFormatsRaiseNothingWhereAllowed) {
    TOVREventRecorder recorder;
    TOVRWarningEvent::Fire(nullptr);
    TOVRWarningEvent::Fire(10, nullptr);
    TOVRError::Printf(nullptr);
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST(TextEvent, NullFormatInAnotherFormKeepsNoText) {
    // The cast fixes the argument's type; a bare nullptr converts to any pointer type and could
    // leave the choice of constructor open.
    TOVRMessageEvent message(static_cast<char const*>(nullptr));
    EXPECT_EQ(EventReport(message), "Message : \n");
    TOVRErrorEvent error(static_cast<char const*>(nullptr));
    EXPECT_EQ(EventReport(error), "Error 16777217\n");
}

// The percent signs arrive through an argument. A second formatting pass would take "%d %s" as
// directives and read arguments that were not passed.
TEST(TextEvent, FormattedTextIsNeverAFormatAgain) {
    TOVRMessageEvent message("%s", "100% %d %s");
    EXPECT_EQ(EventReport(message), "Message : 100% %d %s\n");
}

// A pointer or a number right after the format is an argument, not the header flag.
TEST(MessageEvent, FormatWithArgumentsIsNotTakenForTheFlagForm) {
    // Pointers, integers and doubles all convert to bool implicitly. If the constructor with the
    // flag took one of these calls, the first argument would vanish from the text and the
    // directives would be matched with the wrong values.
    EXPECT_EQ(EventReport(TOVRMessageEvent("%s and %s", "this", "that")),
              "Message : this and that\n");
    EXPECT_EQ(EventReport(TOVRMessageEvent("%d", 0)), "Message : 0\n");
    EXPECT_EQ(EventReport(TOVRMessageEvent("%.1f", 2.5)), "Message : 2.5\n");
}

TEST(TextEvent, LongTextIsCutAt1023Characters) {
    std::string const longText(5000, 'x');
    TOVRWarningEvent warning("%s", longText.c_str());
    // The limit counts the text alone: the header and the newline come on top of the 1023
    // characters.
    EXPECT_EQ(EventReport(warning), "Warning : " + std::string(1023, 'x') + "\n");
    // The caller-sized form holds what the caller made room for.
    TOVRWarningEvent::Fire(4000, "%s", longText.c_str());
    // Created after one Fire, so that only the next event is counted. Of the 5000 characters, 4000
    // are kept, well past the limit of the constructor above.
    TOVREventRecorder recorder;
    TOVRWarningEvent::Fire(4000, "%s", longText.c_str());
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Report(0), "Warning : " + std::string(4000, 'x') + "\n");
}

TEST(MessageEvent, HeaderFlagAndVerbatimText) {
    TOVRMessageEvent withHeader("n=%d", true, 5);
    EXPECT_EQ(EventReport(withHeader), "Message : n=5\n");
    TOVRMessageEvent withoutHeader("n=%d", false, 6);
    EXPECT_EQ(EventReport(withoutHeader), "n=6\n");
    // With a bool after the flag, the text is taken as it stands, whichever value that bool has:
    // true here and false in the next case.
    TOVRMessageEvent verbatim("100% %d done", false, true);
    EXPECT_EQ(EventReport(verbatim), "100% %d done\n");
    TOVRMessageEvent verbatimWithHeader("%s", true, false);
    EXPECT_EQ(EventReport(verbatimWithHeader), "Message : %s\n");
    // A string after the flag is an ordinary argument and must not be converted to the bool of the
    // verbatim form.
    TOVRMessageEvent pointerArgument("%s", false, "p");
    EXPECT_EQ(EventReport(pointerArgument), "p\n");
    // Without header and text the closing newline still remains.
    TOVRMessageEvent emptyVerbatim("", false, false);
    EXPECT_EQ(EventReport(emptyVerbatim), "\n");
}

TEST(AssertEvent, BothConstructorsAreAtLevel90) {
    TOVRAssertEvent formatted("x %d", 1);
    EXPECT_EQ(formatted.GetLevel(), TOVREventLevel::Assert);
    EXPECT_STREQ(formatted.GetEventName(), "TOVRAssertEvent");
    EXPECT_FALSE(formatted.IsTimed());
    auto fromList = [](char const* format, ...) {
        va_list arguments;
        va_start(arguments, format);
        auto event = std::make_unique<TOVRAssertEvent>(arguments, format);
        va_end(arguments);
        return event;
    };
    // The report is read after va_end has run, so the event must have formatted its text during
    // construction and not kept the argument list for later.
    auto listed = fromList("y %s", "z");
    EXPECT_EQ(listed->GetLevel(), TOVREventLevel::Assert);
    EXPECT_EQ(EventReport(*listed), "Assert : y z\n");
}

TEST(DebugDumpEvent, KeepsTypeAndIndex) {
    TOVRDebugDumpEvent dump(TOVRDebugDumpEvent::RepLinkerMap, 9);
    EXPECT_EQ(dump.GetType(), TOVRDebugDumpEvent::RepLinkerMap);
    EXPECT_EQ(dump.GetIndex(), 9);
    EXPECT_EQ(dump.GetLevel(), TOVREventLevel::Debug);
}

TEST(ThirdPartyProgressEvent, GivesItsProgress) {
    TOVRThirdPartyProgressEvent progress(0.75);
    // Starts at a value other than the expected one, so that 0.75 can only come from GetProgress.
    double value = 0;
    EXPECT_EQ(progress.GetProgress(value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, 0.75);
}

} // namespace

namespace {

// A stream whose first write raises another event: that event's report is written while the
// first is still being written.
class RaisingStream : public TOVROutputStream {
public:
    int write(char const* bytes, int n) override {
        if (!_raised) {
            // Set before the nested event is fired, so that a write reached again from there would
            // not raise another.
            _raised = true;
            TOVRWarningEvent::Fire("nested");
        }
        // Appended only after the nested report is done. If both reports shared one buffer, bytes
        // would by now hold the wrong text.
        text.append(bytes, static_cast<std::size_t>(n));
        return n;
    }
    void flush() override { ++flushes; }
    void close() override {}

    std::string text;
    int flushes = 0;

private:
    bool _raised = false;
};

TEST(TextEventReport, AReportWrittenDuringAnotherIsCompleteAndSoIsTheOther) {
    TOVREventRecorder recorder;
    RaisingStream stream;
    // This event is reported straight to the stream and not sent, so the recorder's single entry
    // is the nested warning.
    TOVRMessageEvent("outer %d", 1).GetFormattedDescription(&stream);
    EXPECT_EQ(stream.text, "Message : outer 1\n");
    EXPECT_EQ(stream.flushes, 1) << "flushed once, when the report is done";
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Report(0), "Warning : nested\n");
}

TEST(TextEventReport, ReportsFromManyThreadsAreEachWhole) {
    std::vector<std::thread> threads;
    // Sized before the threads start and not resized afterwards. Each thread appends to its own
    // element, so the strings need no lock; t is captured by value because the loop goes on
    // changing it.
    std::vector<std::string> texts(8);
    for (std::size_t t = 0; t < texts.size(); ++t)
        threads.emplace_back([t, &texts] {
            for (int i = 0; i < 1000; ++i)
                texts[t] += EventReport(TOVRMessageEvent("t%zu i%d", t, i));
        });
    // The texts may be read only after all threads have been joined.
    for (auto& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < texts.size(); ++t) {
        std::string expected;
        for (int i = 0; i < 1000; ++i)
            expected += "Message : t" + std::to_string(t) + " i" + std::to_string(i) + "\n";
        EXPECT_EQ(texts[t], expected);
    }
}

} // namespace
