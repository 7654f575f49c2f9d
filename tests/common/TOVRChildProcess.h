// Test helper: runs a test of this program again in a fresh child process with a changed
// environment, for what is read only while the libraries load ("KVT_USE_TESK_ALLOCATOR" and the
// like) and for process-wide state that cannot be undone.
//
//     TEST(Switch, ReadAtLoad) {
//         TOVR_RUN_IN_CHILD({{"KVT_SOME_SWITCH", "yes"}});
//         // From here on the body runs in the child only, with the switch set at load.
//     }
#ifndef TOVRCHILDPROCESS_H
#define TOVRCHILDPROCESS_H

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace tovrtest {

// Changes to the child's environment: a value sets the variable, nullopt removes it.
using ChildEnvironment = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ChildResult {
    bool started = false;
    int exitCode = -1;  // -1 when the child did not exit normally
    int signal = 0;     // the signal that ended it, 0 when none did
    std::string output; // standard output and standard error together
};

// The variable that names the test a child process was started for.
inline char const* ChildMarkerVariable() {
    return "TOVR_TEST_CHILD";
}

inline std::string CurrentTestName() {
    ::testing::TestInfo const* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info == nullptr ? std::string()
                           : std::string(info->test_suite_name()) + "." + info->name();
}

// Reads what the started child writes to output (whose other end the caller has closed) until
// its end, closes it, and waits for the child to end.
inline void CollectChild(pid_t child, int output, ChildResult& result) {
    result.started = true;
    char buffer[4096];
    for (;;) {
        ssize_t const got = read(output, buffer, sizeof buffer);
        if (got > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(output);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

// Runs this test program with --gtest_filter=filter and the environment changed as given, and
// waits for it to end.
inline ChildResult RunTestProgram(std::string const& filter, ChildEnvironment const& changes) {
    ChildResult result;
    char self[PATH_MAX];
    ssize_t const length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return result;
    self[length] = '\0';

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string const text(*entry);
        bool changed = false;
        for (auto const& change : changes)
            changed = changed || text.compare(0, change.first.size() + 1, change.first + "=") == 0;
        if (!changed) environment.push_back(text);
    }
    for (auto const& change : changes) {
        if (change.second) environment.push_back(change.first + "=" + *change.second);
    }
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(&text[0]);
    envp.push_back(nullptr);

    std::string filterArgument = "--gtest_filter=" + filter;
    std::string colourArgument = "--gtest_color=no";
    char* argv[] = {self, &filterArgument[0], &colourArgument[0], nullptr};

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t child = -1;
    int const spawned = posix_spawn(&child, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return result;
    }
    CollectChild(child, pipeEnds[0], result);
    return result;
}

// True in the child that was started for the test now running.
inline bool InChild() {
    char const* marker = std::getenv(ChildMarkerVariable());
    return marker != nullptr && CurrentTestName() == marker;
}

// In the parent: runs the current test again in a child with the environment changed as given,
// adds a failure unless the child ran it and it passed, and returns true. In that child: returns
// false, so the test body goes on there.
inline bool RunCurrentTestInChild(ChildEnvironment changes) {
    if (InChild()) return false;
    std::string const name = CurrentTestName();
    changes.emplace_back(ChildMarkerVariable(), name);
    ChildResult const child = RunTestProgram(name, changes);
    if (!child.started)
        ADD_FAILURE() << "could not start a child process for " << name;
    else if (child.exitCode != 0 || child.output.find("[       OK ] " + name) == std::string::npos)
        ADD_FAILURE() << "the child process for " << name << " failed (exit code " << child.exitCode
                      << ", signal " << child.signal << "):\n"
                      << child.output;
    return true;
}

// One case of a table of switches read at load: the variable's value (nullopt: unset) and what the
// library is to make of it. Instances are named after their cases with EnvironmentCaseName.
template <class Expected>
struct EnvironmentCase {
    char const* name;
    std::optional<std::string> value;
    Expected expected;
};

template <class Expected>
void PrintTo(EnvironmentCase<Expected> const& c, std::ostream* os) {
    *os << c.name;
}

struct EnvironmentCaseName {
    template <class Param>
    std::string operator()(::testing::TestParamInfo<Param> const& info) const {
        return info.param.name;
    }
};

} // namespace tovrtest

// Runs the rest of the test body in a child process with the environment changed as given.
#define TOVR_RUN_IN_CHILD(...)                                                                     \
    if (::tovrtest::RunCurrentTestInChild(::tovrtest::ChildEnvironment __VA_ARGS__)) return

#endif
