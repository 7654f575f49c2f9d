// Numbers through the "C" formatter and parser, as the library's callers use them (a formatter or
// parser built around each number), against snprintf/strtod, std::to_chars/std::from_chars and
// ICU's own number formatter. The inputs (2^18 numbers and their texts) do not fit in the caches.
#include "TOVRNumFormatter.h"
#include "TOVRStrToNumFormatter.h"

#include <benchmark/benchmark.h>
#include <unicode/numberformatter.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCount = std::size_t(1) << 18;

// Values as CAD files hold them: coordinates with a few to seventeen significant digits.
std::vector<double> const& Doubles() {
    static std::vector<double> const values = [] {
        std::mt19937_64 rng(42);
        std::vector<double> v(kCount);
        for (double& d : v) {
            double const mantissa = static_cast<double>(static_cast<std::int64_t>(rng() % 2000000001) - 1000000000);
            d = rng() % 2 ? mantissa / std::pow(10.0, static_cast<int>(rng() % 10)) : mantissa * 1.0000001 / 3.0;
        }
        return v;
    }();
    return values;
}

std::vector<long long> const& Integers() {
    static std::vector<long long> const values = [] {
        std::mt19937_64 rng(43);
        std::vector<long long> v(kCount);
        for (long long& n : v)
            n = static_cast<long long>(rng()) >> (rng() % 60);
        return v;
    }();
    return values;
}

std::vector<std::string> const& DoubleTexts() {
    static std::vector<std::string> const texts = [] {
        std::vector<std::string> t;
        t.reserve(kCount);
        char buffer[32];
        for (double d : Doubles()) {
            std::snprintf(buffer, sizeof buffer, "%.17g", d);
            t.emplace_back(buffer);
        }
        return t;
    }();
    return texts;
}

std::vector<TOVRString> const& DoubleTOVRTexts() {
    static std::vector<TOVRString> const texts = [] {
        std::vector<TOVRString> t;
        t.reserve(kCount);
        for (std::string const& s : DoubleTexts())
            t.emplace_back(s.c_str());
        return t;
    }();
    return texts;
}

void BM_NumFormatterFormatDouble(benchmark::State& state) {
    std::vector<double> const& values = Doubles();
    std::size_t i = 0;
    for (auto _ : state) {
        TOVRString const text = TOVRNumFormatter("C").FormatDouble(values[i++ & (kCount - 1)]);
        benchmark::DoNotOptimize(text.getImpl());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumFormatterFormatDouble);
BENCHMARK(BM_NumFormatterFormatDouble)->Threads(8)->UseRealTime();

// One formatter for all numbers: what building one around each number costs.
void BM_HeldNumFormatterFormatDouble(benchmark::State& state) {
    std::vector<double> const& values = Doubles();
    TOVRNumFormatter const formatter("C");
    std::size_t i = 0;
    for (auto _ : state) {
        TOVRString const text = formatter.FormatDouble(values[i++ & (kCount - 1)]);
        benchmark::DoNotOptimize(text.getImpl());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeldNumFormatterFormatDouble);
BENCHMARK(BM_HeldNumFormatterFormatDouble)->Threads(8)->UseRealTime();

void BM_SnprintfDouble17g(benchmark::State& state) {
    std::vector<double> const& values = Doubles();
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.17g", values[i++ & (kCount - 1)]));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfDouble17g);

void BM_ToCharsDouble(benchmark::State& state) {
    std::vector<double> const& values = Doubles();
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, values[i++ & (kCount - 1)]).ptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsDouble);

// ICU's own formatter with the "C" settings: what the shortcut saves.
void BM_IcuFormatDouble(benchmark::State& state) {
    icu::number::LocalizedNumberFormatter const formatter = icu::number::NumberFormatter::withLocale(icu::Locale::getRoot())
                                                                .grouping(UNUM_GROUPING_OFF)
                                                                .precision(icu::number::Precision::unlimited());
    std::vector<double> const& values = Doubles();
    std::size_t i = 0;
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString const text = formatter.formatDouble(values[i++ & (kCount - 1)], status).toString(status);
        benchmark::DoNotOptimize(text.length());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IcuFormatDouble);

// A locale of its own goes through ICU.
void BM_NumFormatterFormatDoubleEnUS(benchmark::State& state) {
    TOVRNumFormatter const formatter("en_US");
    std::vector<double> const& values = Doubles();
    std::size_t i = 0;
    for (auto _ : state) {
        TOVRString const text = formatter.FormatDouble(values[i++ & (kCount - 1)]);
        benchmark::DoNotOptimize(text.getImpl());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumFormatterFormatDoubleEnUS);

void BM_NumFormatterFormatInt(benchmark::State& state) {
    std::vector<long long> const& values = Integers();
    std::size_t i = 0;
    for (auto _ : state) {
        TOVRString const text = TOVRNumFormatter("C").FormatInt(values[i++ & (kCount - 1)]);
        benchmark::DoNotOptimize(text.getImpl());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumFormatterFormatInt);

void BM_SnprintfInt(benchmark::State& state) {
    std::vector<long long> const& values = Integers();
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%lld", values[i++ & (kCount - 1)]));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfInt);

void BM_ToCharsInt(benchmark::State& state) {
    std::vector<long long> const& values = Integers();
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, values[i++ & (kCount - 1)]).ptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsInt);

void BM_StrToNumFormatterDouble(benchmark::State& state) {
    std::vector<TOVRString> const& texts = DoubleTOVRTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        double value = 0;
        benchmark::DoNotOptimize(TOVRStrToNumFormatter("C").FormatStrToDouble(texts[i++ & (kCount - 1)], value));
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToNumFormatterDouble);
BENCHMARK(BM_StrToNumFormatterDouble)->Threads(8)->UseRealTime();

void BM_Strtod(benchmark::State& state) {
    std::vector<std::string> const& texts = DoubleTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string const& text = texts[i++ & (kCount - 1)];
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtod(text.c_str(), &end));
        benchmark::DoNotOptimize(end);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Strtod);

void BM_FromCharsDouble(benchmark::State& state) {
    std::vector<std::string> const& texts = DoubleTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string const& text = texts[i++ & (kCount - 1)];
        double value = 0;
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value).ptr);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FromCharsDouble);

}  // namespace
