// The locale-independent decimal reader on 1e6 decimal texts: Gk_StringParser::realValue (the
// parser made around each text, as the token source does) and TOVRFloatUtil::tovrstrtod, against
// strtod and std::from_chars on the same texts. The texts (about 20 MB) do not fit in a core's
// caches; they are coordinates as CAD files write them, with 1 to 17 significant digits, and a
// fifth of them in exponent form.
#include "Gk_StringParser.h"
#include "TOVRFloatUtil.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCount = 1000000;

struct Texts {
    std::string bytes;              // every text followed by its NUL
    std::vector<std::size_t> begin; // where each text starts
    std::vector<std::size_t> length;
};

Texts const& DecimalTexts() {
    static Texts const texts = [] {
        Texts t;
        std::mt19937_64 rng(17);
        std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
        char buffer[64];
        for (std::size_t i = 0; i < kCount; ++i) {
            int const digits = 1 + static_cast<int>(rng() % 17);
            double const value = coordinate(rng);
            if (rng() % 5 == 0)
                std::snprintf(buffer, sizeof buffer, "%.*E", digits - 1, value);
            else
                std::snprintf(buffer, sizeof buffer, "%.*f", digits % 10, value);
            t.begin.push_back(t.bytes.size());
            t.length.push_back(std::strlen(buffer));
            t.bytes.append(buffer);
            t.bytes.push_back('\0');
        }
        return t;
    }();
    return texts;
}

template <class Read>
void Run(benchmark::State& state, Read read) {
    Texts const& t = DecimalTexts();
    char const* const base = t.bytes.data();
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < kCount; ++i)
            sum += read(base + t.begin[i], t.length[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations() * kCount));
}

void BM_StringParserRealValue(benchmark::State& state) {
    Gk_StringParser parser;
    Run(state, [&parser](char const* text, std::size_t length) {
        parser.initialize(text, static_cast<int>(length) + 1);
        return parser.realValue();
    });
}

void BM_Tovrstrtod(benchmark::State& state) {
    Run(state,
        [](char const* text, std::size_t) { return TOVRFloatUtil::tovrstrtod(text, nullptr); });
}

void BM_Strtod(benchmark::State& state) {
    Run(state, [](char const* text, std::size_t) { return std::strtod(text, nullptr); });
}

void BM_FromChars(benchmark::State& state) {
    Run(state, [](char const* text, std::size_t length) {
        double value = 0;
        std::from_chars(text, text + length, value);
        return value;
    });
}

} // namespace

BENCHMARK(BM_StringParserRealValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tovrstrtod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strtod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromChars)->Unit(benchmark::kMillisecond);
