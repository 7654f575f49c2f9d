// The ISO 10303-21 string reader on escaped text of 1, 4 and 16 MiB and the writer back, against
// decoding the same bytes into a text and converting a text to UTF-8 (the work every reader and
// writer of text does). The rates stay the same over the sizes: both run in time linear in the
// text.
#include "TOVRStringISO1030321Reader.h"
#include "TOVRStringISO1030321Writer.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Exchange-file strings: names with accented letters, Greek and CJK runs, and line breaks.
std::string const& Escaped(std::size_t size) {
    static std::vector<std::pair<std::size_t, std::string>> cache;
    for (auto const& entry : cache)
        if (entry.first == size) return entry.second;
    static char const* const pieces[] = {"Bracket-",
                                         "\\X2\\00E900E8\\X0\\",
                                         "Gr\\S\\|\\S\\_e ",
                                         "\\X\\E9",
                                         "\\X2\\03B103B203B3\\X0\\",
                                         "PLATE_",
                                         "\\X2\\56FD969B\\X0\\",
                                         "\\X\\0D\\X\\0A",
                                         "12.5mm ",
                                         "'Part'"};
    std::mt19937 rng(3);
    std::string text;
    while (text.size() < size)
        text += pieces[rng() % 10];
    cache.emplace_back(size, text);
    return cache.back().second;
}

void SetRate(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}

void BM_ISO1030321Read(benchmark::State& state) {
    std::string const& input = Escaped(static_cast<std::size_t>(state.range(0)) << 20);
    TOVRStringISO1030321Reader reader;
    TOVRString out;
    for (auto _ : state) {
        reader.ConvertFromASCII(input.c_str(), out, false);
        benchmark::DoNotOptimize(out.getImpl());
    }
    SetRate(state, input.size());
}

void BM_DecodeIntoText(benchmark::State& state) {
    std::string const& input = Escaped(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        TOVRString const text(input.c_str(), nullptr);
        benchmark::DoNotOptimize(text.getImpl());
    }
    SetRate(state, input.size());
}

void BM_ISO1030321Write(benchmark::State& state) {
    std::string const& input = Escaped(static_cast<std::size_t>(state.range(0)) << 20);
    TOVRString text;
    TOVRStringISO1030321Reader().ConvertFromASCII(input.c_str(), text, true);
    TOVRStringISO1030321Writer writer;
    for (auto _ : state) {
        char const* out = nullptr;
        writer.ConvertToASCII(text, out);
        benchmark::DoNotOptimize(out);
    }
    SetRate(state, input.size());
}

void BM_ConvertTextToUTF8(benchmark::State& state) {
    std::string const& input = Escaped(static_cast<std::size_t>(state.range(0)) << 20);
    TOVRString text;
    TOVRStringISO1030321Reader().ConvertFromASCII(input.c_str(), text, true);
    std::vector<char> out(static_cast<std::size_t>(text.getConvertToUTF8Size()));
    for (auto _ : state) {
        text.convertToUTF8(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    SetRate(state, input.size());
}

} // namespace

BENCHMARK(BM_ISO1030321Read)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIntoText)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ISO1030321Write)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertTextToUTF8)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
