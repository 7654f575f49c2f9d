// Gk_Source cutting 64 MiB of text into tokens against std::istream >> std::string on the same
// bytes, both in memory (a TOVRStringInputStream and a std::istringstream), and both over a file
// (a Gk_PacketInputStream on a TOVRFileInputStream, and a std::ifstream). The text is words,
// numbers and punctuation of 1 to 12 characters separated by blanks, tabs and line ends, as the
// text formats of CAD files look.
#include "Gk_PacketInputStream.h"
#include "Gk_Source.h"
#include "TOVRFileInputStream.h"
#include "TOVRFilePath.h"
#include "TOVRStringInputStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kSize = std::size_t(64) << 20;

std::string const& Text() {
    // Built on the first call and shared by every benchmark; the fixed seed gives the same bytes
    // in each run, so that timings can be compared.
    static std::string const text = [] {
        std::string t;
        // The last pass starts at kSize - 1 bytes at most and adds up to 12 characters and one
        // separator, which ends at kSize + 12: the string never grows past this reserve.
        t.reserve(kSize + 16);
        std::mt19937_64 rng(5);
        char const alphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;()=#'-+";
        // The repeated blanks weight the draw: six picks in eight give a blank, one a tab and one
        // a line end.
        char const separators[] = "      \t\n";
        while (t.size() < kSize) {
            std::size_t const length = 1 + rng() % 12;
            for (std::size_t i = 0; i < length; ++i)
                t.push_back(alphabet[rng() % (sizeof alphabet - 1)]);
            // The - 1 leaves out the literal's closing NUL, which would otherwise end the text
            // early where it is passed on through c_str().
            t.push_back(separators[rng() % (sizeof separators - 1)]);
        }
        return t;
    }();
    return text;
}

// The text as a file, made once and removed at exit.
std::string const& TextFile() {
    static struct File {
        File() {
            char pattern[] = "/tmp/tovr-token-bench-XXXXXX";
            // mkstemp writes the final name into pattern, which must therefore be a writable
            // array; the descriptor is closed because the stream below opens the file by name.
            int const fd = mkstemp(pattern);
            if (fd < 0) std::abort();
            close(fd);
            path = pattern;
            // The temporary stream is flushed and closed at the end of this statement, before a
            // benchmark opens the path.
            std::ofstream(path, std::ios::binary) << Text();
        }
        ~File() { std::remove(path.c_str()); }
        std::string path;
    } const file;
    return file.path;
}

void CountTokens(benchmark::State& state, Gk_Source& source) {
    source.setWhiteSpace(Gk_Source::WhiteSpace(" \t\r\n"));
    std::size_t count = 0;
    // An empty token is taken as the end of the source.
    for (Gk_String token = source.next(); token.len() > 0; token = source.next())
        ++count;
    benchmark::DoNotOptimize(count);
    // A reader that yields nothing is reported as an error, not as a very fast run.
    if (count == 0) state.SkipWithError("no tokens");
}

void CountWords(benchmark::State& state, std::istream& in) {
    std::size_t count = 0;
    std::string word;
    while (in >> word)
        ++count;
    benchmark::DoNotOptimize(count);
    if (count == 0) state.SkipWithError("no words");
}

void BM_GkSourceString(benchmark::State& state) {
    Gk_String const text(Text().c_str());
    for (auto _ : state) {
        // A pass uses up its stream, so each one needs a new stream and source; their construction
        // is kept out of the time.
        state.PauseTiming();
        TOVRStringInputStream stream(text);
        Gk_Source source(&stream, false);
        state.ResumeTiming();
        CountTokens(state, source);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * Text().size()));
}

void BM_IstreamString(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::istringstream in(Text());
        state.ResumeTiming();
        CountWords(state, in);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * Text().size()));
}

void BM_GkSourceFile(benchmark::State& state) {
    // Taken before the loop, so that making the file is not timed.
    TOVRFilePath const path(TextFile().c_str());
    for (auto _ : state) {
        // Opening the file counts here, as it does for the std::ifstream. Each object points to
        // the one declared before it, so this order destroys the users first.
        TOVRFileInputStream file(path);
        Gk_PacketInputStream packets(&file, 1 << 16);
        Gk_Source source(&packets, false);
        CountTokens(state, source);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * Text().size()));
}

void BM_IfstreamFile(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(TextFile(), std::ios::binary);
        CountWords(state, in);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * Text().size()));
}

} // namespace

BENCHMARK(BM_GkSourceString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IstreamString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GkSourceFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IfstreamFile)->Unit(benchmark::kMillisecond);
