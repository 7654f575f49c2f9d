// The explanation texts of TOVRException, by result code and by message.
#include "TOVRException.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(TOVRString const& s) {
    std::vector<char> buffer(static_cast<std::size_t>(s.getConvertToUTF8Size()));
    EXPECT_EQ(s.convertToUTF8(buffer.data(), static_cast<int>(buffer.size())), TOVR_S_SUCCESS);
    return std::string(buffer.data());
}

struct Texts {
    long result;
    char const* request;
    char const* diagnostic;
    char const* advice;
};

} // namespace

class ExceptionTexts : public ::testing::TestWithParam<Texts> {};

TEST_P(ExceptionTexts, ComeFromTheResultTable) {
    Texts const& t = GetParam();
    TOVRException const e(TOVRResult(t.result), TOVRString("a.step"), TOVRString("XYZ"));
    EXPECT_EQ(e.GetTOVRResult(), t.result);
    EXPECT_EQ(Utf8(e.GetRequest()), t.request);
    EXPECT_EQ(Utf8(e.GetDiagnostic()), t.diagnostic);
    EXPECT_EQ(Utf8(e.GetAdvice()), t.advice);
    EXPECT_EQ(e.GetBRXMessageID().length(), 0);
    EXPECT_EQ(e.GetBRXMessageCatalog().length(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    TOVRException, ExceptionTexts,
    ::testing::Values(
        Texts{TOVR_E_INVALID_OBJECT, "Operation failed.",
              "An error occured because the object was not valid.", "Use Valid Object"},
        Texts{TOVR_E_FILE_NOT_FOUND, "Attempt to open the file:  a.step", "The file is not found.",
              "Please check the case of file name."},
        Texts{TOVR_E_VERSION_NOT_SUPPORTED, "Attempt to read the file a.step",
              "This data file version is not supported by this software at this time.",
              "Please check the matrix of supported versions in the release notes."},
        Texts{TOVR_E_INVALID_FILE, "Attempt to read the file a.step",
              "Cannot read input file, it appears to be an invalid file",
              "Please check that the input file has valid supported data in it."},
        Texts{TOVR_E_FORMAT_NOT_SUPPORTED, "Attempt to read the file a.step",
              "Input file appears to have unsupported file format XYZ",
              "Please check the documentation for supported file formats"},
        Texts{TOVR_E_ALREADY_INITIALIZED,
              "Attempt to initialize QuorBit more than once per process.",
              "QuorBit does not allow multiple initializations per process.",
              "Please change the code to only initialize QuorBit once per process."},
        Texts{TOVR_F_ABORTED, "The operation was aborted..", "User triggered abort.", "None."},
        Texts{TOVR_F_INSTALLATION_PATH, "Attempting to use unauthorized installation path.",
              "The Installation path appears to have non ASCII characters.",
              "Please check the documentation for installation guidlines."},
        Texts{TOVR_F_MONOLITHIC_ASSEMBLY_IN_CHILD,
              "Monolitic Assembly detected in child process without supporting PID.",
              "QuorBit does not support monolithic assemblies with multi-processing unless PID is "
              "supported for "
              "the format type.",
              "Do not use the TOVKvtMultiProcessSpoolerEx with this part or contact customer "
              "support."},
        Texts{TOVR_E_INVALID_ARGUMENT, "Invalid Argument", "Operation failed with result code: B",
              "Contact customer support."},
        Texts{TOVR_E_BUFFER_END, "Unknown Result", "Operation failed with result code: 54",
              "Contact customer support."},
        Texts{TOVR_S_SUCCESS, "Success", "Operation failed with result code: 0",
              "Contact customer support."}),
    [](::testing::TestParamInfo<Texts> const& info) {
        char name[24];
        std::snprintf(name, sizeof name, "Code%lX", info.param.result);
        return std::string(name);
    });

TEST(TOVRException, ResultAloneHasNoFileName) {
    TOVRException const e(TOVR_E_FILE_NOT_FOUND);
    EXPECT_EQ(Utf8(e.GetRequest()), "Attempt to open the file:  ");
    TOVRException const invalid(TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(Utf8(invalid.GetRequest()), "Invalid Argument");
    EXPECT_EQ(Utf8(invalid.GetDiagnostic()), "Operation failed with result code: B");
}

TEST(TOVRException, MessageFormsUseTheGeneralTexts) {
    TOVRException const plain(TOVRString("bad number"));
    EXPECT_EQ(plain.GetTOVRResult(), TOVR_E_FAILURE);
    EXPECT_EQ(Utf8(plain.GetRequest()), "Translation failed.");
    EXPECT_EQ(Utf8(plain.GetDiagnostic()), "bad number");
    EXPECT_EQ(Utf8(plain.GetAdvice()), "Please contact customer support for further assistance.");
    TOVRException const aborted(TOVRResult(TOVR_F_ABORTED), TOVRString("x"));
    EXPECT_EQ(aborted.GetTOVRResult(), TOVR_F_ABORTED);
    EXPECT_EQ(Utf8(aborted.GetRequest()), "Translation failed.");
    EXPECT_EQ(Utf8(aborted.GetDiagnostic()), "x");
}

TEST(TOVRException, DefaultIsEmptyFailure) {
    TOVRException const e;
    EXPECT_EQ(e.GetTOVRResult(), TOVR_E_FAILURE);
    for (TOVRString const& t : {e.GetRequest(), e.GetDiagnostic(), e.GetAdvice(),
                                e.GetBRXMessageID(), e.GetBRXMessageCatalog()})
        EXPECT_EQ(t.length(), 0);
}

TEST(TOVRException, SetMessagesKeepsResultAndCatalogue) {
    TOVRException e(TOVR_E_INVALID_FILE);
    e.SetBRXErrorContext("MSG_042", "caf\xc3\xa9.cat");
    e.SetMessages(TOVRString("replaced"));
    EXPECT_EQ(e.GetTOVRResult(), TOVR_E_INVALID_FILE);
    EXPECT_EQ(Utf8(e.GetDiagnostic()), "replaced");
    EXPECT_EQ(Utf8(e.GetBRXMessageID()), "MSG_042");
    EXPECT_EQ(Utf8(e.GetBRXMessageCatalog()), "caf\xc3\xa9.cat");
    e.SetBRXErrorContext(nullptr, nullptr);
    EXPECT_EQ(e.GetBRXMessageID().length(), 0);
}

TEST(TOVRException, CopyStartsWithNoUsers) {
    TOVRException* original = new TOVRException(TOVR_F_ABORTED);
    original->AddRef();
    original->AddRef();
    original->AddRef();
    TOVRException copy(*original);
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(Utf8(copy.GetRequest()), "The operation was aborted..");
    EXPECT_EQ(copy.GetTOVRResult(), TOVR_F_ABORTED);
    TOVRException assigned;
    assigned.AddRef();
    assigned = *original;
    EXPECT_EQ(assigned.GetRefCount(), 1);
    EXPECT_EQ(Utf8(assigned.GetDiagnostic()), "User triggered abort.");
    assigned = assigned;
    EXPECT_EQ(Utf8(assigned.GetAdvice()), "None.");
    EXPECT_EQ(original->Release(), 2);
    EXPECT_EQ(original->Release(), 1);
    EXPECT_EQ(original->Release(), 0);
}

TEST(TOVRException, IsThrownByValue) {
    try {
        throw TOVRException(TOVR_E_FORMAT_NOT_SUPPORTED, TOVRString("f.x"), TOVRString("X"));
    } catch (TOVRException const& e) {
        EXPECT_EQ(Utf8(e.GetDiagnostic()), "Input file appears to have unsupported file format X");
    }
}
