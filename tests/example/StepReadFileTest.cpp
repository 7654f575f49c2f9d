// The translator's own checks of the path it is given, below the program's: what it says of a
// path where nothing is and of a file that is there but does not open.
#include "StepTranslator.h"
#include "TOVRDocumentInformation.h"
#include "TOVREventRecorder.h"
#include "TOVRFilePath.h"
#include "TOVRString.h"
#include "TOVRTempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class StepReadFilePath : public ::testing::Test {
protected:
    // Reads the path and gives the reports of the events it raised, one after the other.
    TOVRResult Read(std::string const& path, std::string& reports) {
        TOVREventRecorder recorder;
        TOVRDocumentInformation information;
        TOVRResult const result = StepReadFile(
            TOVRFilePath(TOVRString(path.c_str(), "UTF-8"), false), information, false);
        for (std::size_t i = 0; i < recorder.Count(); ++i)
            reports += recorder.Report(i) + "\n";
        return result;
    }

    tovrtest::TempDir const _scratch;
    std::string const _directory = _scratch.Path();
    std::string _file;
};

TEST_F(StepReadFilePath, MissingPathIsNamedAsGivenInUtf8) {
    std::string const path = _directory + "/pi\xC3\xA8"
                                          "ce.stp";
    std::string reports;
    EXPECT_EQ(Read(path, reports), TOVR_E_FILE_NOT_FOUND);
    EXPECT_NE(reports.find("File not found: " + path), std::string::npos) << reports;
}

TEST_F(StepReadFilePath, UnreadableFileIsNotCalledADirectory) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    _file = _directory + "/secret.stp";
    int const fd = open(_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_EQ(chmod(_file.c_str(), 0), 0);
    std::string reports;
    EXPECT_EQ(Read(_file, reports), TOVR_E_FILE_OPEN);
    EXPECT_NE(reports.find(_file + " exists but cannot be opened for reading"), std::string::npos)
        << reports;
    EXPECT_EQ(reports.find("directory"), std::string::npos) << reports;
}

} // namespace
