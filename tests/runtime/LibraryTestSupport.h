// Test helpers for the plug-in libraries: the record of the entries that the test plug-ins ran,
// whether a plug-in's image is in the process, their files in the build tree, and children whose
// output a test reads.
#ifndef LIBRARYTESTSUPPORT_H
#define LIBRARYTESTSUPPORT_H

#include "TOVRChildProcess.h"
#include "TOVREventRecorder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <optional>
#include <string>
#include <vector>

// Called by every entry of the test plug-ins (tests/runtime/plugins): exported by the program.
extern "C" __attribute__((visibility("default"))) void TOVRTestPluginCall(char const* library,
                                                                          char const* entry);

namespace tovrtest {

// "library:entry" for each entry run since the last ClearPluginCalls, in order.
std::vector<std::string> const& PluginCalls();
void ClearPluginCalls();
// Called at each entry, after it is recorded; null for none.
using PluginCallObserver = void (*)(std::string const& call);
void SetPluginCallObserver(PluginCallObserver observer);

// The file name that CMake gives a shared library of that name on this platform
// (add_library(SHARED) with its default prefix and suffix), as a plug-in's author builds it.
inline std::string LibraryFileName(std::string const& name) {
    return "lib" + name + TOVR_TEST_SHARED_LIBRARY_SUFFIX;
}

// The file of a test plug-in beside the test program, or in a folder of its own.
inline std::string ProgramPlugin(std::string const& name) {
    return std::string(TOVR_TEST_PROGRAM_DIR) + "/" + LibraryFileName(name);
}
inline std::string PluginFolder(std::string const& folder) {
    return std::string(TOVR_TEST_PLUGIN_DIR) + "/" + folder;
}

// Whether the process holds the image of that file, without loading it.
inline bool IsImageLoaded(std::string const& path) {
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

// In the parent: runs the current test in a child with the environment changed as given and
// returns what it did, failing the test unless the child passed it. In that child: nullopt, so
// that the body goes on there. Entries of the plug-ins run in a child are also written to its
// output, as "[plugin] library:entry", so that the parent sees those of the process exit.
inline std::optional<ChildResult> RunCurrentTestInChildWithOutput(ChildEnvironment changes) {
    if (InChild()) return std::nullopt;
    std::string const name = CurrentTestName();
    changes.emplace_back(ChildMarkerVariable(), name);
    ChildResult child = RunTestProgram(name, changes);
    EXPECT_TRUE(child.started) << "could not start a child process for " << name;
    EXPECT_TRUE(child.exitCode == 0 &&
                child.output.find("[       OK ] " + name) != std::string::npos)
        << "the child process for " << name << " failed (exit code " << child.exitCode
        << ", signal " << child.signal << "):\n"
        << child.output;
    return child;
}

// The warnings recorded, each the text between "Warning : " and the end of the report's line.
inline std::vector<std::string> Warnings(TOVREventRecorder const& events) {
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < events.Count(); ++i) {
        if (events.Name(i) != "TOVRWarningEvent") continue;
        std::string const& report = events.Report(i);
        std::size_t const at = report.find("Warning : ");
        std::string text = at == std::string::npos ? report : report.substr(at + 10);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        warnings.push_back(text);
    }
    return warnings;
}

inline int WarningCount(TOVREventRecorder const& events, std::string const& warning) {
    int count = 0;
    for (std::string const& text : Warnings(events))
        count += text == warning;
    return count;
}

// Counts the occurrences of text in output.
inline int Occurrences(std::string const& output, std::string const& text) {
    int count = 0;
    for (std::size_t at = output.find(text); at != std::string::npos;
         at = output.find(text, at + text.size()))
        ++count;
    return count;
}

} // namespace tovrtest

#endif
