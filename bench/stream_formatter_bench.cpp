// A million doubles and a million ints dumped one per line through TOVRStreamFormatter into a
// file, against fprintf of the same formats into a FILE*, and against the fastest plain C++ form:
// std::to_chars into a buffer and fwrite of each line. The file output stream writes each call
// straight through to the system, as the formatter issues one write per item; the packet stream
// in front of it is the library's own buffering.
#include "Gk_PacketOutputStream.h"
#include "TOVRFileOutputStream.h"
#include "TOVRFilePath.h"
#include "TOVRStreamFormatter.h"

#include "BenchOutputFile.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCount = 1000000;
constexpr int kPacketSize = 64 * 1024;

// Doubles spread over many magnitudes; their 15-digit texts seldom end in zeros, so the trimmed
// texts are those fprintf writes.
std::vector<double> const& Doubles() {
    static std::vector<double> const values = [] {
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
        std::uniform_int_distribution<int> exponent(-30, 30);
        std::vector<double> v(kCount);
        for (double& d : v)
            d = mantissa(random) * std::pow(10.0, exponent(random));
        return v;
    }();
    return values;
}

std::vector<int> const& Ints() {
    static std::vector<int> const values = [] {
        std::mt19937 random(42);
        std::vector<int> v(kCount);
        for (int& i : v)
            i = static_cast<int>(random());
        return v;
    }();
    return values;
}

using tovrbench::OutputFile;

template <class T>
void Fprintf(benchmark::State& state, std::vector<T> const& values, char const* format) {
    std::string const path = OutputFile("fprintf.txt");
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "w");
        for (T v : values)
            std::fprintf(file, format, v);
        std::fclose(file);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

// Doubles with 15 significant digits in the general form (the formatter's precision, its trailing
// zeros already trimmed); ints in decimal.
template <class T>
char* ToChars(char* first, char* last, T v) {
    if constexpr (std::is_floating_point<T>::value)
        return std::to_chars(first, last, v, std::chars_format::general, 15).ptr;
    else
        return std::to_chars(first, last, v).ptr;
}

template <class T>
void ToCharsFwrite(benchmark::State& state, std::vector<T> const& values) {
    std::string const path = OutputFile("to_chars.txt");
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "w");
        char line[64];
        for (T v : values) {
            char* end = ToChars(line, line + sizeof line - 1, v);
            *end++ = '\n';
            std::fwrite(line, 1, static_cast<std::size_t>(end - line), file);
        }
        std::fclose(file);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

template <class T>
void Formatter(benchmark::State& state, std::vector<T> const& values, bool packets) {
    TOVRFilePath const path(OutputFile("formatter.txt").c_str());
    for (auto _ : state) {
        TOVRFileOutputStream file(path);
        Gk_PacketOutputStream buffered(&file, kPacketSize);
        TOVROutputStream* stream = packets ? static_cast<TOVROutputStream*>(&buffered) : &file;
        {
            TOVRStreamFormatter f(stream);
            for (T v : values)
                f << v << f.endline;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void BM_FprintfDoubles(benchmark::State& state) {
    Fprintf(state, Doubles(), "%#.15G\n");
}
void BM_ToCharsFwriteDoubles(benchmark::State& state) {
    ToCharsFwrite(state, Doubles());
}
void BM_FormatterDoublesToPacketStream(benchmark::State& state) {
    Formatter(state, Doubles(), true);
}
void BM_FormatterDoublesToFileStream(benchmark::State& state) {
    Formatter(state, Doubles(), false);
}
void BM_FprintfInts(benchmark::State& state) {
    Fprintf(state, Ints(), "%d\n");
}
void BM_ToCharsFwriteInts(benchmark::State& state) {
    ToCharsFwrite(state, Ints());
}
void BM_FormatterIntsToPacketStream(benchmark::State& state) {
    Formatter(state, Ints(), true);
}
void BM_FormatterIntsToFileStream(benchmark::State& state) {
    Formatter(state, Ints(), false);
}

BENCHMARK(BM_FprintfDoubles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToCharsFwriteDoubles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatterDoublesToPacketStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatterDoublesToFileStream)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FprintfInts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToCharsFwriteInts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatterIntsToPacketStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatterIntsToFileStream)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
