/*
 * Checks how an error turns into report text and how firing it reaches a listener. The table cases
 * write an error into a string stream and compare the text; the rest raise an error, or wrap one
 * in an event, and look at what arrives. An event built from an ordinary error holds its own copy,
 * while one built from plain text or from the shared failure error refers to that shared object.
 */
#include "TOVRError.h"
#include "TOVRErrorEvent.h"
#include "TOVREventRecorder.h"
#include "TOVRParamName.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRStringOutputStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string ReportOf(TOVRError const& error) {
    TOVRStringOutputStream stream;
    error.GetFormattedDescription(&stream);
    return stream.contents();
}

std::string Ascii(TOVRString const& text) {
    TOVRStringAsciiCharUtil ascii(text, true, '*');
    // The conversion to std::string copies the characters while ascii still exists, so the caller
    // never holds a pointer into the destroyed helper.
    return static_cast<char const*>(ascii);
}

struct ErrorReportCase {
    long code;
    char const* description;
    char const* report;
};

class ErrorReport : public testing::TestWithParam<ErrorReportCase> {};

// A description replaces the number in the report. Without one the low 32 bits are printed as a
// signed decimal: 0xFFFFFFFF gives -1 and 0x1000005 gives 16777221. When those bits are all 0
// nothing is written, not even a description.
TEST_P(ErrorReport, Writes) {
    TOVRError error(GetParam().code, TOVRString(GetParam().description));
    EXPECT_EQ(ReportOf(error), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorReport,
    testing::Values(ErrorReportCase{0, "", ""},
                    // Only the low 32 bits say whether there is an error at all.
                    ErrorReportCase{0x100000000L, "ignored", ""},
                    ErrorReportCase{0x1000005, "", "Error 16777221\n"},
                    ErrorReportCase{0xFFFFFFFFL, "", "Error -1\n"},
                    ErrorReportCase{0x1000001, "disk full", "Error Description : disk full\n"}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::HexName(c.code); }));

TEST(Error, DefaultsAndDescription) {
    TOVRError error;
    EXPECT_EQ(error.GetErrorType(), TOVR_E_FAILURE);
    EXPECT_EQ(ReportOf(error), "Error 16777217\n");
    TOVRString description("old");
    EXPECT_EQ(error.SetDescription(TOVRString("broken face")), TOVR_S_SUCCESS);
    EXPECT_EQ(error.GetDescription(description), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(description), "broken face");
    EXPECT_EQ(TOVRError::FAIL_ERROR.GetErrorType(), TOVR_E_FAILURE);
    EXPECT_EQ(ReportOf(TOVRError::FAIL_ERROR), "Error 16777217\n");
}

TEST(Error, FireLeavesSourceInfoInTheCallersErrorAndReturnsItsCode) {
    // Has to exist before Fire, since it can count only what is raised while it listens.
    TOVREventRecorder recorder;
    TOVRError error(TOVR_E_INVALID_FILE);
    TOVRResult const result = TOVRErrorEvent::Fire(error, "reader.cpp", 42);
    EXPECT_EQ(static_cast<long>(result), TOVR_E_INVALID_FILE);
    TOVRString file;
    int line = 0;
    error.GetSourceFileInfo(file, line);
    EXPECT_EQ(Ascii(file), "reader.cpp");
    EXPECT_EQ(line, 42);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Level(0), TOVREventLevel::Error);
    EXPECT_EQ(recorder.Report(0), "Error 16777237\n");
    // A null file name is accepted and clears the stored one, which then reads back as empty.
    error.SetSourceFileInfo(nullptr, 0);
    error.GetSourceFileInfo(file, line);
    EXPECT_EQ(Ascii(file), "");
}

TEST(ErrorEvent, KeepsItsOwnCopyOfTheError) {
    std::unique_ptr<TOVRErrorEvent> event;
    {
        TOVRError error(0x1000005, TOVRString("short lived"));
        event = std::make_unique<TOVRErrorEvent>(error);
        error.SetDescription(TOVRString("changed"));
    }
    // The caller's error is gone: a deferred delivery still reports what was raised.
    EXPECT_EQ(EventReport(*event), "Error Description : short lived\n");
    EXPECT_EQ(event->GetError().GetErrorType(), 0x1000005);
}

TEST(ErrorEvent, TextFormsAndTheFailureErrorReferToIt) {
    TOVRErrorEvent text("x");
    // Compares addresses, not contents: these events must refer to the one shared object and not
    // to a copy.
    EXPECT_EQ(&text.GetError(), &TOVRError::FAIL_ERROR);
    TOVRErrorEvent fromFailure(TOVRError::FAIL_ERROR);
    EXPECT_EQ(&fromFailure.GetError(), &TOVRError::FAIL_ERROR);
    EXPECT_EQ(EventReport(fromFailure), "Error 16777217\n");
    TOVRErrorEvent empty(TOVRString(""));
    EXPECT_EQ(&empty.GetError(), &TOVRError::FAIL_ERROR);
}

} // namespace
