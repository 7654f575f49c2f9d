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
// values) against std::getline with a split at the first '=' into kept key and value strings.
#include "TOVRCfgFile.h"
#include "TOVRFilePath.h"
#include "TOVROptionName.h"
#include "TOVROptions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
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

// A 10 MiB configuration file in a directory of its own, removed at exit.
class ConfigFile {
public:
    ConfigFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovr-bench-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr) std::abort();
        _directory = pattern;
        _path = _directory + "/options.cfg";
        std::ofstream out(_path, std::ios::binary);
        std::size_t written = 0;
        for (int i = 0; written < (10u << 20); ++i) {
            std::string line;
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
            out << line;
            written += line.size();
        }
    }
    ~ConfigFile() {
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }
    std::string const& Path() const { return _path; }

private:
    std::string _directory;
    std::string _path;
};

ConfigFile const& Config() {
    static ConfigFile const file;
    return file;
}

void BM_CfgFileLoad(benchmark::State& state) {
    TOVRFilePath const path(TOVRString(Config().Path().c_str()));
    for (auto _ : state) {
        TOVRCfgFile file;
        if (!file.Load(path).IsSuccess()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(file.findSection(""));
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                            static_cast<long long>(std::filesystem::file_size(Config().Path())));
}
BENCHMARK(BM_CfgFileLoad)->Unit(benchmark::kMillisecond);

void BM_GetlineAndSplit(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(Config().Path(), std::ios::binary);
        std::vector<std::pair<std::string, std::string>> pairs;
        for (std::string line; std::getline(in, line);) {
            std::size_t const equals = line.find('=');
            if (equals == std::string::npos) continue;
            pairs.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
        benchmark::DoNotOptimize(pairs.data());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                            static_cast<long long>(std::filesystem::file_size(Config().Path())));
}
BENCHMARK(BM_GetlineAndSplit)->Unit(benchmark::kMillisecond);

} // namespace
