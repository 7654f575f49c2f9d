// Directory listing and existence checks against the system calls they stand on.
#include "TOVRDirReader.h"
#include "TOVRFilePath.h"
#include "TOVRFilePathExistenceChecker.h"
#include "TOVRString.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEntries = 10000;

// One directory of kEntries empty files, made on first use and removed at exit.
class Directory {
public:
    static Directory const& Get() {
        static Directory const directory;
        return directory;
    }
    std::string const& Path() const { return _path; }
    std::string Name(int i) const { return "part_" + std::to_string(i) + ".prt"; }

private:
    Directory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovr-fs-bench-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr) std::abort();
        _path = pattern;
        for (int i = 0; i < kEntries; ++i) {
            int const fd = open((_path + "/" + Name(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) std::abort();
            close(fd);
        }
    }
    ~Directory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    std::string _path;
};

// The names of the directory, with one status query per entry when asked: what a reader that
// skips dangling links must do when it cannot tell links from the entry types.
void ListWithReaddir(benchmark::State& state, bool queryStatus) {
    std::string const& path = Directory::Get().Path();
    for (auto _ : state) {
        std::vector<std::string> names;
        DIR* dir = opendir(path.c_str());
        while (dirent* entry = readdir(dir)) {
            std::string name(entry->d_name);
            struct stat status;
            if (name != "." && name != ".." &&
                (!queryStatus || fstatat(dirfd(dir), entry->d_name, &status, 0) == 0))
                names.push_back(std::move(name));
        }
        closedir(dir);
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_OpendirReaddir(benchmark::State& state) {
    ListWithReaddir(state, false);
}
BENCHMARK(BM_OpendirReaddir)->Unit(benchmark::kMillisecond);

void BM_OpendirReaddirStat(benchmark::State& state) {
    ListWithReaddir(state, true);
}
BENCHMARK(BM_OpendirReaddirStat)->Unit(benchmark::kMillisecond);

void BM_TOVRDirReader(benchmark::State& state) {
    TOVRString const path(Directory::Get().Path().c_str(), nullptr);
    for (auto _ : state) {
        TOVRDirReader reader(false);
        reader.readDir(path);
        if (reader.getEntries() != kEntries) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(reader.getEntries());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_TOVRDirReader)->Unit(benchmark::kMillisecond);

// Every file of the directory, as the questions spell them.
std::vector<std::string> const& NarrowPaths() {
    static std::vector<std::string> const paths = [] {
        std::vector<std::string> all;
        for (int i = 0; i < kEntries; ++i)
            all.push_back(Directory::Get().Path() + "/" + Directory::Get().Name(i));
        return all;
    }();
    return paths;
}

std::vector<TOVRString> const& WidePaths() {
    static std::vector<TOVRString> const paths = [] {
        std::vector<TOVRString> all;
        for (std::string const& path : NarrowPaths())
            all.emplace_back(path.c_str(), nullptr);
        return all;
    }();
    return paths;
}

void BM_StatEachName(benchmark::State& state) {
    std::vector<std::string> const& paths = NarrowPaths();
    for (auto _ : state) {
        int found = 0;
        for (std::string const& path : paths) {
            struct stat status;
            found += stat(path.c_str(), &status) == 0;
        }
        if (found != kEntries) state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_StatEachName)->Unit(benchmark::kMillisecond);

// Asks the checker for every file of the directory.
void AskForEveryFile(benchmark::State& state, TOVRFilePathExistenceChecker& checker) {
    int found = 0;
    for (TOVRString const& path : WidePaths())
        found += checker.DoesFileExist(path);
    if (found != kEntries) state.SkipWithError("wrong count");
}

// A new checker each time: one listing, then every question answered from it.
void BM_ExistenceCheckerFirstUse(benchmark::State& state) {
    WidePaths();
    for (auto _ : state) {
        TOVRFilePathExistenceChecker checker;
        AskForEveryFile(state, checker);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ExistenceCheckerFirstUse)->Unit(benchmark::kMillisecond);

// Questions to a checker that has listed the directory already.
void BM_ExistenceCheckerListed(benchmark::State& state) {
    TOVRFilePathExistenceChecker checker;
    checker.DoesFileExist(WidePaths()[0]);
    for (auto _ : state)
        AskForEveryFile(state, checker);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ExistenceCheckerListed)->Unit(benchmark::kMillisecond);

} // namespace
