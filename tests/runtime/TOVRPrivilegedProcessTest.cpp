// In a set-user-id process the environment belongs to a less privileged caller: the switches that
// make the library load code, and the library search path, count as unset there.
#include "../stream/StreamTestSupport.h"
#include "TOVRChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

uid_t const kNobody = 65534;

// Runs the program as nobody with the loader switches on, and gathers its output.
tovrtest::ChildResult RunAsNobody(std::string const& program) {
    tovrtest::ChildResult run;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
    pid_t const child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return run;
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        std::string const searchPath = "DYLD_LIBRARY_PATH=" TOVR_TEST_PROGRAM_DIR;
        char const* environment[] = {"KVT_FORCE_WIMWIM=yes", "KVT_PRINT_LOAD_LIB_ERRORS=yes",
                                     searchPath.c_str(),
                                     // The leak check stops the process, which a set-user-id
                                     // process does not allow.
                                     "ASAN_OPTIONS=detect_leaks=0", nullptr};
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0)
            execve(program.c_str(), argv, const_cast<char* const*>(environment));
        _exit(127);
    }
    close(pipeEnds[1]);
    tovrtest::CollectChild(child, pipeEnds[0], run);
    return run;
}

bool Has(tovrtest::ChildResult const& run, std::string const& text) {
    return run.output.find(text) != std::string::npos;
}

TEST(PrivilegedProcess, LoaderSwitchesAndSearchPathCountAsUnset) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer's runtime does not start set-user-id";
#endif
    if (geteuid() != 0) GTEST_SKIP() << "only root makes a program set-user-id root";
    tovrtest::TempDir folder;
    chmod(folder.Path().c_str(), 0755);
    std::string const plain = folder / "probe";
    std::string const privileged = folder / "probe-setuid";
    std::filesystem::copy_file(TOVR_TEST_PRIVILEGED_PROBE, plain);
    std::filesystem::copy_file(TOVR_TEST_PRIVILEGED_PROBE, privileged);
    ASSERT_EQ(chmod(plain.c_str(), 0755), 0);
    ASSERT_EQ(chown(privileged.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(privileged.c_str(), 04755), 0);

    tovrtest::ChildResult const control = RunAsNobody(plain);
    if (control.exitCode != 0 || !Has(control, "secure=0"))
        GTEST_SKIP() << "nobody cannot run the probe from this build tree:\n" << control.output;
    EXPECT_TRUE(Has(control, "wimwim=on")) << control.output;
    EXPECT_TRUE(Has(control, "TOVKVT CAUTION")) << control.output;
    EXPECT_TRUE(Has(control, "finder=found")) << control.output;

    tovrtest::ChildResult const secure = RunAsNobody(privileged);
    ASSERT_EQ(secure.exitCode, 0) << secure.output;
    if (!Has(secure, "secure=1"))
        GTEST_SKIP() << "the file system does not honour set-user-id bits:\n" << secure.output;
    EXPECT_TRUE(Has(secure, "wimwim=off")) << secure.output;
    EXPECT_FALSE(Has(secure, "TOVKVT CAUTION")) << secure.output;
    EXPECT_TRUE(Has(secure, "finder=none")) << secure.output;
}

} // namespace
