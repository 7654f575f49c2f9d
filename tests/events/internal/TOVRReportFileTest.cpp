/*
 * Runs WriteReportFile on real paths in a temporary directory: the last argument chooses appending
 * over truncating, and the call returns false, leaving the target alone, when the path is a
 * symbolic link, a FIFO or lies in a missing directory.
 */
#include "TOVRReportFile.h"

#include "../../stream/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using tovrtest::ReadFile;
using tovrtest::WriteFile;

TEST(ReportFile, CreatesTruncatesAndAppends) {
    tovrtest::TempDir dir;
    std::string const path = dir / "report.txt";
    ASSERT_TRUE(tovrevents::WriteReportFile(path, "first\n", false));
    ASSERT_TRUE(tovrevents::WriteReportFile(path, "second\n", true));
    EXPECT_EQ(ReadFile(path), "first\nsecond\n");
    ASSERT_TRUE(tovrevents::WriteReportFile(path, "new\n", false));
    EXPECT_EQ(ReadFile(path), "new\n");
}

TEST(ReportFile, APlantedLinkIsNotFollowed) {
    tovrtest::TempDir dir;
    WriteFile(dir / "victim", "precious");
    ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / "report.txt").c_str()), 0);
    // Both modes are tried before the victim is read back, so neither truncating nor appending may
    // reach it through the link.
    for (bool append : {false, true})
        EXPECT_FALSE(tovrevents::WriteReportFile(dir / "report.txt", "overwritten", append));
    EXPECT_EQ(ReadFile(dir / "victim"), "precious");
    // A dangling link does not create its target either.
    ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "dangling.txt").c_str()), 0);
    EXPECT_FALSE(tovrevents::WriteReportFile(dir / "dangling.txt", "x", true));
    EXPECT_FALSE(tovrtest::Exists(dir / "elsewhere"));
}

TEST(ReportFile, AFifoInThePlaceNeitherBlocksNorIsWritten) {
    tovrtest::TempDir dir;
    // Nothing reads from this FIFO, so an ordinary blocking open for writing would hang here. That
    // the call returns at all is part of the check.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(tovrevents::WriteReportFile(dir / "fifo", "x", false));
    EXPECT_FALSE(tovrevents::WriteReportFile(dir / "missing/report.txt", "x", false));
}

} // namespace
