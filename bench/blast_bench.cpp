// The implode decoder on a stream of about 64 MiB (144 MiB of CAD-like text decoded), against
// the plain bit-at-a-time decoder of the format as the baseline and a copy of the decoded size as
// the bound. The rates are of the decoded bytes.
#include "TOVRBlast.h"
#include "TOVRBlastTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kStreamSize = std::size_t(64) << 20;

struct Corpus {
    Bytes decoded;
    Bytes stream;
};

// Lines of an exchange file with numbers drawn at random.
Corpus const& Data() {
    static Corpus const corpus = [] {
        static char const* const entities[] = {
            "CARTESIAN_POINT",           "DIRECTION",  "VECTOR",       "AXIS2_PLACEMENT_3D",
            "B_SPLINE_CURVE_WITH_KNOTS", "EDGE_CURVE", "ORIENTED_EDGE"};
        std::mt19937 rng(1);
        Corpus c;
        std::string line;
        // Text at about 9:4 until its stream would fill 64 MiB.
        while (c.decoded.size() < kStreamSize / 4 * 9) {
            line = "#" + std::to_string(rng() % 1000000) + "=" + entities[rng() % 7] + "('',(";
            for (int i = 0; i < 3; ++i)
                line += std::to_string(static_cast<int>(rng() % 20000) - 10000) + "." +
                        std::to_string(rng() % 1000) + (i < 2 ? "," : "));\n");
            c.decoded.insert(c.decoded.end(), line.begin(), line.end());
        }
        c.stream = tovrtest::ImplodeEncoder(1, 6).Encode(c.decoded.data(), c.decoded.size());
        return c;
    }();
    return corpus;
}

struct Input {
    std::uint8_t const* data;
    std::size_t size;
    std::size_t position;
};

// Blocks of 16384, as the file driver reads them.
unsigned Pull(void* context, unsigned char** buf) {
    Input* in = static_cast<Input*>(context);
    std::size_t const n = std::min<std::size_t>(16384, in->size - in->position);
    *buf = const_cast<unsigned char*>(in->data + in->position);
    in->position += n;
    return static_cast<unsigned>(n);
}

struct Output {
    std::uint8_t* data;
    std::size_t size;
};

int Push(void* context, unsigned char* bytes, unsigned length) {
    Output* out = static_cast<Output*>(context);
    std::memcpy(out->data + out->size, bytes, length);
    out->size += length;
    return 0;
}

void Report(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Data().decoded.size()));
    state.counters["input_MB/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(Data().stream.size()) / 1e6,
        benchmark::Counter::kIsRate);
}

void BM_Blast(benchmark::State& state) {
    Corpus const& c = Data();
    Bytes out(c.decoded.size());
    for (auto _ : state) {
        Input in{c.stream.data(), c.stream.size(), 0};
        Output o{out.data(), 0};
        if (blast(&Pull, &in, &Push, &o) != 0 || o.size != c.decoded.size())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}

void BM_ReferenceDecoder(benchmark::State& state) {
    Corpus const& c = Data();
    Bytes out;
    for (auto _ : state) {
        tovrtest::ReferenceBlast(c.stream.data(), c.stream.size(), out);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}

void BM_CopyOfTheDecodedSize(benchmark::State& state) {
    Corpus const& c = Data();
    Bytes out(c.decoded.size());
    for (auto _ : state) {
        std::memcpy(out.data(), c.decoded.data(), c.decoded.size());
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}

} // namespace

BENCHMARK(BM_Blast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDecoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyOfTheDecodedSize)->Unit(benchmark::kMillisecond);
