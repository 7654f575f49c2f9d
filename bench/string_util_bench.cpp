// The number conversions of the text type against the standard parsers on the same texts:
// TOVRStringToDouble beside strtod and std::from_chars, TOVRStringToInteger beside strtol. Each
// run parses every text of a set of a few thousand typical number texts. The conversions start
// from texts, UTF-16 units, and so do their baselines: the same units in std::u16string, narrowed
// into a buffer that the standard parser reads. The runs on narrow texts are named bounds. The text
// utilities (trimming, upper case) beside the same work on standard strings, on texts of 16 bytes,
// names of 32 to 256 bytes and 64 KiB.
#include "TOVRString.h"
#include "TOVRStringUtil.h"

#include "BenchNarrowing.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kTexts = 4096;

// Coordinates, tolerances, counts and scale factors as translators read them from files and
// options: fixed and exponent forms, signs, a few plain integers.
std::vector<std::string> const& DoubleTexts() {
    static std::vector<std::string> const texts = [] {
        std::mt19937 random(42);
        std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
        std::uniform_int_distribution<int> exponent(-12, 12);
        std::vector<std::string> out;
        char buffer[64];
        for (int i = 0; i < kTexts; ++i) {
            switch (i % 4) {
            case 0:
                std::snprintf(buffer, sizeof buffer, "%.6f", coordinate(random));
                break;
            case 1:
                std::snprintf(buffer, sizeof buffer, "%.15g", coordinate(random));
                break;
            case 2:
                std::snprintf(buffer, sizeof buffer, "%.4E",
                              coordinate(random) * 1e-3 * std::pow(10.0, exponent(random)));
                break;
            default:
                std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(coordinate(random)));
                break;
            }
            out.emplace_back(buffer);
        }
        return out;
    }();
    return texts;
}

std::vector<std::string> const& IntegerTexts() {
    static std::vector<std::string> const texts = [] {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> value(-2000000, 2000000);
        std::vector<std::string> out;
        for (int i = 0; i < kTexts; ++i)
            out.push_back(std::to_string(value(random) >> (i % 16)));
        return out;
    }();
    return texts;
}

std::vector<std::u16string> AsUnits(std::vector<std::string> const& texts) {
    std::vector<std::u16string> out;
    out.reserve(texts.size());
    for (std::string const& s : texts)
        out.emplace_back(s.begin(), s.end());
    return out;
}

using tovrbench::ParseNarrowed;

std::vector<TOVRString> AsTexts(std::vector<std::string> const& texts) {
    std::vector<TOVRString> out;
    out.reserve(texts.size());
    for (std::string const& s : texts)
        out.emplace_back(s.c_str());
    return out;
}

void BM_TOVRStringToDouble(benchmark::State& state) {
    std::vector<TOVRString> const texts = AsTexts(DoubleTexts());
    for (auto _ : state) {
        double sum = 0;
        for (TOVRString const& text : texts) {
            double v = 0;
            TOVRStringToDouble(text, v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TOVRStringToDouble);

void BM_StrtodFromUTF16(benchmark::State& state) {
    std::vector<std::u16string> const texts = AsUnits(DoubleTexts());
    for (auto _ : state) {
        double sum = 0;
        for (std::u16string const& text : texts)
            sum += ParseNarrowed(
                text, [](char const* bytes, std::size_t) { return std::strtod(bytes, nullptr); });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_StrtodFromUTF16);

void BM_FromCharsFromUTF16(benchmark::State& state) {
    std::vector<std::u16string> const texts = AsUnits(DoubleTexts());
    for (auto _ : state) {
        double sum = 0;
        for (std::u16string const& text : texts)
            sum += ParseNarrowed(text, [](char const* bytes, std::size_t n) {
                double v = 0;
                std::from_chars(bytes, bytes + n, v);
                return v;
            });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_FromCharsFromUTF16);

void BM_StrtodNarrowBound(benchmark::State& state) {
    std::vector<std::string> const& texts = DoubleTexts();
    for (auto _ : state) {
        double sum = 0;
        for (std::string const& text : texts)
            sum += std::strtod(text.c_str(), nullptr);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_StrtodNarrowBound);

void BM_FromCharsNarrowBound(benchmark::State& state) {
    std::vector<std::string> const& texts = DoubleTexts();
    for (auto _ : state) {
        double sum = 0;
        for (std::string const& text : texts) {
            double v = 0;
            std::from_chars(text.data(), text.data() + text.size(), v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_FromCharsNarrowBound);

void BM_TOVRStringToInteger(benchmark::State& state) {
    std::vector<TOVRString> const texts = AsTexts(IntegerTexts());
    for (auto _ : state) {
        long sum = 0;
        for (TOVRString const& text : texts) {
            int v = 0;
            TOVRStringToInteger(text, v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TOVRStringToInteger);

void BM_StrtolFromUTF16(benchmark::State& state) {
    std::vector<std::u16string> const texts = AsUnits(IntegerTexts());
    for (auto _ : state) {
        long sum = 0;
        for (std::u16string const& text : texts)
            sum += ParseNarrowed(text, [](char const* bytes, std::size_t) {
                return std::strtol(bytes, nullptr, 10);
            });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_StrtolFromUTF16);

void BM_StrtolNarrowBound(benchmark::State& state) {
    std::vector<std::string> const& texts = IntegerTexts();
    for (auto _ : state) {
        long sum = 0;
        for (std::string const& text : texts)
            sum += std::strtol(text.c_str(), nullptr, 10);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_StrtolNarrowBound);

// Texts of the sizes the utilities meet: short values, names of 32 to 256 bytes, a long text.
void TextSizes(benchmark::internal::Benchmark* b) {
    for (int n : {16, 32, 64, 128, 256, 64 * 1024})
        b->Arg(n);
}

// An entity name of n characters between two blanks on each side, as names come from files.
std::u16string PaddedName(std::size_t n) {
    std::u16string name = u"  ";
    for (std::size_t i = 0; name.size() < n + 2; ++i)
        name += static_cast<char16_t>(i % 9 == 8 ? u'_' : u'a' + static_cast<char16_t>(i % 26));
    return name + u"  ";
}

TOVRString AsText(std::u16string const& units) {
    return TOVRString(reinterpret_cast<unsigned short const*>(units.c_str()));
}

// Runs a text utility on a name of the benchmark's size; the baselines below do the same work on
// standard strings.
void RunTextUtility(benchmark::State& state, TOVRString (*utility)(TOVRString const&)) {
    TOVRString const text = AsText(PaddedName(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        TOVRString const result = utility(text);
        benchmark::DoNotOptimize(result.getImpl());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_TOVRStringGetTrimmedString(benchmark::State& state) {
    RunTextUtility(state, TOVRStringGetTrimmedString);
}
BENCHMARK(BM_TOVRStringGetTrimmedString)->Apply(TextSizes);

void BM_StdU16StringTrim(benchmark::State& state) {
    std::u16string const text = PaddedName(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::size_t const begin = text.find_first_not_of(u" \t\n\v\f\r");
        std::size_t const end = text.find_last_not_of(u" \t\n\v\f\r");
        std::u16string const trimmed =
            begin == std::u16string::npos ? std::u16string() : text.substr(begin, end - begin + 1);
        benchmark::DoNotOptimize(trimmed.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdU16StringTrim)->Apply(TextSizes);

void BM_TOVRStringConvertToUpperCase(benchmark::State& state) {
    RunTextUtility(state, TOVRStringConvertToUpperCase);
}
BENCHMARK(BM_TOVRStringConvertToUpperCase)->Apply(TextSizes);

// The same character mapping on a wide string that is copied and mapped in place.
void BM_StdWStringToUpper(benchmark::State& state) {
    std::u16string const name = PaddedName(static_cast<std::size_t>(state.range(0)));
    std::wstring const text(name.begin(), name.end());
    for (auto _ : state) {
        std::wstring upper = text;
        for (wchar_t& c : upper)
            c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
        benchmark::DoNotOptimize(upper.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdWStringToUpper)->Apply(TextSizes);

} // namespace
