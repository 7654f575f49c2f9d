// The benchmarks' output files: one temporary directory per run, removed at exit.
#ifndef BENCHOUTPUTFILE_H
#define BENCHOUTPUTFILE_H

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tovrbench {

class OutputDirectory {
public:
    OutputDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovr-bench-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr) std::abort();
        _path = pattern;
    }
    ~OutputDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    OutputDirectory(OutputDirectory const&) = delete;
    OutputDirectory& operator=(OutputDirectory const&) = delete;

    std::string File(char const* name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// A path in the run's directory.
inline std::string OutputFile(char const* name) {
    static OutputDirectory const directory;
    return directory.File(name);
}

} // namespace tovrbench

#endif
