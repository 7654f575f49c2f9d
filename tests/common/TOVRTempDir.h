// A fresh temporary directory for one test, removed with everything in it afterwards (rights a
// test took away given back first), and small helpers for the files it holds; shared by the test
// programs.
#ifndef TOVRTEMPDIR_H
#define TOVRTEMPDIR_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace tovrtest {

// A directory made for one test and removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovr-test-XXXXXX").string();
        char* made = mkdtemp(&pattern[0]);
        if (made == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = made;
    }
    ~TempDir() {
        std::error_code ignored;
        // Give back any rights a test took away, so that everything can go.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        for (auto it = std::filesystem::recursive_directory_iterator(
                 _path, std::filesystem::directory_options::skip_permission_denied, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;

    std::string const& Path() const { return _path; }
    std::string operator/(std::string const& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

inline void WriteFile(std::string const& path, std::string const& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace tovrtest

#endif
