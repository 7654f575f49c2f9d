// 1e5 distinct colours (8-bit channels) put into a TOVRHashList<TOVRRGBColor>, which hashes them
// with the colour's own hash, and then looked up, against the same colours in a
// std::unordered_set keyed by the packed 8-bit channels. The colour hash is kept as it is: the
// ratio shows what it costs. Its sum of the channels, truncated, takes about 39 values for valid
// colours, so the set's entries pile up on a few hashes.
//
// The hash set follows TOVR_USE_STD_HASH (the standard unordered set, or the library's own table
// with the further mix when it is "false"); run once each way to see both.
#include "TOVRHashList.h"
#include "TOVRRGBColor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

struct Colour {
    short r, g, b, a;
    std::uint32_t Packed() const {
        return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
               static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
    }
};

// Distinct colours: distinct 24-bit values from a shuffled range, alpha 255.
std::vector<Colour> const& Colours(std::size_t n) {
    static std::vector<Colour> colours;
    if (colours.size() != n) {
        std::vector<std::uint32_t> values(1u << 24);
        for (std::uint32_t v = 0; v < values.size(); ++v)
            values[v] = v;
        std::mt19937 random(42);
        std::shuffle(values.begin(), values.end(), random);
        colours.clear();
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t const v = values[i];
            colours.push_back(Colour{static_cast<short>(v & 255), static_cast<short>(v >> 8 & 255),
                                     static_cast<short>(v >> 16 & 255), 255});
        }
    }
    return colours;
}

void BM_ColourHashList(benchmark::State& state) {
    std::size_t const n = static_cast<std::size_t>(state.range(0));
    std::vector<TOVRRGBColor> colours;
    for (Colour const& c : Colours(n))
        colours.emplace_back(c.r, c.g, c.b, c.a);
    for (auto _ : state) {
        TOVRHashList<TOVRRGBColor> set(12, true);
        for (TOVRRGBColor const& colour : colours)
            set.Add(colour);
        int found = 0;
        TOVRRGBColor out;
        for (TOVRRGBColor const& colour : colours)
            found += set.Get(colour, out) ? 1 : 0;
        if (found != static_cast<int>(n) || set.Count() != static_cast<int>(n))
            state.SkipWithError("colours lost");
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_ColourHashList)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PackedChannelsUnorderedSet(benchmark::State& state) {
    std::size_t const n = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint32_t> keys;
    for (Colour const& c : Colours(n))
        keys.push_back(c.Packed());
    for (auto _ : state) {
        std::unordered_set<std::uint32_t> set(12);
        for (std::uint32_t key : keys)
            set.insert(key);
        int found = 0;
        for (std::uint32_t key : keys)
            found += set.count(key) != 0 ? 1 : 0;
        if (found != static_cast<int>(n)) state.SkipWithError("colours lost");
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_PackedChannelsUnorderedSet)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
