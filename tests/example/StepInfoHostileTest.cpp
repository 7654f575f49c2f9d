// step-info on the inputs that hurt a reader: a file cut short while it is read, special files,
// an unreadable file, and files whose size is all in what a report keeps (header records, unit
// parameters). Each run of the program is bounded in time, output and peak memory, so that a
// fault shows as a failed bound rather than a hung or flooded test run.
#include "TOVRSanitized.h"
#include "TOVRTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using tovrtest::kSanitized;

constexpr uid_t kNobody = 65534;

// A fresh directory under the temporary directory, removed with all it holds.
using TempDirectory = tovrtest::TempDir;

struct RunResult {
    bool started = false;
    int exitCode = -1; // -1 when the program did not exit normally
    int signal = 0;
    bool timedOut = false;
    bool outputCut = false;
    std::string output; // standard output and standard error together
    long peakKiB = 0;
    double seconds = 0.0;
};

struct RunLimits {
    double seconds = 20.0;
    std::size_t outputBytes = 64 * 1024;
    bool asNobody = false;
};

// Runs step-info with one argument in the directory, ending it (SIGKILL) when it outlasts the
// limit in time or writes more than the limit of output; watch, when given, is called every
// millisecond or so while it runs. The loggers' switches are cleared, as for the golden tests.
RunResult RunStepInfo(std::string const& argument, std::string const& directory,
                      RunLimits const& limits, std::function<void(pid_t)> const& watch = {}) {
    RunResult result;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "TOVR", 4) != 0 && std::strncmp(*entry, "KVT_", 4) != 0)
            environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(&text[0]);
    envp.push_back(nullptr);
    std::string program = STEP_INFO_PROGRAM;
    std::string file = argument;
    char* argv[] = {&program[0], &file[0], nullptr};

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
    auto const start = std::chrono::steady_clock::now();
    pid_t const child = fork();
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        if (chdir(directory.c_str()) != 0) _exit(125);
        if (limits.asNobody &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(124);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return result;
    }
    result.started = true;
    bool killed = false;
    char buffer[65536];
    for (;;) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        int const polled = poll(&ready, 1, 1);
        if (polled < 0 && errno != EINTR) break;
        if (polled > 0) {
            ssize_t const got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got == 0) break;
            if (got > 0) {
                std::size_t const room = limits.outputBytes + 1 - result.output.size();
                result.output.append(buffer, std::min(room, static_cast<std::size_t>(got)));
                if (result.output.size() > limits.outputBytes && !killed) {
                    result.outputCut = true;
                    kill(child, SIGKILL);
                    killed = true;
                }
            }
        }
        double const elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > limits.seconds && !killed) {
            result.timedOut = true;
            kill(child, SIGKILL);
            killed = true;
        }
        if (watch && !killed) watch(child);
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakKiB = usage.ru_maxrss;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

std::size_t CountOf(std::string const& text, std::string const& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::size_t LinesOf(std::string const& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What every bounded run must have done: ended by itself, in time, within its output.
void ExpectEndedWithin(RunResult const& run, RunLimits const& limits) {
    ASSERT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut) << "still running after " << limits.seconds << " s";
    EXPECT_FALSE(run.outputCut) << "more than " << limits.outputBytes << " bytes of output:\n"
                                << run.output.substr(0, 2000);
    EXPECT_EQ(run.signal, 0) << run.output;
}

constexpr char const* kHeaderStart =
    "ISO-10303-21;\nHEADER;\n"
    "FILE_DESCRIPTION(('hostile'),'2;1');\n"
    "FILE_NAME('hostile.stp','2026-12-31T00:00:00',(''),(''),"
    "'','','');\n"
    "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\n";

// Writes the file: the start, count records made by record(0), record(1), ..., then the end.
bool WriteGenerated(std::string const& path, std::string const& start,
                    std::function<std::string(long long)> const& record, long long count,
                    std::string const& end) {
    std::FILE* const out = std::fopen(path.c_str(), "we");
    if (out == nullptr) return false;
    std::string block = start;
    for (long long i = 0; i < count; ++i) {
        block += record(i);
        if (block.size() >= (1u << 20)) {
            std::fwrite(block.data(), 1, block.size(), out);
            block.clear();
        }
    }
    block += end;
    std::fwrite(block.data(), 1, block.size(), out);
    return std::fclose(out) == 0;
}

// The bytes the process has read so far (read and pread alike), or -1.
long long BytesRead(pid_t pid) {
    std::string const path = "/proc/" + std::to_string(pid) + "/io";
    std::FILE* const in = std::fopen(path.c_str(), "re");
    if (in == nullptr) return -1;
    long long bytes = -1;
    char line[128];
    while (std::fgets(line, sizeof line, in) != nullptr)
        if (std::sscanf(line, "rchar: %lld", &bytes) == 1) break;
    std::fclose(in);
    return bytes;
}

} // namespace

// A file that another process truncates while step-info reads it: the reader stops at the first
// fetch that fails and says once that the file ended early, instead of spinning on the missing
// bytes with a message for each.
TEST(StepInfoHostile, FileThatShrinksWhileReadEndsEarlyOnce) {
    if (BytesRead(getpid()) < 0) GTEST_SKIP() << "no /proc/<pid>/io to follow the read by";
    TempDirectory const directory;
    ASSERT_FALSE(directory.Path().empty());
    std::string const file = directory / "shrinking.stp";
    std::string const point = "=CARTESIAN_POINT('',(1.5,2.25,-3.125));\n";
    long long const count = (kSanitized ? 20'000'000 : 50'000'000) / (point.size() + 8);
    ASSERT_TRUE(WriteGenerated(
        file, std::string(kHeaderStart) + "ENDSEC;\nDATA;\n",
        [&](long long i) { return "#" + std::to_string(i + 1) + point; }, count,
        "ENDSEC;\nEND-ISO-10303-21;\n"));
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    unsigned long long const size = static_cast<unsigned long long>(status.st_size);

    // Once the program has read its first quarter mebibyte the file is cut to half of what it has
    // read, while the program is stopped: every later fetch finds the end.
    bool truncated = false;
    long long readAtCut = -1;
    RunLimits const limits;
    RunResult const run = RunStepInfo(file, directory.Path(), limits, [&](pid_t pid) {
        if (truncated) return;
        long long const bytes = BytesRead(pid);
        if (bytes < (1 << 18)) return;
        kill(pid, SIGSTOP);
        readAtCut = BytesRead(pid);
        truncated = truncate(file.c_str(), readAtCut / 2) == 0;
        kill(pid, SIGCONT);
    });
    ExpectEndedWithin(run, limits);
    ASSERT_TRUE(truncated) << "the file was not cut while it was read";
    if (static_cast<unsigned long long>(readAtCut) >= size)
        GTEST_SKIP() << "the program had read the whole file before it was cut";
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(CountOf(run.output, "ends early"), 1u) << run.output;
    // The file buffer's own notice of the fetch that failed, once, not once per missing byte.
    EXPECT_LE(CountOf(run.output, "Reached end of file"), 1u) << run.output.substr(0, 2000);
    EXPECT_LE(LinesOf(run.output), 40u) << run.output;
}

struct SpecialFileCase {
    char const* name;
    // Makes the input in the directory; false when this system cannot.
    std::function<bool(TempDirectory const&, std::string& path, int& keep)> make;
    char const* message;
    bool asNobodyWhenRoot;
};

void PrintTo(SpecialFileCase const& c, std::ostream* os) {
    *os << c.name;
}

class StepInfoSpecialFile : public ::testing::TestWithParam<SpecialFileCase> {};

// Each is refused at once, exit 1, with the one message that says what it is; nothing blocks on
// a FIFO, with or without a writer at its other end.
TEST_P(StepInfoSpecialFile, IsRefusedAtOnceForWhatItIs) {
    SpecialFileCase const& c = GetParam();
    TempDirectory const directory;
    ASSERT_FALSE(directory.Path().empty());
    std::string path;
    int keep = -1;
    ASSERT_TRUE(c.make(directory, path, keep));
    RunLimits limits;
    limits.seconds = 10.0;
    std::string work = directory.Path();
    if (c.asNobodyWhenRoot && geteuid() == 0) {
        // Root reads every file: the program runs as the user nobody, in a directory that
        // nobody may write its log to, below one that nobody may pass through.
        limits.asNobody = true;
        work = directory / "work";
        ASSERT_EQ(mkdir(work.c_str(), 0777), 0);
        ASSERT_EQ(chmod(work.c_str(), 0777), 0);
        ASSERT_EQ(chmod(directory.Path().c_str(), 0755), 0);
    }
    RunResult const run = RunStepInfo(path, work, limits);
    if (keep >= 0) close(keep);
    // 124: the identity could not be taken; 127: nobody cannot reach the program (a build under
    // a private home directory).
    if (limits.asNobody && (run.exitCode == 124 || run.exitCode == 127))
        GTEST_SKIP() << "the program cannot run as nobody here";
    ExpectEndedWithin(run, limits);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(CountOf(run.output, c.message), 1u) << run.output;
    EXPECT_LE(LinesOf(run.output), 3u) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StepInfoSpecialFile,
    ::testing::Values(SpecialFileCase{"FifoWithoutWriter",
                                      [](TempDirectory const& d, std::string& path, int&) {
                                          path = d / "pipe.stp";
                                          return mkfifo(path.c_str(), 0600) == 0;
                                      },
                                      "is not a regular file", false},
                      SpecialFileCase{"FifoWithWriter",
                                      [](TempDirectory const& d, std::string& path, int& keep) {
                                          path = d / "pipe.stp";
                                          if (mkfifo(path.c_str(), 0600) != 0) return false;
                                          // Both ends in this process: it opens without waiting.
                                          keep = open(path.c_str(), O_RDWR | O_CLOEXEC);
                                          if (keep < 0) return false;
                                          char const text[] = "ISO-10303-21;\nHEADER;\n";
                                          return write(keep, text, sizeof text - 1) ==
                                                 static_cast<ssize_t>(sizeof text - 1);
                                      },
                                      "is not a regular file", false},
                      SpecialFileCase{"CharacterDevice",
                                      [](TempDirectory const&, std::string& path, int&) {
                                          path = "/dev/null";
                                          return true;
                                      },
                                      "is not a regular file", false},
                      SpecialFileCase{"Directory",
                                      [](TempDirectory const& d, std::string& path, int&) {
                                          path = d / "model.stp";
                                          return mkdir(path.c_str(), 0700) == 0;
                                      },
                                      "is a directory", false},
                      SpecialFileCase{"Unreadable",
                                      [](TempDirectory const& d, std::string& path, int&) {
                                          path = d / "secret.stp";
                                          int const fd = open(path.c_str(),
                                                              O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                                          if (fd < 0) return false;
                                          close(fd);
                                          return chmod(path.c_str(), 0) == 0;
                                      },
                                      "Permission denied", true},
                      SpecialFileCase{"Missing",
                                      [](TempDirectory const& d, std::string& path, int&) {
                                          path = d / "none.stp";
                                          return true;
                                      },
                                      "File not found", false}),
    [](::testing::TestParamInfo<SpecialFileCase> const& info) { return info.param.name; });

struct HugeFileCase {
    char const* name;
    std::string start;
    std::function<std::string(long long)> record;
    long long count;
    std::string end;
};

void PrintTo(HugeFileCase const& c, std::ostream* os) {
    *os << c.name;
}

class StepInfoHugeFile : public ::testing::TestWithParam<HugeFileCase> {};

// What the report keeps is bounded by what the report needs: the peak memory of the whole
// program stays under 100 MB whatever the file holds.
TEST_P(StepInfoHugeFile, PeakMemoryIsBounded) {
    HugeFileCase const& c = GetParam();
    TempDirectory const directory;
    ASSERT_FALSE(directory.Path().empty());
    std::string const file = directory / "huge.stp";
    ASSERT_TRUE(WriteGenerated(file, c.start, c.record, c.count, c.end));
    RunLimits const limits;
    RunResult const run = RunStepInfo(file, directory.Path(), limits);
    ExpectEndedWithin(run, limits);
    RecordProperty("peak_KiB", static_cast<int>(run.peakKiB));
    // The sanitizer's shadow memory and quarantine come on top of the program's own; its files
    // are a quarter of the size, and the bound still fails a memory that grows with them.
    long const boundKiB = kSanitized ? 250 * 1024 : 100 * 1000 * 1000 / 1024;
    EXPECT_LE(run.peakKiB, boundKiB) << "peak resident memory " << run.peakKiB << " KiB";
    EXPECT_NE(run.exitCode, -1);
}

HugeFileCase HugeHeader() {
    // 80 MB of records in the header that no report reads.
    return HugeFileCase{"HeaderOfEightyMegabytes", std::string(kHeaderStart),
                        [](long long) { return std::string("A();"); },
                        (kSanitized ? 20'000'000 : 80'000'000) / 4,
                        "\nENDSEC;\nDATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\n"
                        "END-ISO-10303-21;\n"};
}

HugeFileCase HugeUnits() {
    // 7000 unit records of 4096 parameters each.
    std::string unit = "=SI_UNIT(.MILLI.,.METRE.";
    for (int i = 2; i < 4096; ++i)
        unit += ",1";
    unit += ");\n";
    return HugeFileCase{"SevenThousandUnitsOf4096Parameters",
                        std::string(kHeaderStart) + "ENDSEC;\nDATA;\n",
                        [unit](long long i) { return "#" + std::to_string(i + 1) + unit; },
                        kSanitized ? 1750 : 7000, "ENDSEC;\nEND-ISO-10303-21;\n"};
}

INSTANTIATE_TEST_SUITE_P(Inputs, StepInfoHugeFile, ::testing::Values(HugeHeader(), HugeUnits()),
                         [](::testing::TestParamInfo<HugeFileCase> const& info) {
                             return info.param.name;
                         });
#include "TOVRTempDir.h"
