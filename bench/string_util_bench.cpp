// The number conversions of the text type against the standard parsers on the same texts:
// TOVRStringToDouble beside strtod and std::from_chars, TOVRStringToInteger beside strtol. Each
// run parses every text of a set of a few thousand typical number texts.
#include "TOVRString.h"
#include "TOVRStringUtil.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

void BM_Strtod(benchmark::State& state) {
    std::vector<std::string> const& texts = DoubleTexts();
    for (auto _ : state) {
        double sum = 0;
        for (std::string const& text : texts)
            sum += std::strtod(text.c_str(), nullptr);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_Strtod);

void BM_FromChars(benchmark::State& state) {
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
BENCHMARK(BM_FromChars);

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

void BM_Strtol(benchmark::State& state) {
    std::vector<std::string> const& texts = IntegerTexts();
    for (auto _ : state) {
        long sum = 0;
        for (std::string const& text : texts)
            sum += std::strtol(text.c_str(), nullptr, 10);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_Strtol);

} // namespace
