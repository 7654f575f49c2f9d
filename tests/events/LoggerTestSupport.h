// Test helpers for the loggers: environment variables set or unset for a scope, and a file
// descriptor whose output is captured for a scope.
#ifndef LOGGERTESTSUPPORT_H
#define LOGGERTESTSUPPORT_H

#include "../stream/StreamTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace tovrtest {

// Sets (or, for null, unsets) a variable while it lives; the old state comes back afterwards.
class ScopedVariable {
public:
    ScopedVariable(char const* name, char const* value) : _name(name) {
        if (char const* old = std::getenv(name)) _old = std::string(old);
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ScopedVariable(ScopedVariable const&) = delete;
    ScopedVariable& operator=(ScopedVariable const&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

// While it lives, what is written to the descriptor goes to a file; Text() reads it.
class CapturedDescriptor {
public:
    CapturedDescriptor(int descriptor, std::string path)
        : _descriptor(descriptor), _path(std::move(path)), _saved(dup(descriptor)) {
        std::fflush(nullptr);
        int const file = open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (_saved < 0 || file < 0 || dup2(file, descriptor) < 0)
            throw std::runtime_error("cannot capture");
        close(file);
    }
    ~CapturedDescriptor() { Restore(); }
    CapturedDescriptor(CapturedDescriptor const&) = delete;
    CapturedDescriptor& operator=(CapturedDescriptor const&) = delete;

    std::string Text() {
        Restore();
        return ReadFile(_path);
    }

private:
    void Restore() {
        if (_saved < 0) return;
        std::fflush(nullptr);
        dup2(_saved, _descriptor);
        close(_saved);
        _saved = -1;
    }

    int _descriptor;
    std::string _path;
    int _saved;
};

} // namespace tovrtest

#endif
