// Test helpers for the file and path classes: a fresh temporary directory per test, small file
// helpers, and a scope that drops root's rights so that permission checks bite.
#ifndef STREAMTESTSUPPORT_H
#define STREAMTESTSUPPORT_H

#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrtest {

inline bool Exists(std::string const& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

inline TOVRString Wide(std::string const& narrow) {
    return TOVRString(narrow.c_str(), nullptr);
}

// US-ASCII, '*' for what it cannot hold.
inline std::string Narrow(TOVRString const& text) {
    TOVRStringAsciiCharUtil ascii(text, true, '*');
    return static_cast<char const*>(ascii) == nullptr ? std::string("<null>") : std::string(ascii);
}

// While it lives, the working directory is a chain of directories made under base, longer than
// 1024 bytes; the old working directory comes back afterwards.
class DeepWorkingDirectory {
public:
    explicit DeepWorkingDirectory(std::string const& base)
        : _start(open(".", O_RDONLY | O_DIRECTORY)) {
        if (_start < 0 || chdir(base.c_str()) != 0)
            throw std::runtime_error("cannot enter " + base);
        std::string const component(250, 'd');
        for (int i = 0; i < 5; ++i) {
            if (mkdir(component.c_str(), 0755) != 0 || chdir(component.c_str()) != 0)
                throw std::runtime_error("cannot go deeper");
        }
    }
    ~DeepWorkingDirectory() {
        if (fchdir(_start) != 0) std::abort();
        close(_start);
    }
    DeepWorkingDirectory(DeepWorkingDirectory const&) = delete;
    DeepWorkingDirectory& operator=(DeepWorkingDirectory const&) = delete;

private:
    int _start;
};

// The default code page holds every character (it is UTF-8).
inline bool DefaultCodepageIsUtf8() {
    static TOVRString const utf8(L"UTF-8");
    return TOVRString::getDefaultCodepage().compareToIgnoreCase(utf8) == 0;
}

// While it lives, a process running as root works with an ordinary user's rights, so that
// permission bits are checked. Does nothing for an ordinary user.
class Unprivileged {
public:
    Unprivileged() : _was(geteuid()) {
        if (_was == 0 && seteuid(65534) != 0) throw std::runtime_error("seteuid failed");
    }
    ~Unprivileged() {
        if (_was == 0 && seteuid(0) != 0) std::abort();
    }
    Unprivileged(Unprivileged const&) = delete;
    Unprivileged& operator=(Unprivileged const&) = delete;

private:
    uid_t _was;
};

// Opens a directory for the unprivileged user: the directory and its parents' search bits.
inline void OpenToEveryone(std::string const& path) {
    std::filesystem::permissions(path, std::filesystem::perms::all,
                                 std::filesystem::perm_options::replace);
}

} // namespace tovrtest

#endif
