// Numbers through the "C" formatter and parser, as the library's callers use them (a formatter or
// parser built around each number), against snprintf/strtod, std::to_chars/std::from_chars and
// ICU's own number formatter. The inputs (2^18 numbers, and their texts) do not fit in a core's
// caches.
//
// The parser starts from a text, UTF-16 units: its baselines start from the same units in a
// std::u16string and narrow them into a buffer before strtod or std::from_chars reads it. The runs
// that read narrow texts straight away are named bounds: they skip that step.
#include "TOVRNumFormatter.h"
#include "TOVRStrToNumFormatter.h"

#include "BenchCorePin.h"

#include "BenchNarrowing.h"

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
            double const mantissa =
                static_cast<double>(static_cast<std::int64_t>(rng() % 2000000001) - 1000000000);
            d = rng() % 2 ? mantissa / std::pow(10.0, static_cast<int>(rng() % 10))
                          : mantissa * 1.0000001 / 3.0;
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

std::vector<std::u16string> const& DoubleU16Texts() {
    static std::vector<std::u16string> const texts = [] {
        std::vector<std::u16string> t;
        t.reserve(kCount);
        for (std::string const& s : DoubleTexts())
            t.emplace_back(s.begin(), s.end());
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

// Runs op over the inputs in turn, one per iteration, keeping what it returns. The threaded runs
// show whether the shared "C" handles are fought over: each thread has a core of its own.
template <class Input, class Op>
void Over(benchmark::State& state, std::vector<Input> const& inputs, Op op) {
    tovrbench::CorePin pin(state);
    if (!pin.ok()) return;
    std::size_t i = 0;
    for (auto _ : state) {
        auto const result = op(inputs[i++ & (kCount - 1)]);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// The formatter's text stays alive until the next iteration, as a caller's would.
void* Handle(TOVRString const& text) {
    return text.getImpl();
}

void BM_NumFormatterFormatDouble(benchmark::State& state) {
    Over(state, Doubles(),
         [](double v) { return Handle(TOVRNumFormatter("C").FormatDouble(v)) != nullptr; });
}
BENCHMARK(BM_NumFormatterFormatDouble);
BENCHMARK(BM_NumFormatterFormatDouble)->Threads(8)->UseRealTime();

// One formatter for all numbers: what building one around each number costs.
void BM_HeldNumFormatterFormatDouble(benchmark::State& state) {
    TOVRNumFormatter const formatter("C");
    Over(state, Doubles(), [&](double v) { return Handle(formatter.FormatDouble(v)) != nullptr; });
}
BENCHMARK(BM_HeldNumFormatterFormatDouble);
BENCHMARK(BM_HeldNumFormatterFormatDouble)->Threads(8)->UseRealTime();

void BM_SnprintfDouble17g(benchmark::State& state) {
    char buffer[32];
    Over(state, Doubles(),
         [&](double v) { return std::snprintf(buffer, sizeof buffer, "%.17g", v); });
}
BENCHMARK(BM_SnprintfDouble17g);

void BM_ToCharsDouble(benchmark::State& state) {
    char buffer[32];
    Over(state, Doubles(),
         [&](double v) { return std::to_chars(buffer, buffer + sizeof buffer, v).ptr; });
}
BENCHMARK(BM_ToCharsDouble);

// The baseline of the formatter: the shortest digits, and a UTF-16 text built from them, as the
// formatter gives a text.
template <class T>
std::u16string ToCharsText(T v) {
    char buffer[32];
    char const* const end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::u16string(static_cast<char const*>(buffer), end);
}

void BM_ToCharsDoubleText(benchmark::State& state) {
    Over(state, Doubles(), [](double v) { return ToCharsText(v).size(); });
}
BENCHMARK(BM_ToCharsDoubleText);

// ICU's own formatter with the "C" settings: what the shortcut saves.
void BM_IcuFormatDouble(benchmark::State& state) {
    icu::number::LocalizedNumberFormatter const formatter =
        icu::number::NumberFormatter::withLocale(icu::Locale::getRoot())
            .grouping(UNUM_GROUPING_OFF)
            .precision(icu::number::Precision::unlimited());
    Over(state, Doubles(), [&](double v) {
        UErrorCode status = U_ZERO_ERROR;
        return formatter.formatDouble(v, status).toString(status).length();
    });
}
BENCHMARK(BM_IcuFormatDouble);

// A locale of its own goes through ICU.
void BM_NumFormatterFormatDoubleEnUS(benchmark::State& state) {
    TOVRNumFormatter const formatter("en_US");
    Over(state, Doubles(), [&](double v) { return Handle(formatter.FormatDouble(v)) != nullptr; });
}
BENCHMARK(BM_NumFormatterFormatDoubleEnUS);

void BM_NumFormatterFormatInt(benchmark::State& state) {
    Over(state, Integers(),
         [](long long v) { return Handle(TOVRNumFormatter("C").FormatInt(v)) != nullptr; });
}
BENCHMARK(BM_NumFormatterFormatInt);

void BM_SnprintfInt(benchmark::State& state) {
    char buffer[32];
    Over(state, Integers(),
         [&](long long v) { return std::snprintf(buffer, sizeof buffer, "%lld", v); });
}
BENCHMARK(BM_SnprintfInt);

void BM_ToCharsInt(benchmark::State& state) {
    char buffer[32];
    Over(state, Integers(),
         [&](long long v) { return std::to_chars(buffer, buffer + sizeof buffer, v).ptr; });
}
BENCHMARK(BM_ToCharsInt);

void BM_ToCharsIntText(benchmark::State& state) {
    Over(state, Integers(), [](long long v) { return ToCharsText(v).size(); });
}
BENCHMARK(BM_ToCharsIntText);

void BM_StrToNumFormatterDouble(benchmark::State& state) {
    Over(state, DoubleTOVRTexts(), [](TOVRString const& text) {
        double value = 0;
        TOVRStrToNumFormatter("C").FormatStrToDouble(text, value);
        return value;
    });
}
BENCHMARK(BM_StrToNumFormatterDouble);
BENCHMARK(BM_StrToNumFormatterDouble)->Threads(8)->UseRealTime();

using tovrbench::ParseNarrowed;

void BM_StrtodFromUTF16(benchmark::State& state) {
    Over(state, DoubleU16Texts(), [](std::u16string const& text) {
        return ParseNarrowed(
            text, [](char const* bytes, std::size_t) { return std::strtod(bytes, nullptr); });
    });
}
BENCHMARK(BM_StrtodFromUTF16);

void BM_FromCharsDoubleFromUTF16(benchmark::State& state) {
    Over(state, DoubleU16Texts(), [](std::u16string const& text) {
        return ParseNarrowed(text, [](char const* bytes, std::size_t n) {
            double value = 0;
            std::from_chars(bytes, bytes + n, value);
            return value;
        });
    });
}
BENCHMARK(BM_FromCharsDoubleFromUTF16);

void BM_StrtodNarrowBound(benchmark::State& state) {
    Over(state, DoubleTexts(),
         [](std::string const& text) { return std::strtod(text.c_str(), nullptr); });
}
BENCHMARK(BM_StrtodNarrowBound);

void BM_FromCharsDoubleNarrowBound(benchmark::State& state) {
    Over(state, DoubleTexts(), [](std::string const& text) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    });
}
BENCHMARK(BM_FromCharsDoubleNarrowBound);

} // namespace
