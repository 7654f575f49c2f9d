// Option look-ups against what a translator would write without the option tree.
//
// TOVROptions::GetOption on a set of 1,000 options (a tenth of them stored with a wildcard
// qualifier, some with one token only) against a linear scan of the stored names that scores each
// with TOVROptionName::Match and keeps the best, and against a std::unordered_map keyed by the
// case-folded names (the text lowered and taken as UTF-16). The names looked up are the stored
// ones in another letter case, so that all three find every one; the tree alone also resolves
// names through wildcard levels, measured apart.
//
// TOVROptionName::IsValid over every text of the option-name table against a hash set of the
// case-folded texts, and with a wildcard token, where every registered name is scored.
//
// TOVRCfgFile::Load of a 10 MiB configuration file (sections, comments, keys with one to three
// values) against the same parse written with std::getline: lines trimmed, comments skipped,
// sections found by name in a std::unordered_map and kept in order, each key split at its first
// '=' (or ':') into a trimmed name and value, the value split at every ',' into kept strings.
//
// The cost of big files, each in time and in memory: 100,000 sections of 13 bytes, 200,000 keys
// (read as a configuration file and as an option file) and 15,000,000 bad lines. peak_MiB is how
// far the resident memory rose above what it was before the read, held_MiB the heap that the
// result of the read holds, file_MiB the file's size.
#include "TOVRCfgFile.h"
#include "TOVRFilePath.h"
#include "TOVROptionName.h"
#include "TOVROptions.h"

#include "BenchOutputFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

std::u16string Folded(TOVRString const& text) {
    TOVRString const lower = text.toLower();
    std::u16string out(static_cast<std::size_t>(lower.length()) + 1, u'\0');
    lower.convertToUTF16(reinterpret_cast<unsigned short*>(out.data()),
                         static_cast<int>(out.size()));
    out.pop_back();
    return out;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

struct OptionSet {
    OptionSet() {
        char const* const formats[] = {"XTesk", "XGeneric", "XStep", "XIges", "XVda"};
        char const* const parts[] = {"Reader", "Writer", "Assembly", "Healing"};
        for (int i = 0; i < 1000; ++i) {
            std::string name;
            if (i % 10 == 0)
                name = std::string("*.") + parts[i % 4] + ".Option" + std::to_string(i);
            else if (i % 10 == 1)
                name = "Flat" + std::to_string(i);
            else
                name = std::string(formats[i % 5]) + "." + parts[i % 4] + ".Option" +
                       std::to_string(i);
            TOVRString const text(name.c_str());
            stored.push_back(text);
            options.AddOption(text, i);
            TOVROption* option = nullptr;
            options.GetOption(text, option);
            folded.emplace(Folded(text), option);
            lookups.push_back(TOVRString(Upper(name).c_str()));
            // Resolved through wildcard levels: another first qualifier, or more of them.
            std::string const deeper = i % 10 == 0 ? std::string("XJt.") + name.substr(2)
                                       : i % 10 == 1
                                           ? "XTesk.Reader." + name
                                           : std::string(formats[i % 5]) + "." + parts[i % 4] +
                                                 ".Extra.Option" + std::to_string(i);
            wildcardLookups.push_back(TOVRString(deeper.c_str()));
        }
        std::mt19937 random(17);
        std::shuffle(lookups.begin(), lookups.end(), random);
        std::shuffle(wildcardLookups.begin(), wildcardLookups.end(), random);
        // Every look-up walks the whole tree once before timing: later runs find no level left
        // to spell out.
        for (TOVRString const& name : wildcardLookups) {
            TOVROption* option = nullptr;
            options.GetOption(name, option);
        }
    }

    TOVROptions options;
    std::vector<TOVRString> stored;
    std::unordered_map<std::u16string, TOVROption*> folded;
    std::vector<TOVRString> lookups;
    std::vector<TOVRString> wildcardLookups;
};

OptionSet& Set() {
    static OptionSet set;
    return set;
}

void BM_OptionsGetOption(benchmark::State& state) {
    OptionSet& set = Set();
    std::size_t i = 0;
    for (auto _ : state) {
        TOVROption* option = nullptr;
        set.options.GetOption(set.lookups[i], option);
        benchmark::DoNotOptimize(option);
        if (option == nullptr) state.SkipWithError("not found");
        i = (i + 1) % set.lookups.size();
    }
}
BENCHMARK(BM_OptionsGetOption);

void BM_OptionsGetOptionThroughWildcards(benchmark::State& state) {
    OptionSet& set = Set();
    std::size_t i = 0;
    for (auto _ : state) {
        TOVROption* option = nullptr;
        set.options.GetOption(set.wildcardLookups[i], option);
        benchmark::DoNotOptimize(option);
        if (option == nullptr) state.SkipWithError("not found");
        i = (i + 1) % set.wildcardLookups.size();
    }
}
BENCHMARK(BM_OptionsGetOptionThroughWildcards);

void BM_LinearScanWithMatch(benchmark::State& state) {
    OptionSet& set = Set();
    std::size_t i = 0;
    for (auto _ : state) {
        TOVRString const& name = set.lookups[i];
        int best = TOVR_OPTION_NO_MATCH;
        std::size_t bestIndex = set.stored.size();
        for (std::size_t k = 0; k < set.stored.size() && best != TOVR_OPTION_EXACT_MATCH; ++k) {
            int score = TOVR_OPTION_NO_MATCH;
            TOVROptionName::Match(set.stored[k], name, score);
            if (score < best) {
                best = score;
                bestIndex = k;
            }
        }
        benchmark::DoNotOptimize(bestIndex);
        i = (i + 1) % set.lookups.size();
    }
}
BENCHMARK(BM_LinearScanWithMatch);

void BM_UnorderedMapOfFoldedNames(benchmark::State& state) {
    OptionSet& set = Set();
    std::size_t i = 0;
    for (auto _ : state) {
        auto const found = set.folded.find(Folded(set.lookups[i]));
        benchmark::DoNotOptimize(found);
        if (found == set.folded.end()) state.SkipWithError("not found");
        i = (i + 1) % set.lookups.size();
    }
}
BENCHMARK(BM_UnorderedMapOfFoldedNames);

std::vector<TOVRString> const& TableTexts() {
    static std::vector<TOVRString> const texts = [] {
        std::vector<TOVRString> all;
        for (TOVROptionName const* name : TOVROptionName::_optionNames)
            all.push_back(TOVRString(Upper([&] {
                                         char buffer[128];
                                         name->GetText().convertToUTF8(buffer, sizeof buffer);
                                         return std::string(buffer);
                                     }())
                                         .c_str()));
        return all;
    }();
    return texts;
}

void BM_IsValidOverTheTable(benchmark::State& state) {
    std::vector<TOVRString> const& texts = TableTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        TOVRResult const result = TOVROptionName::IsValid(texts[i]);
        if (!result.IsSuccess()) state.SkipWithError("not valid");
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_IsValidOverTheTable);

void BM_HashSetOfFoldedTexts(benchmark::State& state) {
    std::vector<TOVRString> const& texts = TableTexts();
    static std::unordered_set<std::u16string> const set = [] {
        std::unordered_set<std::u16string> folded;
        for (TOVROptionName const* name : TOVROptionName::_optionNames)
            folded.insert(Folded(name->GetText()));
        return folded;
    }();
    std::size_t i = 0;
    for (auto _ : state) {
        bool const found = set.count(Folded(texts[i])) != 0;
        if (!found) state.SkipWithError("not found");
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_HashSetOfFoldedTexts);

void BM_IsValidWithAWildcard(benchmark::State& state) {
    TOVRString const candidates[] = {TOVRString("*.Writer.DisableHybridBody"),
                                     TOVRString("*.true/SplineAsRational"), TOVRString("*")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TOVROptionName::IsValid(candidates[i]));
        i = (i + 1) % 3;
    }
}
BENCHMARK(BM_IsValidWithAWildcard);

// Configuration files, made once each in the run's directory.

tovrbench::OutputDirectory const& Directory() {
    static tovrbench::OutputDirectory const directory;
    return directory;
}

template <class Line>
std::string MakeFile(char const* name, Line line) {
    std::string const path = Directory().File(name);
    std::ofstream out(path, std::ios::binary);
    for (std::string text; line(text);) {
        out << text;
        text.clear();
    }
    if (!out) std::abort();
    return path;
}

std::string const& MixedFile() {
    static std::string const path =
        MakeFile("options.cfg", [i = 0, written = std::size_t(0)](std::string& line) mutable {
            if (written >= (10u << 20)) return false;
            if (i % 1000 == 0)
                line = "[Section" + std::to_string(i / 1000) + "]\n";
            else if (i % 50 == 0)
                line = "# comment on the options that follow, number " + std::to_string(i) + "\n";
            else if (i % 3 == 0)
                line = "/XTesk/Component" + std::to_string(i % 40) + "/Option" + std::to_string(i) +
                       " = " + std::to_string(i * 7) + "\n";
            else
                line = "Option" + std::to_string(i) + "=value" + std::to_string(i) + "," +
                       std::to_string(i % 9) + ", more text\n";
            written += line.size();
            ++i;
            return true;
        });
    return path;
}

std::string Digits(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(text.size(), width),
                       '0') +
           text;
}

// 100,000 section headers of 13 bytes each.
std::string const& SectionsFile() {
    static std::string const path = MakeFile("sections.cfg", [i = 0](std::string& line) mutable {
        if (i == 100000) return false;
        line = "[Sect" + Digits(i++, 6) + "]\n";
        return true;
    });
    return path;
}

// 200,000 keys of the top section, one value each.
std::string const& KeysFile() {
    static std::string const path = MakeFile("keys.cfg", [i = 0](std::string& line) mutable {
        if (i == 200000) return false;
        line = "Key" + Digits(i, 6) + "=value" + Digits(i, 6) + "\n";
        ++i;
        return true;
    });
    return path;
}

// 15,000,000 lines that are neither header nor key: 30 MB.
std::string const& BadLinesFile() {
    static std::string const path = MakeFile("bad.cfg", [i = 0](std::string& line) mutable {
        if (i == 15000000) return false;
        line.assign(i % 1000 == 0 ? "bad\n" : "x\n");
        ++i;
        return true;
    });
    return path;
}

double MiB(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// A figure of /proc/self/status in KiB, -1 when there is none.
long StatusKiB(char const* field) {
    std::ifstream status("/proc/self/status");
    std::size_t const length = std::char_traits<char>::length(field);
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::atol(line.c_str() + length + 1);
    return -1;
}

std::size_t HeapInUse() {
    struct mallinfo2 const info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Runs the read once outside the timing and puts its memory figures on the benchmark: the rise
// of the resident memory above its level before (the high-water mark reset first, so that the
// peak is this read's), and the heap that its result holds.
template <class Read>
void MeasureMemory(benchmark::State& state, std::string const& path, Read read) {
    malloc_trim(0);
    long const residentBefore = StatusKiB("VmRSS");
    bool reset = false;
    {
        int const fd = open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            reset = write(fd, "5", 1) == 1;
            close(fd);
        }
    }
    std::size_t const heapBefore = HeapInUse();
    {
        auto const result = read();
        std::size_t const heapAfter = HeapInUse();
        long const peak = StatusKiB("VmHWM");
        if (reset && peak >= 0 && residentBefore >= 0)
            state.counters["peak_MiB"] = static_cast<double>(peak - residentBefore) / 1024.0;
        state.counters["held_MiB"] =
            MiB(static_cast<double>(heapAfter > heapBefore ? heapAfter - heapBefore : 0));
        benchmark::DoNotOptimize(result.get());
    }
    state.counters["file_MiB"] = MiB(static_cast<double>(std::filesystem::file_size(path)));
}

void SetBytes(benchmark::State& state, std::string const& path) {
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                            static_cast<long long>(std::filesystem::file_size(path)));
}

std::unique_ptr<TOVRCfgFile> LoadCfgFile(std::string const& path, TOVRResult expected) {
    auto file = std::make_unique<TOVRCfgFile>();
    if (file->Load(TOVRFilePath(TOVRString(path.c_str()))) != expected) std::abort();
    return file;
}

void CfgFileLoad(benchmark::State& state, std::string const& path, TOVRResult expected) {
    MeasureMemory(state, path, [&] { return LoadCfgFile(path, expected); });
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadCfgFile(path, expected).get());
    SetBytes(state, path);
}

void BM_CfgFileLoad(benchmark::State& state) {
    CfgFileLoad(state, MixedFile(), TOVR_S_SUCCESS);
}
BENCHMARK(BM_CfgFileLoad)->Unit(benchmark::kMillisecond);

// The same parse without the library, into standard containers.
struct PlainKey {
    std::string name;
    std::vector<std::string> values;
};
struct PlainSection {
    std::string name;
    std::vector<PlainKey> keys;
};
struct PlainFile {
    std::vector<std::unique_ptr<PlainSection>> sections;
    std::unordered_map<std::string, PlainSection*> byName;
    std::vector<std::string> errors;

    PlainSection* Section(std::string const& name) {
        auto const found = byName.find(name);
        if (found != byName.end()) return found->second;
        sections.push_back(std::make_unique<PlainSection>(PlainSection{name, {}}));
        byName.emplace(name, sections.back().get());
        return sections.back().get();
    }
};

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::unique_ptr<PlainFile> GetlineParse(std::string const& path) {
    auto file = std::make_unique<PlainFile>();
    std::ifstream in(path, std::ios::binary);
    PlainSection* current = file->Section("");
    long number = 0;
    for (std::string read; std::getline(in, read);) {
        ++number;
        std::string_view const line = Trimmed(read);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            std::size_t const close = line.rfind(']');
            if (close == std::string_view::npos) {
                file->errors.push_back("Incorrect syntax: line " + std::to_string(number) + ":" +
                                       std::string(line) + " *** \"[section name]' expected.");
                continue;
            }
            current = file->Section(std::string(Trimmed(line.substr(1, close - 1))));
            continue;
        }
        std::size_t separator = line.find('=');
        if (separator == std::string_view::npos) separator = line.find(':');
        if (separator == std::string_view::npos || separator == 0 || separator == line.size() - 1) {
            file->errors.push_back("Incorrect syntax: line " + std::to_string(number) + ":" +
                                   std::string(line) + " *** \"key=value\" expected");
            continue;
        }
        PlainKey key{std::string(Trimmed(line.substr(0, separator))), {}};
        std::string_view values = Trimmed(line.substr(separator + 1));
        for (;;) {
            std::size_t const comma = values.find(',');
            key.values.emplace_back(values.substr(0, comma));
            if (comma == std::string_view::npos) break;
            values.remove_prefix(comma + 1);
        }
        current->keys.push_back(std::move(key));
    }
    return file;
}

void BM_GetlineSectionsKeysValues(benchmark::State& state) {
    std::string const& path = MixedFile();
    MeasureMemory(state, path, [&] { return GetlineParse(path); });
    for (auto _ : state)
        benchmark::DoNotOptimize(GetlineParse(path).get());
    SetBytes(state, path);
}
BENCHMARK(BM_GetlineSectionsKeysValues)->Unit(benchmark::kMillisecond);

void BM_CfgFileLoadSections(benchmark::State& state) {
    CfgFileLoad(state, SectionsFile(), TOVR_S_SUCCESS);
}
BENCHMARK(BM_CfgFileLoadSections)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CfgFileLoadKeys(benchmark::State& state) {
    CfgFileLoad(state, KeysFile(), TOVR_S_SUCCESS);
}
BENCHMARK(BM_CfgFileLoadKeys)->Unit(benchmark::kMillisecond);

std::unique_ptr<TOVROptions> ReadOptionFile(std::string const& path) {
    auto options = std::make_unique<TOVROptions>();
    if (options->ReadFromFile(TOVRString(path.c_str())) != TOVR_S_SUCCESS) std::abort();
    return options;
}

void BM_OptionFileKeys(benchmark::State& state) {
    std::string const& path = KeysFile();
    MeasureMemory(state, path, [&] { return ReadOptionFile(path); });
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadOptionFile(path).get());
    SetBytes(state, path);
}
BENCHMARK(BM_OptionFileKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CfgFileLoadBadLines(benchmark::State& state) {
    CfgFileLoad(state, BadLinesFile(), TOVR_E_FAILURE);
}
BENCHMARK(BM_CfgFileLoadBadLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
